// Form controls: reflection, value sanitization, checkedness and radio
// groups, select and options, validity, the entry list (through FormData),
// events in order, reset, and a GET submission into a frame.

const make = (html) => {
  const host = document.createElement('div');
  host.innerHTML = html;
  document.body.append(host);
  return host;
};
const input = (attrs = {}) => {
  const el = document.createElement('input');
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
  return el;
};

// [interface, property, content attribute, set value, expected get, expected attribute]
const reflection = [
  ['input', 'name', 'name', 'q', 'q', 'q'],
  ['input', 'placeholder', 'placeholder', 'p', 'p', 'p'],
  ['input', 'required', 'required', true, true, ''],
  ['input', 'readOnly', 'readonly', true, true, ''],
  ['input', 'disabled', 'disabled', true, true, ''],
  ['input', 'multiple', 'multiple', true, true, ''],
  ['input', 'min', 'min', '1', '1', '1'],
  ['input', 'max', 'max', '9', '9', '9'],
  ['input', 'step', 'step', '0.5', '0.5', '0.5'],
  ['input', 'pattern', 'pattern', '[a-z]+', '[a-z]+', '[a-z]+'],
  ['input', 'maxLength', 'maxlength', 5, 5, '5'],
  ['input', 'minLength', 'minlength', 2, 2, '2'],
  ['input', 'formMethod', 'formmethod', 'POST', 'post', 'POST'],
  ['input', 'formEnctype', 'formenctype', 'bogus', 'application/x-www-form-urlencoded', 'bogus'],
  ['input', 'formNoValidate', 'formnovalidate', true, true, ''],
  ['input', 'formTarget', 'formtarget', '_blank', '_blank', '_blank'],
  ['form', 'method', 'method', 'PoSt', 'post', 'PoSt'],
  ['form', 'method', 'method', 'put', 'get', 'put'],
  ['form', 'enctype', 'enctype', 'multipart/form-data', 'multipart/form-data', 'multipart/form-data'],
  ['form', 'enctype', 'enctype', 'x', 'application/x-www-form-urlencoded', 'x'],
  ['form', 'encoding', 'enctype', 'text/plain', 'text/plain', 'text/plain'],
  ['form', 'target', 'target', 'f', 'f', 'f'],
  ['form', 'noValidate', 'novalidate', true, true, ''],
  ['form', 'acceptCharset', 'accept-charset', 'utf-8', 'utf-8', 'utf-8'],
  ['form', 'name', 'name', 'n', 'n', 'n'],
  ['textarea', 'rows', 'rows', 7, 7, '7'],
  ['textarea', 'cols', 'cols', 30, 30, '30'],
  ['textarea', 'wrap', 'wrap', 'hard', 'hard', 'hard'],
  ['select', 'multiple', 'multiple', true, true, ''],
  ['select', 'size', 'size', 3, 3, '3'],
  ['button', 'type', 'type', 'RESET', 'reset', 'RESET'],
  ['button', 'type', 'type', 'bogus', 'submit', 'bogus'],
  ['button', 'value', 'value', 'v', 'v', 'v'],
  ['label', 'htmlFor', 'for', 'x', 'x', 'x'],
  ['option', 'disabled', 'disabled', true, true, ''],
  ['optgroup', 'label', 'label', 'L', 'L', 'L'],
  ['fieldset', 'disabled', 'disabled', true, true, ''],
  ['output', 'name', 'name', 'o', 'o', 'o'],
];
test('reflected attributes', () => {
  for (const [tag, prop, attr, set, get, attrValue] of reflection) {
    const el = document.createElement(tag);
    el[prop] = set;
    assertEqual(el[prop], get, `${tag}.${prop}`);
    assertEqual(el.getAttribute(attr), attrValue, `${tag}[${attr}]`);
  }
  const i = input();
  assertEqual(i.maxLength, -1, 'maxLength default');
  i.setAttribute('maxlength', '-3');
  assertEqual(i.maxLength, -1, 'negative maxlength');
  assertThrows(() => { i.maxLength = -1; }, 'IndexSizeError');
  assertEqual(i.size, 20, 'size default');
  assertThrows(() => { i.size = 0; }, 'IndexSizeError');
  assertEqual(document.createElement('textarea').rows, 2, 'rows default');
  const form = document.createElement('form');
  assertEqual(form.action, document.URL, 'empty action is the document URL');
  form.setAttribute('action', 'x/y?z');
  assertEqual(form.action, new URL('x/y?z', document.baseURI).href, 'resolved action');
  assertEqual(form.method, 'get', 'method default');
});

