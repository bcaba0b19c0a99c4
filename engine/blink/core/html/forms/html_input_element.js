'use strict';
// HTMLInputElement: every type of `type`, value modes and sanitization,
// checkedness and radio groups, numbers and dates, selection, validity,
// and click activation (checkbox and radio toggling, submit, reset).
const s = qv.s;
const forms = qv.forms;
const {f, inputType, formOwner, isDisabled} = forms;
const {numeric, sanitize, parseFloatingPoint, allowedStep, stepBase, minimum, maximum,
  roundLike} = forms.inputValues;
const getAttr = qv.getAttr, setAttr = qv.setAttr;

const valueMode = (type) => {
  switch (type) {
    case 'hidden': case 'submit': case 'image': case 'reset': case 'button': return 'default';
    case 'checkbox': case 'radio': return 'default/on';
    case 'file': return 'filename';
    default: return 'value';
  }
};
const selectionTypes = new Set(['text', 'search', 'url', 'tel', 'password']);
const textLike = new Set(['text', 'search', 'url', 'tel', 'email', 'password']);

function domError(message, name) { return new qv.DOMException(message, name); }

// The value in value mode: the dirty value, else the sanitized attribute.
function rawValue(el) {
  if (el[f.dirtyValue] === true) return el[f.value];
  return sanitize(el, inputType(el), getAttr(el, 'value') ?? '');
}

function setValueInternal(el, value) {
  const type = inputType(el);
  const old = rawValue(el);
  el[f.value] = sanitize(el, type, value);
  el[f.dirtyValue] = true;
  if (el[f.value] !== old) {
    const end = el[f.value].length;
    el[f.selStart] = end;
    el[f.selEnd] = end;
    el[f.selDir] = 'none';
  }
}

function checkedness(el) {
  const c = el[f.checked];
  return c === undefined ? getAttr(el, 'checked') !== null : c;
}

// The other radio buttons of el's group (same name, form owner and tree).
function* radioGroup(el) {
  const name = getAttr(el, 'name');
  if (name === null || name === '') return;
  const form = formOwner(el);
  const root = form ?? forms.rootOf(el);
  const scan = form !== null ? forms.rootOf(form) : root;
  for (const other of forms.descendants(scan)) {
    if (other !== el && forms.isHTML(other, 'input') && inputType(other) === 'radio' &&
        getAttr(other, 'name') === name && formOwner(other) === form) {
      yield other;
    }
  }
}

function setCheckedness(el, value, dirty) {
  el[f.checked] = value;
  if (dirty) el[f.dirtyChecked] = true;
  if (value && inputType(el) === 'radio') uncheckOthers(el);
}
// On insertion only the buttons before it give way, so that of a subtree
// inserted at once the last checked one stays checked, as when parsed.
function uncheckOthers(el, precedingOnly = false) {
  for (const other of radioGroup(el)) {
    if (precedingOnly && !qv.tree.precedes(other, el)) continue;
    other[f.checked] = false;
  }
}

function applies(el, what, types) {
  const type = inputType(el);
  if (!types.has(type)) {
    throw domError(`The input element's type ('${type}') does not support ${what}.`, 'InvalidStateError');
  }
  return type;
}
const numberTypes = new Set(Object.keys(numeric));
const dateTypes = new Set(['date', 'month', 'week', 'time']);

function valueAsNumber(el) {
  const type = inputType(el);
  const rule = numeric[type];
  if (rule === undefined) return NaN;
  const n = rule.parse(rawValue(el));
  return n === null ? NaN : n;
}