test('interfaces and prototypes', () => {
  const names = {form: 'HTMLFormElement', input: 'HTMLInputElement', textarea: 'HTMLTextAreaElement',
    select: 'HTMLSelectElement', option: 'HTMLOptionElement', optgroup: 'HTMLOptGroupElement',
    button: 'HTMLButtonElement', label: 'HTMLLabelElement', fieldset: 'HTMLFieldSetElement',
    legend: 'HTMLLegendElement', output: 'HTMLOutputElement', datalist: 'HTMLDataListElement',
    progress: 'HTMLProgressElement', meter: 'HTMLMeterElement'};
  for (const [tag, name] of Object.entries(names)) {
    const el = document.createElement(tag);
    assert(el instanceof window[name], `${tag} is a ${name}`);
    assertEqual(Object.prototype.toString.call(el), `[object ${name}]`, name);
  }
  assert(typeof ValidityState === 'function' && typeof RadioNodeList === 'function' &&
         typeof HTMLFormControlsCollection === 'function' &&
         typeof HTMLOptionsCollection === 'function', 'collection interfaces exposed');
  assertThrows(() => new HTMLInputElement(), 'TypeError');
});

// [type, value set, value read]
const sanitization = [
  ['text', 'a\r\nb\nc', 'abc'],
  ['search', 'x\ny', 'xy'],
  ['password', 'p\rw', 'pw'],
  ['url', '  http://e.com/ \n', 'http://e.com/'],
  ['email', '  a@b.c  ', 'a@b.c'],
  ['number', '12.5', '12.5'],
  ['number', '1e3', '1e3'],
  ['number', 'abc', ''],
  ['number', '1.', ''],
  ['range', '', '50'],
  ['range', '150', '100'],
  ['range', '-4', '0'],
  ['range', '33.3', '33'],
  ['color', '#ABCDEF', '#abcdef'],
  ['color', 'red', '#000000'],
  ['date', '2024-02-29', '2024-02-29'],
  ['date', '2023-02-29', ''],
  ['month', '2024-13', ''],
  ['week', '2020-W53', '2020-W53'],
  ['week', '2021-W53', ''],
  ['time', '23:59:30.5', '23:59:30.5'],
  ['time', '24:00', ''],
  ['datetime-local', '2024-01-02 03:04:00', '2024-01-02T03:04'],
  ['hidden', 'a\nb', 'a\nb'],
];
test('value sanitization per type', () => {
  for (const [type, set, read] of sanitization) {
    const el = input({type});
    el.value = set;
    assertEqual(el.value, read, `${type} <- ${JSON.stringify(set)}`);
  }
  const multi = input({type: 'email', multiple: ''});
  multi.value = ' a@b.c , d@e.f ';
  assertEqual(multi.value, 'a@b.c,d@e.f', 'multiple email');
  const range = input({type: 'range', min: '0', max: '10', step: '4'});
  assertEqual(range.value, '4', 'range default snaps to its step');
  const unknown = input({type: 'bogus'});
  assertEqual(unknown.type, 'text', 'unknown type is text');
});

test('value modes, defaultValue and the dirty flag', () => {
  const el = input({value: 'start'});
  assertEqual(el.value, 'start', 'from the attribute');
  el.defaultValue = 'second';
  assertEqual(el.value, 'second', 'follows the attribute until set');
  el.value = 'mine';
  el.defaultValue = 'third';
  assertEqual(el.value, 'mine', 'dirty value stays');
  const box = input({type: 'checkbox'});
  assertEqual(box.value, 'on', 'checkbox default/on');
  box.value = 'yes';
  assertEqual(box.getAttribute('value'), 'yes', 'default/on sets the attribute');
  const text = input({type: 'text'});
  text.value = 'kept';
  text.type = 'hidden';
  assertEqual(text.getAttribute('value'), 'kept', 'value mode to default keeps the value');
  const file = input({type: 'file'});
  assertEqual(file.value, '', 'file value');
  assertThrows(() => { file.value = 'x'; }, 'InvalidStateError');
  file.value = '';
  assert(file.files instanceof FileList && file.files.length === 0, 'an empty FileList');
  assert(file.files === file.files, 'the same FileList');
  assertEqual(input().files, null, 'no files for text');
  const copy = input({value: 'a'});
  copy.value = 'b';
  assertEqual(copy.cloneNode().value, 'b', 'clone copies the value');
});