// FileList: an ordered list of Files. A file input's list is read-only to
// the page; one the page makes (new FileList()) changes with append and
// clear and can be given to an input (input.files = list).
const fileList = Symbol.for('qv-internal:forms:fileList');
const empty = Object.freeze([]);
const kInternal = Symbol('FileList');
const isFile = (value) => qv.webapis.isFile(value);
function syncIndexes(list) {
  const files = list[s.list];
  for (let i = list[s.childCount] ?? 0; i > files.length; i--) delete list[i - 1];
  files.forEach((file, i) => Object.defineProperty(list, i, {value: file, enumerable: true, configurable: true}));
  list[s.childCount] = files.length;
}
class FileListImpl {
  constructor(token) {
    if (token !== kInternal && qv.native.isQvDisabledFrame()) {
      throw new TypeError('FileList constructor cannot be called in qvdisabled frame.');
    }
    this[s.list] = [];
    this[s.childCount] = 0;
  }
  get length() { return this[s.list].length; }
  item(index) { return this[s.list][index >>> 0] ?? null; }
  clear() {
    this[s.list] = [];
    syncIndexes(this);
  }
  append(file) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to execute 'append' on 'FileList': 1 argument required, but only 0 present.");
    }
    if (!isFile(file)) {
      throw new TypeError("Failed to execute 'append' on 'FileList': parameter 1 is not of type 'File'.");
    }
    this[s.list] = [...this[s.list], file];
    syncIndexes(this);
  }
  * [Symbol.iterator]() { yield* this[s.list]; }
}
// A function rather than the class, so that a call without `new` gets the
// DOM's own message.
const FileList = function FileList() {
  if (new.target === undefined) {
    throw new TypeError("Failed to construct 'FileList': Please use the 'new' operator, this DOM object constructor cannot be called as a function.");
  }
  return Reflect.construct(FileListImpl, [arguments.length === 1 && arguments[0] === kInternal ? kInternal : undefined], new.target);
};
FileList.prototype = FileListImpl.prototype;
Object.defineProperty(FileList, 'prototype', {writable: false, enumerable: false, configurable: false});
Object.defineProperty(FileListImpl.prototype, 'constructor', {value: FileList, writable: true, configurable: true, enumerable: false});
qv.webidl(FileListImpl, 'FileList');
qv.expose('FileList', FileList);
function newFileList(files) {
  const list = new FileList(kInternal);
  list[s.list] = files;
  syncIndexes(list);
  return list;
}

class HTMLInputElement extends qv.HTMLElement {
  get type() { return inputType(this); }
  set type(v) { setAttr(this, 'type', String(v)); }

  get value() {
    const type = inputType(this);
    switch (valueMode(type)) {
      case 'default': return getAttr(this, 'value') ?? '';
      case 'default/on': return getAttr(this, 'value') ?? 'on';
      case 'filename': {
        const files = this[f.list];
        return files && files.length ? 'C:\\fakepath\\' + files[0].name : '';
      }
      default: return rawValue(this);
    }
  }
  set value(v) {
    const type = inputType(this);
    switch (valueMode(type)) {
      case 'default': case 'default/on':
        setAttr(this, 'value', String(v));
        return;
      case 'filename':
        if (String(v) !== '') {
          throw domError('This input element accepts a filename, which may only be programmatically set to the empty string.', 'InvalidStateError');
        }
        this[f.list] = null;
        return;
      default:
        setValueInternal(this, v === null ? '' : String(v));
    }
  }
  get defaultValue() { return getAttr(this, 'value') ?? ''; }
  set defaultValue(v) { setAttr(this, 'value', String(v)); }

  get checked() { return checkedness(this); }
  set checked(v) { setCheckedness(this, Boolean(v), true); }
  get defaultChecked() { return getAttr(this, 'checked') !== null; }
  set defaultChecked(v) { if (v) setAttr(this, 'checked', ''); else qv.removeAttr(this, 'checked'); }
  get indeterminate() { return this[f.indeterminate] === true; }
  set indeterminate(v) { this[f.indeterminate] = Boolean(v); }

  get files() {
    if (inputType(this) !== 'file') return null;
    let list = this[fileList];
    if (list === undefined || list[s.list] !== (this[f.list] ?? empty)) {
      list = newFileList(this[f.list] ?? empty);
      this[fileList] = list;
    }
    return list;
  }
  set files(v) {
    // Only a FileList (a page's own, or another input's) is taken; later
    // changes of the page's list do not reach the input.
    if (inputType(this) !== 'file' || !(v instanceof FileList)) return;
    this[f.list] = v[s.list].filter(isFile);
  }