test('valueAsNumber, valueAsDate, stepUp and stepDown', () => {
  const n = input({type: 'number', step: '0.1'});
  n.value = '0.2';
  n.stepUp();
  assertEqual(n.value, '0.3', 'decimal step without noise');
  n.stepDown(5);
  assertEqual(n.value, '-0.2', 'stepDown(5)');
  n.valueAsNumber = 7;
  assertEqual(n.value, '7', 'valueAsNumber setter');
  n.value = '';
  assert(Number.isNaN(n.valueAsNumber), 'empty is NaN');
  const capped = input({type: 'number', max: '10', value: '9'});
  capped.stepUp(5);
  assertEqual(capped.value, '10', 'stepUp clamps to max');
  const d = input({type: 'date', value: '2024-03-01'});
  assertEqual(d.valueAsNumber, Date.UTC(2024, 2, 1), 'date as number');
  assertEqual(d.valueAsDate.toISOString(), '2024-03-01T00:00:00.000Z', 'valueAsDate');
  d.stepDown();
  assertEqual(d.value, '2024-02-29', 'a day back');
  d.valueAsDate = new Date(Date.UTC(2000, 0, 31));
  assertEqual(d.value, '2000-01-31', 'valueAsDate setter');
  const t = input({type: 'time', value: '10:00'});
  t.stepUp(2);
  assertEqual(t.value, '10:02', 'time steps in minutes');
  const m = input({type: 'month', value: '2024-12'});
  m.stepUp();
  assertEqual(m.value, '2025-01', 'month step');
  const r = input({type: 'range'});
  assertEqual(r.valueAsNumber, 50, 'range default number');
  const txt = input();
  assertThrows(() => txt.stepUp(), 'InvalidStateError');
  assertThrows(() => { txt.valueAsNumber = 1; }, 'InvalidStateError');
  assertEqual(txt.valueAsDate, null, 'valueAsDate of text');
  assertThrows(() => { n.valueAsNumber = Infinity; }, 'TypeError');
  const any = input({type: 'number', step: 'any'});
  assertThrows(() => any.stepUp(), 'InvalidStateError');
});

test('selection on text controls', () => {
  const el = input({value: 'hello world'});
  assertEqual(el.selectionStart, 11, 'caret at the end');
  el.setSelectionRange(2, 5, 'backward');
  assertDeepEqual([el.selectionStart, el.selectionEnd, el.selectionDirection], [2, 5, 'backward'], 'range');
  el.setSelectionRange(8, 3);
  assertDeepEqual([el.selectionStart, el.selectionEnd], [3, 3], 'start past end collapses');
  el.select();
  assertDeepEqual([el.selectionStart, el.selectionEnd], [0, 11], 'select()');
  el.setRangeText('HELLO', 0, 5, 'select');
  assertEqual(el.value, 'HELLO world', 'setRangeText');
  assertDeepEqual([el.selectionStart, el.selectionEnd], [0, 5], 'setRangeText select mode');
  const num = input({type: 'number'});
  assertEqual(num.selectionStart, null, 'number has no selection');
  assertThrows(() => num.setSelectionRange(0, 1), 'InvalidStateError');
  const ta = document.createElement('textarea');
  ta.value = 'a\r\nb';
  assertEqual(ta.value, 'a\nb', 'textarea normalises line breaks');
  ta.setSelectionRange(1, 3);
  assertDeepEqual([ta.selectionStart, ta.selectionEnd], [1, 3], 'textarea selection');
  assertEqual(ta.textLength, 3, 'textLength');
});

test('textarea value and defaultValue', () => {
  const host = make('<textarea>x</textarea>');
  const ta = host.firstChild;
  ta.textContent = 'first\r\nline';
  assertEqual(ta.defaultValue, 'first\r\nline', 'defaultValue is the text');
  assertEqual(ta.value, 'first\nline', 'value normalised');
  ta.defaultValue = 'other';
  assertEqual(ta.value, 'other', 'follows the text until set');
  ta.value = 'typed';
  ta.textContent = 'changed';
  assertEqual(ta.value, 'typed', 'dirty value stays');
  host.remove();
});

test('checkboxes, radio groups and click activation', () => {
  const host = make(`<form id="f1"><input type="radio" name="r" value="a" checked>
    <input type="radio" name="r" value="b" checked><input type="radio" name="other"></form>
    <input type="radio" name="r" value="outside" checked>
    <input type="checkbox" id="cb">`);
  const [a, b] = host.querySelectorAll('form input[name=r]');
  const outside = host.querySelector('input[value=outside]');
  assert(!a.checked && b.checked, 'the last checked radio wins');
  assert(outside.checked, 'a radio of another form owner is another group');
  a.checked = true;
  assert(!b.checked && a.checked, 'checking one unchecks the group');
  const log = [];
  const cb = host.querySelector('#cb');
  for (const type of ['click', 'input', 'change']) {
    cb.addEventListener(type, (e) => log.push(`${type}:${cb.checked}:${e.bubbles}`));
  }
  cb.addEventListener('input', (e) => {
    assert(e.constructor === Event && e.composed && e.isTrusted, 'input is a trusted, composed Event');
  }, {once: true});
  cb.indeterminate = true;
  cb.click();
  assertDeepEqual(log, ['click:true:true', 'input:true:true', 'change:true:true'], 'events in order');
  assert(!cb.indeterminate, 'click clears indeterminate');
  log.length = 0;
  const cancel = (e) => e.preventDefault();
  cb.addEventListener('click', cancel);
  cb.click();
  assertDeepEqual(log, ['click:false:true'], 'a cancelled click fires no input or change');
  assert(cb.checked, 'and restores the checkedness');
  cb.removeEventListener('click', cancel);
  const radioLog = [];
  b.addEventListener('change', () => radioLog.push('b'));
  b.addEventListener('click', (e) => e.preventDefault(), {once: true});
  b.click();
  assert(a.checked && !b.checked, 'cancelled radio click restores the group');
  b.click();
  assert(b.checked && !a.checked, 'radio click checks it');
  b.click();
  assertDeepEqual(radioLog, ['b'], 'change once, not for an already checked radio');
  const disabled = input({type: 'checkbox', disabled: ''});
  host.append(disabled);
  disabled.click();
  assert(!disabled.checked, 'disabled checkbox does not toggle');
  host.remove();
});

test('labels forward clicks and list their controls', () => {
  const host = make(`<label id="l1">Name <input id="n1"></label><label for="c1" id="l2">C</label>
    <input type="checkbox" id="c1"><label id="l3"><span>x</span><input type="checkbox" id="c2"></label>`);
  const c1 = host.querySelector('#c1');
  assertEqual(host.querySelector('#l2').control, c1, 'for= control');
  assertEqual(host.querySelector('#l1').control, host.querySelector('#n1'), 'descendant control');
  host.querySelector('#l2').click();
  assert(c1.checked, 'label click toggles its checkbox');
  const c2 = host.querySelector('#c2');
  host.querySelector('#l3 span').click();
  assert(c2.checked, 'a click inside the label');
  c2.click();
  assert(!c2.checked, 'a click on the control toggles once');
  assertEqual(c1.labels.length, 1, 'labels');
  assertEqual(c1.labels[0].id, 'l2', 'labels[0]');
  assertEqual(input({type: 'hidden'}).labels, null, 'hidden inputs have no labels');
  host.remove();
});

test('form elements, named and indexed access, RadioNodeList', () => {
  const host = make(`<form id="f2" name="f2"><input name="a"><input name="r" type="radio" value="1">
    <input name="r" type="radio" value="2"><input type="image" name="img"><fieldset id="fs">
    <select name="s"><option>x</option></select></fieldset><img name="pic"></form>
    <input name="late" form="f2"><textarea form="nope"></textarea>`);
  const form = host.querySelector('form');
  const els = form.elements;
  assert(els instanceof HTMLFormControlsCollection, 'HTMLFormControlsCollection');
  assertEqual(els.length, 6, 'image buttons are left out; form= controls join');
  assertEqual(form.length, 6, 'form.length');
  assertEqual(form[0], form.querySelector('[name=a]'), 'form[0]');
  assertEqual(form.a, form.querySelector('[name=a]'), 'form.a');
  assertEqual(form.late, host.querySelector('[name=late]'), 'form= control by name');
  assertEqual(els.late.form, form, 'form owner by the form attribute');
  assertEqual(host.querySelector('textarea').form, null, 'unknown form= has no owner');
  const radios = els.namedItem('r');
  assert(radios instanceof RadioNodeList, 'several: a RadioNodeList');
  assertEqual(radios.length, 2, 'two radios');
  assertEqual(radios.value, '', 'nothing checked');
  radios.value = '2';
  assert(radios[1].checked, 'RadioNodeList value setter');
  assertEqual(radios.value, '2', 'RadioNodeList value');
  assertEqual(form.pic.localName, 'img', 'images by name');
  assertEqual(form.fs.elements.length, 1, 'fieldset elements');
  assert(document.forms.f2 === form && document.forms[document.forms.length - 1] === form, 'document.forms');
  const extra = document.createElement('input');
  extra.name = 'added';
  form.append(extra);
  assertEqual(els.length, 7, 'elements is live');
  assertEqual(typeof form.submit, 'function', 'members win over names');
  host.remove();
});