  get list() {
    const id = getAttr(this, 'list');
    if (id === null) return null;
    const el = forms.elementById(forms.rootOf(this), id);
    return forms.isHTML(el, 'datalist') ? el : null;
  }

  get valueAsNumber() { return valueAsNumber(this); }
  set valueAsNumber(v) {
    const type = applies(this, 'valueAsNumber', numberTypes);
    const n = Number(v);
    if (n === Infinity || n === -Infinity) {
      throw new TypeError("Failed to set the 'valueAsNumber' property on 'HTMLInputElement': The value provided is infinite.");
    }
    if (Number.isNaN(n)) setValueInternal(this, '');
    else setValueInternal(this, numeric[type].format(n));
  }
  get valueAsDate() {
    const type = inputType(this);
    const rule = numeric[type];
    if (rule === undefined || !rule.date) return null;
    const n = rule.parse(rawValue(this));
    if (n === null) return null;
    return new Date(rule.toDate ? rule.toDate(n) : n);
  }
  set valueAsDate(v) {
    const type = applies(this, 'valueAsDate', dateTypes);
    if (v === null) {
      setValueInternal(this, '');
      return;
    }
    if (!(v instanceof Date) && Object.prototype.toString.call(v) !== '[object Date]') {
      throw new TypeError("Failed to set the 'valueAsDate' property on 'HTMLInputElement': The provided value is not a Date.");
    }
    const ms = v.getTime();
    if (Number.isNaN(ms)) {
      setValueInternal(this, '');
      return;
    }
    const rule = numeric[type];
    setValueInternal(this, rule.format(rule.fromDate ? rule.fromDate(ms) : ms));
  }

  stepUp(n = 1) { stepBy(this, toLong(n)); }
  stepDown(n = 1) { stepBy(this, -toLong(n)); }

  select() {
    const type = inputType(this);
    if (!selectionTypes.has(type) && type !== 'email' && !numberTypes.has(type) && type !== 'color' && type !== 'file') return;
    this[f.selStart] = 0;
    this[f.selEnd] = this.value.length;
    this[f.selDir] = 'none';
    qv.fireEvent(this, 'select', {bubbles: true});
  }
  get selectionStart() { return selectionSupported(this) ? clampSel(this, f.selStart) : null; }
  set selectionStart(v) {
    requireSelection(this, 'selectionStart');
    const start = Number(v) >>> 0;
    setSelection(this, start, Math.max(start, clampSel(this, f.selEnd)), this[f.selDir] ?? 'none');
  }
  get selectionEnd() { return selectionSupported(this) ? clampSel(this, f.selEnd) : null; }
  set selectionEnd(v) {
    requireSelection(this, 'selectionEnd');
    setSelection(this, clampSel(this, f.selStart), Number(v) >>> 0, this[f.selDir] ?? 'none');
  }
  get selectionDirection() { return selectionSupported(this) ? (this[f.selDir] ?? 'none') : null; }
  set selectionDirection(v) {
    requireSelection(this, 'selectionDirection');
    setSelection(this, clampSel(this, f.selStart), clampSel(this, f.selEnd), String(v));
  }
  setSelectionRange(start, end, direction = undefined) {
    requireSelection(this, 'setSelectionRange');
    setSelection(this, Number(start) >>> 0, Number(end) >>> 0, direction === undefined ? 'none' : String(direction));
  }
  setRangeText(replacement, start = undefined, end = undefined, selectMode = 'preserve') {
    requireSelection(this, 'setRangeText');
    rangeText(this, String(replacement), start, end, selectMode, (v) => { this[f.value] = sanitize(this, inputType(this), v); this[f.dirtyValue] = true; });
  }

  get width() { return qv.layout.box(this)?.width ?? 0; }
  set width(v) { setAttr(this, 'width', String(Number(v) >>> 0)); }
  get height() { return qv.layout.box(this)?.height ?? 0; }
  set height(v) { setAttr(this, 'height', String(Number(v) >>> 0)); }
  showPicker() {
    if (!this[s.connected]) throw domError('The input element is not connected.', 'InvalidStateError');
    if (isDisabled(this) || getAttr(this, 'readonly') !== null) return;
    // The choosers' own rule (a gesture, or a Node frame) decides.
    const type = inputType(this);
    if (type === 'file') openFileChooser(this);
    else if (type === 'color') openColorChooser(this);
  }