test('select, options and HTMLOptionsCollection', () => {
  const host = make(`<select id="s1"><option>a</option><option value="bv" disabled>b</option>
    <optgroup label="g"><option selected>c</option></optgroup></select>
    <select id="s2" multiple><option selected>x</option><option selected value="y">Y</option><option>z</option></select>
    <select id="s3"><option disabled>d</option><option> spaced   text </option></select>`);
  const s1 = host.querySelector('#s1');
  assertEqual(s1.type, 'select-one', 'type');
  assertEqual(s1.length, 3, 'options in optgroups count');
  assertEqual(s1.selectedIndex, 2, 'selected attribute');
  assertEqual(s1.value, 'c', 'value from the text');
  s1.selectedIndex = 0;
  assertEqual(s1.value, 'a', 'selectedIndex setter');
  assert(!s1.options[2].selected, 'single select deselects others');
  s1.value = 'bv';
  assertEqual(s1.selectedIndex, 1, 'value setter');
  s1.value = 'none';
  assertEqual(s1.selectedIndex, -1, 'unknown value selects nothing');
  const s2 = host.querySelector('#s2');
  assertEqual(s2.type, 'select-multiple', 'multiple');
  assertDeepEqual([...s2.selectedOptions].map((o) => o.value), ['x', 'y'], 'selectedOptions');
  const s3 = host.querySelector('#s3');
  assertEqual(s3.selectedIndex, 1, 'the first enabled option shows selected');
  assertEqual(s3.options[1].text, 'spaced text', 'option text collapses white space');
  assertEqual(s1[1], s1.options[1], 'indexed access on the select');
  assertEqual(s1[9], undefined, 'past the end');
  const opts = s1.options;
  assert(opts instanceof HTMLOptionsCollection, 'HTMLOptionsCollection');
  const o = new Option('new', 'nv', true, true);
  assert(o instanceof HTMLOptionElement && o.defaultSelected && o.selected, 'Option()');
  opts.add(o, 0);
  assertEqual(s1.options[0], o, 'add before an index');
  assertEqual(o.index, 0, 'index');
  assertEqual(s1.value, 'nv', 'added selected option is selected');
  opts.remove(0);
  assertEqual(s1.length, 3, 'remove');
  opts.length = 5;
  assertEqual(s1.length, 5, 'length grows');
  s1.length = 1;
  assertEqual(s1.options.length, 1, 'length shrinks');
  assertThrows(() => s1.add(document.createElement('div')), 'TypeError');
  const lab = new Option('text');
  lab.label = 'lbl';
  assertEqual(lab.label, 'lbl', 'label');
  assertEqual(lab.value, 'text', 'value falls back to text');
  host.remove();
});

// [markup of the control, expected validity flags that are true]
const validity = [
  ['<input required>', ['valueMissing']],
  ['<input required value="x">', []],
  ['<input required disabled>', []],
  ['<input type="email" value="not-an-email">', ['typeMismatch']],
  ['<input type="email" value="a@b.co">', []],
  ['<input type="url" value="nope">', ['typeMismatch']],
  ['<input pattern="[0-9]+" value="12a">', ['patternMismatch']],
  ['<input pattern="[0-9]+" value="123">', []],
  ['<input type="number" min="5" value="3">', ['rangeUnderflow']],
  ['<input type="number" max="5" value="7">', ['rangeOverflow']],
  ['<input type="number" step="2" min="0" value="3">', ['stepMismatch']],
  ['<input type="number" step="2" value="3">', []],
  ['<input type="checkbox" required>', ['valueMissing']],
  ['<textarea required></textarea>', ['valueMissing']],
  ['<select required><option value="">Pick</option><option>a</option></select>', ['valueMissing']],
  ['<select required><option value="">Pick</option><option selected>a</option></select>', []],
  ['<input type="hidden" required>', []],
  ['<input required readonly>', []],
];
const allFlags = ['valueMissing', 'typeMismatch', 'patternMismatch', 'tooLong', 'tooShort',
  'rangeUnderflow', 'rangeOverflow', 'stepMismatch', 'badInput', 'customError'];
test('validity', () => {
  for (const [markup, expected] of validity) {
    const host = make(markup);
    const el = host.firstElementChild;
    const on = allFlags.filter((name) => el.validity[name]);
    assertDeepEqual(on, expected, markup);
    assertEqual(el.validity.valid, expected.length === 0, `${markup} valid`);
    assertEqual(el.validationMessage === '', expected.length === 0, `${markup} message`);
    host.remove();
  }
  const el = input();
  el.setCustomValidity('nope');
  assert(el.validity.customError && !el.validity.valid, 'custom error');
  assertEqual(el.validationMessage, 'nope', 'custom message');
  let invalid = 0;
  el.addEventListener('invalid', () => invalid++);
  assert(!el.checkValidity() && !el.reportValidity(), 'checkValidity false');
  assertEqual(invalid, 2, 'invalid fired each time');
  el.setCustomValidity('');
  assert(el.checkValidity(), 'cleared');
  assert(!input({type: 'button'}).willValidate && input().willValidate, 'willValidate');
  const host = make('<fieldset disabled><input required><legend><input id="in-legend" required></legend></fieldset>');
  assert(!host.querySelector('fieldset > input').willValidate, 'disabled fieldset bars');
  assert(!host.querySelector('fieldset > input').matches(':enabled'), ':enabled reads the state');
  host.remove();
  const ra = make('<input type="radio" name="q" required><input type="radio" name="q">');
  assert(ra.lastChild.validity.valueMissing, 'a required radio group');
  ra.lastChild.checked = true;
  assert(ra.firstChild.validity.valid, 'checked group is valid');
  ra.remove();
});

test('entry list through FormData', () => {
  const host = make(`<form id="e1"><input name="t" value="a b">
    <input name="off" type="checkbox"><input name="on" type="checkbox" checked>
    <input name="r" type="radio" value="1"><input name="r" type="radio" value="2" checked>
    <input name="dis" value="x" disabled><fieldset disabled><input name="fsdis" value="y"></fieldset>
    <input value="noname"><textarea name="ta" dirname="ta.dir">l1\nl2</textarea>
    <select name="m" multiple><option selected>o1</option><option>o2</option><option selected disabled>o3</option><option selected value="o4v">o4</option></select>
    <input type="submit" name="sub" value="S"><button name="btn" value="B">B</button>
    <input type="hidden" name="_charset_"><input type="file" name="up">
    <datalist><input name="inlist" value="z"></datalist></form>`);
  const form = host.firstElementChild;
  const pairs = (fd) => [...fd].map(([k, v]) => [k, typeof v === 'string' ? v : `File(${v.name}|${v.type}|${v.size})`]);
  assertDeepEqual(pairs(new FormData(form)), [
    ['t', 'a b'], ['on', 'on'], ['r', '2'], ['ta', 'l1\nl2'], ['ta.dir', 'ltr'],
    ['m', 'o1'], ['m', 'o4v'], ['_charset_', 'UTF-8'], ['up', 'File(|application/octet-stream|0)'],
  ], 'entries');
  const sub = form.querySelector('[name=sub]');
  const withSubmitter = pairs(new FormData(form, sub));
  assert(withSubmitter.some(([k, v]) => k === 'sub' && v === 'S'), 'the submitter is included');
  assert(!withSubmitter.some(([k]) => k === 'btn'), 'other buttons are not');
  form.addEventListener('formdata', (e) => {
    assert(e.formData instanceof FormData, 'formdata event carries a FormData');
    e.formData.append('extra', '1');
  }, {once: true});
  assert(new FormData(form).has('extra'), 'formdata listeners change the list');
  let nested = 'not called';
  form.addEventListener('formdata', () => {
    try { new FormData(form); nested = 'no error'; } catch (e) { nested = e.name; }
  }, {once: true});
  new FormData(form);
  assertEqual(nested, 'InvalidStateError', 'no entry list while one is built');
  host.remove();
});