  [s.attributeChanged](localName, old, value) {
    if (localName === 'type') typeChanged(this, old, value);
    else if (localName === 'checked') {
      if (this[f.dirtyChecked] !== true) setCheckedness(this, value !== null, false);
    } else if (localName === 'name') {
      if (inputType(this) === 'radio' && checkedness(this)) uncheckOthers(this);
    }
  }
  [s.connectedSteps]() {
    if (inputType(this) === 'radio' && checkedness(this)) uncheckOthers(this, true);
  }
  [s.cloneSteps](copy) {
    copy[f.value] = this[f.value];
    copy[f.dirtyValue] = this[f.dirtyValue];
    copy[f.checked] = this[f.checked];
    copy[f.dirtyChecked] = this[f.dirtyChecked];
    copy[f.indeterminate] = this[f.indeterminate];
  }
}

function toLong(v) {
  const n = Number(v);
  return Number.isFinite(n) ? Math.trunc(n) : 0;
}

function typeChanged(el, old, value) {
  const oldType = old === null ? 'text' : qv.asciiLower(old);
  const oldMode = valueMode(forms.inputTypes.has(oldType) ? oldType : 'text');
  const type = inputType(el);
  const mode = valueMode(type);
  if (oldMode === 'value' && mode !== 'value') {
    const v = el[f.dirtyValue] === true ? el[f.value] : null;
    if (v !== null && v !== '') setAttr(el, 'value', v);
    el[f.dirtyValue] = false;
  } else if (oldMode !== 'value' && mode === 'value') {
    el[f.dirtyValue] = false;
  } else if (mode === 'value' && el[f.dirtyValue] === true) {
    el[f.value] = sanitize(el, type, el[f.value]);
  }
  if (mode === 'filename') el[f.list] = null;
  if (type === 'radio' && checkedness(el)) uncheckOthers(el);
}

function stepBy(el, n) {
  const type = applies(el, 'stepUp/stepDown', numberTypes);
  const step = allowedStep(el, type);
  if (step === null) throw domError('This form element does not have an allowed value step.', 'InvalidStateError');
  const min = minimum(el, type), max = maximum(el, type);
  if (min !== null && max !== null && min > max) return;
  const base = stepBase(el, type);
  let value = valueAsNumber(el);
  if (Number.isNaN(value)) value = 0;
  // A value off the step snaps to it first.
  const offset = (value - base) / step;
  let result;
  if (Math.abs(offset - Math.round(offset)) > 1e-9) {
    result = base + (n > 0 ? Math.floor(offset) : Math.ceil(offset)) * step;
    result += (n > 0 ? step * (n - 1) + step : step * (n + 1) - step);
    result = base + Math.round((result - base) / step) * step;
  } else {
    result = value + step * n;
  }
  if (min !== null && result < min) result = base + Math.ceil((min - base) / step) * step;
  if (max !== null && result > max) result = base + Math.floor((max - base) / step) * step;
  if ((n > 0 && result < value) || (n < 0 && result > value)) return;
  result = roundLike(result, step, base);
  const rule = numeric[type];
  setValueInternal(el, rule.format(result));
}