test('reset restores defaults and fires reset', () => {
  const host = make(`<form><input name="a" value="A"><input type="checkbox" checked>
    <textarea>T</textarea><select><option>1</option><option selected>2</option></select>
    <output>O</output><button type="reset">R</button></form>`);
  const form = host.firstElementChild;
  const [text, box] = form.querySelectorAll('input');
  const ta = form.querySelector('textarea');
  const select = form.querySelector('select');
  const output = form.querySelector('output');
  text.value = 'changed';
  box.checked = false;
  ta.value = 'changed';
  select.selectedIndex = 0;
  output.value = 'changed';
  assertEqual(output.defaultValue, 'O', 'output default value');
  let resets = 0;
  form.addEventListener('reset', (e) => { resets++; if (resets === 1) e.preventDefault(); });
  form.reset();
  assertEqual(text.value, 'changed', 'a cancelled reset changes nothing');
  form.querySelector('button').click();
  assertEqual(resets, 2, 'the reset button resets');
  assertDeepEqual([text.value, box.checked, ta.value, select.selectedIndex, output.value],
                  ['A', true, 'T', 1, 'O'], 'defaults back');
  host.remove();
});

test('requestSubmit: validation, submit event, submitter checks', () => {
  const host = make(`<form id="rs"><input name="q" required><button id="go">Go</button>
    <button type="button" id="plain">x</button></form><button id="stranger">s</button>`);
  const form = host.firstElementChild;
  const log = [];
  form.addEventListener('submit', (e) => {
    log.push(['submit', e instanceof SubmitEvent, e.submitter?.id ?? null, e.bubbles, e.cancelable]);
    e.preventDefault();
  });
  form.q.addEventListener('invalid', () => log.push(['invalid']));
  form.requestSubmit();
  assertDeepEqual(log, [['invalid']], 'an invalid form does not submit');
  form.q.value = 'x';
  form.requestSubmit(form.querySelector('#go'));
  assertDeepEqual(log[1], ['submit', true, 'go', true, true], 'submit event with its submitter');
  form.querySelector('#go').click();
  assertEqual(log.length, 3, 'clicking a submit button submits');
  assertThrows(() => form.requestSubmit(form.querySelector('#plain')), 'TypeError');
  assertThrows(() => form.requestSubmit(host.querySelector('#stranger')), 'NotFoundError');
  form.noValidate = true;
  form.q.value = '';
  form.requestSubmit();
  assertEqual(log.length, 4, 'novalidate skips validation');
  assert(!form.checkValidity(), 'checkValidity still checks');
  host.remove();
});

test('progress, meter, output, datalist, legend', () => {
  const p = document.createElement('progress');
  assertEqual(p.position, -1, 'indeterminate progress');
  p.max = 4;
  p.value = 6;
  assertDeepEqual([p.value, p.position], [4, 1], 'value clamps to max');
  assert(p.matches(':not(:indeterminate)'), 'progress with a value');
  const m = document.createElement('meter');
  m.setAttribute('min', '10');
  m.setAttribute('max', '5');
  m.setAttribute('value', '3');
  assertDeepEqual([m.min, m.max, m.value, m.low, m.high, m.optimum], [10, 10, 10, 10, 10, 10], 'meter clamps');
  const host = make('<input list="dl"><datalist id="dl"><option>a</option><option>b</option></datalist><fieldset><legend>L</legend></fieldset>');
  assertEqual(host.firstChild.list.options.length, 2, 'input.list and datalist.options');
  assertEqual(host.querySelector('legend').form, null, 'legend form');
  host.remove();
  const out = document.createElement('output');
  out.htmlFor.add('a', 'b');
  assertEqual(out.getAttribute('for'), 'a b', 'output htmlFor tokens');
});

test('a GET submission navigates its target frame with the query', async () => {
  const host = make(`<iframe name="sink" src="fixtures/child_frame.html"></iframe>
    <form action="fixtures/child_frame.html?old=1#frag" target="sink"><input name="q" value="a b&c">
    <input name="n" value="é"></form>`);
  const frame = host.querySelector('iframe');
  host.querySelector('form').submit();
  for (let i = 0; i < 100 && !frame.contentWindow.location.search; i++) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const url = new URL(frame.contentWindow.location.href);
  assertEqual(url.search, '?q=a+b%26c&n=%C3%A9', 'the query replaces the action\'s');
  assertEqual(url.hash, '#frag', 'the fragment stays');
  host.remove();
});