function selectionSupported(el) { return selectionTypes.has(inputType(el)); }
function requireSelection(el, what) {
  if (!selectionSupported(el)) {
    throw domError(`The input element's type ('${inputType(el)}') does not support selection.`, 'InvalidStateError');
  }
}
function clampSel(el, key) {
  const len = el.value.length;
  const v = el[key];
  return v === undefined ? len : Math.min(v, len);
}
function setSelection(el, start, end, direction) {
  const len = el.value.length;
  end = Math.min(end, len);
  start = Math.min(start, end);
  el[f.selStart] = start;
  el[f.selEnd] = end;
  el[f.selDir] = direction === 'forward' || direction === 'backward' ? direction : 'none';
  qv.fireEvent(el, 'select', {bubbles: true});
}
// setRangeText on inputs and textareas.
function rangeText(el, replacement, start, end, selectMode, write) {
  const value = el.value;
  let selStart = clampSel(el, f.selStart), selEnd = clampSel(el, f.selEnd);
  if (start === undefined) {
    start = selStart;
    end = selEnd;
  } else {
    start = Number(start) >>> 0;
    end = end === undefined ? start : Number(end) >>> 0;
    if (start > end) throw domError('The provided start value is larger than the end value.', 'IndexSizeError');
  }
  start = Math.min(start, value.length);
  end = Math.min(end, value.length);
  write(value.slice(0, start) + replacement + value.slice(end));
  const newEnd = start + replacement.length;
  const delta = replacement.length - (end - start);
  switch (String(selectMode)) {
    case 'select': selStart = start; selEnd = newEnd; break;
    case 'start': selStart = selEnd = start; break;
    case 'end': selStart = selEnd = newEnd; break;
    default:
      if (selStart > end) selStart += delta; else if (selStart > start) selStart = start;
      if (selEnd > end) selEnd += delta; else if (selEnd > start) selEnd = newEnd;
  }
  el[f.selStart] = selStart;
  el[f.selEnd] = selEnd;
}
forms.rangeText = rangeText;
forms.clampSel = clampSel;

qv.reflect(HTMLInputElement, {
  accept: 'string', alt: 'string', autocomplete: 'string', dirName: ['string', 'dirname'],
  disabled: 'bool', formAction: ['url', 'formaction'], formEnctype: ['enum', 'formenctype', {
    keywords: ['application/x-www-form-urlencoded', 'multipart/form-data', 'text/plain'],
    missing: '', invalid: 'application/x-www-form-urlencoded'}],
  formMethod: ['enum', 'formmethod', {keywords: ['get', 'post', 'dialog'], missing: '', invalid: 'get'}],
  formNoValidate: ['bool', 'formnovalidate'], formTarget: ['string', 'formtarget'],
  max: 'string', maxLength: ['long', 'maxlength', -1], min: 'string',
  minLength: ['long', 'minlength', -1], multiple: 'bool', name: 'string', pattern: 'string',
  placeholder: 'string', readOnly: ['bool', 'readonly'], required: 'bool',
  size: ['ulong', 'size', 20], src: 'url', step: 'string', align: 'string',
  useMap: ['string', 'usemap'], capture: 'string',
  webkitdirectory: 'bool', incremental: 'bool',
  qvdirectory: 'bool', qvworkingdir: 'string', qvsaveas: 'string',
});
forms.limitLengthSetters(HTMLInputElement);
Object.defineProperty(HTMLInputElement.prototype, 'size', {
  get() {
    const n = qv.parseInteger(getAttr(this, 'size') ?? '');
    return n === null || n <= 0 ? 20 : n;
  },
  set(v) {
    const n = Number(v) >>> 0;
    if (n === 0) throw domError("The value provided is 0, which is an invalid size.", 'IndexSizeError');
    setAttr(this, 'size', String(n > 2147483647 ? 20 : n));
  },
  enumerable: true, configurable: true,
});
forms.addOwnerMembers(HTMLInputElement);
forms.addValidation(HTMLInputElement);
qv.defineElement('input', HTMLInputElement);

// --- Validity.
const emailRe = /^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$/;
const requiredApplies = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'date',
  'month', 'week', 'time', 'datetime-local', 'number', 'checkbox', 'radio', 'file']);
const patternApplies = new Set(['text', 'search', 'url', 'tel', 'email', 'password']);
const patternCache = new Map();
// A pattern that does not compile is ignored.
function compilePattern(text) {
  if (patternCache.has(text)) return patternCache.get(text);
  let re = null;
  try {
    re = new RegExp(`^(?:${text})$`, 'u');
  } catch (e) {
    re = null;
  }
  if (patternCache.size > 200) patternCache.clear();
  patternCache.set(text, re);
  return re;
}

forms.validityChecks.input = (el, state) => {
  const type = inputType(el);
  const value = el.value;
  const mutable = !isDisabled(el) && getAttr(el, 'readonly') === null;
  if (getAttr(el, 'required') !== null && requiredApplies.has(type) && mutable) {
    if (type === 'checkbox') state.valueMissing = !checkedness(el);
    else if (type === 'radio') {
      let any = checkedness(el);
      for (const other of radioGroup(el)) any = any || checkedness(other);
      state.valueMissing = !any;
    } else if (type === 'file') state.valueMissing = !(el[f.list]?.length);
    else state.valueMissing = value === '';
  } else if (type === 'radio' && mutable) {
    // A group is missing a value when any of its buttons is required.
    let required = false, any = checkedness(el);
    for (const other of radioGroup(el)) {
      required = required || getAttr(other, 'required') !== null;
      any = any || checkedness(other);
    }
    state.valueMissing = required && !any;
  }
  if (value === '') return;
  if (type === 'email') {
    const parts = getAttr(el, 'multiple') !== null ? value.split(',') : [value];
    state.typeMismatch = parts.some((p) => !emailRe.test(p));
  } else if (type === 'url') {
    state.typeMismatch = !/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(value) || qv.parseURL(value, undefined) === null;
  }
  if (patternApplies.has(type)) {
    const pattern = getAttr(el, 'pattern');
    if (pattern !== null) {
      const re = compilePattern(pattern);
      if (re !== null) {
        const parts = type === 'email' && getAttr(el, 'multiple') !== null ? value.split(',') : [value];
        state.patternMismatch = parts.some((p) => !re.test(p));
      }
    }
  }
  const rule = numeric[type];
  if (rule !== undefined) {
    const n = rule.parse(value);
    if (n === null) return;
    const min = rule.parse(getAttr(el, 'min') ?? '');
    const max = rule.parse(getAttr(el, 'max') ?? '');
    if (min !== null && n < min) state.rangeUnderflow = true;
    if (max !== null && n > max) state.rangeOverflow = true;
    const step = allowedStep(el, type);
    if (step !== null) {
      const q = (n - stepBase(el, type)) / step;
      state.stepMismatch = Math.abs(q - Math.round(q)) > 1e-7;
    }
  }
};

// --- Activation: checkbox and radio toggle before the click's dispatch and
// untoggle when it was cancelled; submit, image and reset buttons act on
// their form.
function preActivation() {
  const type = inputType(this);
  if (isDisabled(this)) return;
  if (type === 'checkbox') {
    this[f.preActivation] = {checked: checkedness(this), indeterminate: this.indeterminate};
    setCheckedness(this, !checkedness(this), true);
    this[f.indeterminate] = false;
  } else if (type === 'radio') {
    let previous = null;
    for (const other of radioGroup(this)) if (checkedness(other)) previous = other;
    this[f.preActivation] = {checked: checkedness(this), previous};
    setCheckedness(this, true, true);
  } else {
    this[f.preActivation] = null;
  }
}
function canceledActivation() {
  const saved = this[f.preActivation];
  this[f.preActivation] = null;
  if (!saved) return;
  const type = inputType(this);
  if (type === 'checkbox') {
    this[f.checked] = saved.checked;
    this[f.indeterminate] = saved.indeterminate;
  } else if (type === 'radio') {
    if (saved.previous !== null && [...radioGroup(this)].includes(saved.previous)) {
      setCheckedness(saved.previous, true, true);
    } else {
      this[f.checked] = saved.checked;
    }
  }
}
function activation(event) {
  const saved = this[f.preActivation];
  this[f.preActivation] = null;
  if (isDisabled(this)) return;
  const type = inputType(this);
  if (type === 'checkbox' || type === 'radio') {
    if (!this[s.connected] || !saved) return;
    if (type === 'radio' && saved.checked) return;
    forms.fireInputEvent(this);
    forms.fireChangeEvent(this);
    return;
  }
  if (type === 'file') {
    openFileChooser(this);
    return;
  }
  if (type === 'color') {
    openColorChooser(this);
    return;
  }
  const form = formOwner(this);
  if (form === null) return;
  if (type === 'submit' || type === 'image') {
    forms.submit(form, this, {coordinate: type === 'image' ? [event.offsetX ?? 0, event.offsetY ?? 0] : null});
  } else if (type === 'reset') {
    forms.reset(form);
  }
}
// --- Choosers: the browser's file and colour choosers open on activation,
// for the user's click (in a Node frame also from script at any time; the
// native decides).
const hasAttr = (el, name) => getAttr(el, name) !== null;
function acceptTypes(el) {
  return (getAttr(el, 'accept') ?? '').split(',').map((t) => t.trim()).filter((t) => t !== '');
}
// Paths below the parent of the folder that holds them all: the folder's
// name comes first ("photos/2020/a.jpg").
function relativePaths(paths) {
  if (paths.length === 0) return [];
  let common = paths[0].split('/').slice(0, -1);
  for (const path of paths) {
    const parts = path.split('/').slice(0, -1);
    let n = 0;
    while (n < common.length && n < parts.length && common[n] === parts[n]) n++;
    common = common.slice(0, n);
  }
  const root = common.slice(0, -1).join('/');
  return paths.map((path) => path.slice(root.length + 1));
}
// The element's own frame decides (a Node page clicking an input of a frame
// without Node needs the user too); the native checks again.
const chooserAllowed = (el) => qv.gestureAllowed?.(el) ?? true;
function openFileChooser(el) {
  if (!chooserAllowed(el)) return;
  const settings = {
    multiple: hasAttr(el, 'multiple'),
    folderUpload: hasAttr(el, 'webkitdirectory'),
    accept: acceptTypes(el),
    selected: (el[f.list] ?? empty).map((file) => file.path).filter((p) => p !== ''),
    capture: hasAttr(el, 'capture'),
    qvdirectory: hasAttr(el, 'qvdirectory'),
    qvsaveas: getAttr(el, 'qvsaveas'),
    qvworkingdir: getAttr(el, 'qvworkingdir') ?? '',
  };
  qv.native.runFileChooser(settings, (chosen) => {
    // A cancelled chooser changes nothing.
    if (chosen.length === 0 || inputType(el) !== 'file') return;
    const before = (el[f.list] ?? empty).map((file) => file.path).join('\0');
    const relative = settings.folderUpload ? relativePaths(chosen.map(([path]) => path)) : [];
    const files = chosen.map(([path, name, raw], i) => qv.webapis.chosenFile(path, name, raw, relative[i]));
    el[f.list] = files;
    if (files.map((file) => file.path).join('\0') === before) return;
    forms.fireInputEvent(el);
    forms.fireChangeEvent(el);
  });
}
const colorChooser = Symbol('colorChooser');
function openColorChooser(el) {
  if (!chooserAllowed(el)) return;
  const rgb = parseInt(el.value.slice(1), 16) || 0;
  const atOpen = el.value;
  const id = qv.native.openColorChooser((0xff000000 | rgb) >>> 0, (kind, color) => {
    if (el[colorChooser] !== id) return;
    if (kind === 'color') {
      const value = '#' + ((color >>> 0) & 0xffffff).toString(16).padStart(6, '0');
      if (value === el.value) return;
      setValueInternal(el, value);
      forms.fireInputEvent(el);
    } else if (kind === 'end') {
      el[colorChooser] = 0;
      if (el.value !== atOpen) forms.fireChangeEvent(el);
    }
  });
  if (id) el[colorChooser] = id;
}

qv.activation.define(HTMLInputElement, activation, {pre: preActivation, canceled: canceledActivation});

// Reset: the dirty flags go, value and checkedness come from the attributes.
forms.resetInput = (el) => {
  el[f.dirtyValue] = false;
  el[f.value] = undefined;
  el[f.dirtyChecked] = false;
  setCheckedness(el, getAttr(el, 'checked') !== null, false);
  if (inputType(el) === 'file') el[f.list] = null;
};
forms.checkedness = checkedness;
forms.textLike = textLike;
