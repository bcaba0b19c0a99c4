'use strict';
// HTMLFormElement (elements, named and indexed access, reflection, submit,
// requestSubmit, reset, validation), HTMLFormControlsCollection and
// RadioNodeList, the entry list (qv.forms.constructEntryList, which
// FormData(form) uses too) and form submission as a navigation.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const forms = qv.forms;
const {f, isHTML, formOwner, isDisabled, inputType} = forms;
const getAttr = qv.getAttr;
const native = qv.native;

// The listed elements whose form owner is `form`, in tree order.
function listedElements(form) {
  const out = [];
  const id = getAttr(form, 'id');
  const root = id !== null && id !== '' ? forms.rootOf(form) : form;
  for (const el of forms.descendants(root)) {
    if (forms.isListed(el) && formOwner(el) === form) out.push(el);
  }
  return out;
}
// form.elements leaves out image buttons.
const controls = (form) => listedElements(form).filter(
    (el) => !(isHTML(el, 'input') && inputType(el) === 'image'));

function matchesName(el, name) {
  return getAttr(el, 'id') === name || getAttr(el, 'name') === name;
}

class RadioNodeList extends qv.NodeList {
  get value() {
    for (const el of this) {
      if (isHTML(el, 'input') && inputType(el) === 'radio' && forms.checkedness(el)) {
        return el.value;
      }
    }
    return '';
  }
  set value(v) {
    v = String(v);
    for (const el of this) {
      if (isHTML(el, 'input') && inputType(el) === 'radio' && el.value === v) {
        el.checked = true;
        return;
      }
    }
  }
}
qv.webidl(RadioNodeList);
qv.expose('RadioNodeList', RadioNodeList);

function radioNodeList(root, compute) {
  const list = qv.liveNodeList(root, () => true);
  list[s.list] = compute;
  Object.setPrototypeOf(list, RadioNodeList.prototype);
  return list;
}

class HTMLFormControlsCollection extends qv.HTMLCollection {
  namedItem(name) {
    name = String(name);
    if (name === '') return null;
    const matches = qv.collectionMembers(this).filter((el) => matchesName(el, name));
    if (matches.length === 0) return null;
    if (matches.length === 1) return matches[0];
    const form = this[s.root];
    return radioNodeList(form, (root) => controls(root).filter((el) => matchesName(el, name)));
  }
}
qv.webidl(HTMLFormControlsCollection);
qv.expose('HTMLFormControlsCollection', HTMLFormControlsCollection);

function elementsOf(form) {
  let coll = form[f.elements];
  if (coll === undefined) {
    coll = qv.liveCollection(form, null, controls);
    Object.setPrototypeOf(coll, HTMLFormControlsCollection.prototype);
    form[f.elements] = coll;
  }
  return coll;
}

// The form's own named properties: a control by id or name, else an img
// by id or name; several give a RadioNodeList.
function namedFormItem(form, name) {
  const coll = elementsOf(form);
  const item = coll.namedItem(name);
  if (item !== null) return item;
  for (const el of forms.descendants(form)) {
    if (isHTML(el, 'img') && matchesName(el, name)) return el;
  }
  return null;
}

const toIndex = (key) => {
  if (typeof key !== 'string' || key === '') return -1;
  const c = key.charCodeAt(0);
  if (c < 48 || c > 57) return -1;
  const n = +key;
  return String(n >>> 0) === key ? n : -1;
};

class HTMLFormElement extends qv.HTMLElement {
  get elements() { return elementsOf(this); }
  get length() { return controls(this).length; }
  item(index) { return controls(this)[index >>> 0] ?? null; }
  namedItem(name) { return namedFormItem(this, String(name)); }
  get action() {
    const v = getAttr(this, 'action');
    if (v === null || v === '') return this[s.ownerDocument][s.url] ?? '';
    return qv.resolveURL(this, v) ?? v;
  }
  set action(v) { qv.setAttr(this, 'action', String(v)); }
  get encoding() { return this.enctype; }
  set encoding(v) { this.enctype = v; }
  submit() { submit(this, this, {fromSubmitMethod: true}); }
  requestSubmit(submitter = null) {
    if (submitter !== null && submitter !== undefined) {
      if (!isSubmitButton(submitter)) {
        throw new TypeError("Failed to execute 'requestSubmit' on 'HTMLFormElement': The specified element is not a submit button.");
      }
      if (formOwner(submitter) !== this) {
        throw new qv.DOMException("Failed to execute 'requestSubmit' on 'HTMLFormElement': The specified element is not owned by this form element.", 'NotFoundError');
      }
    } else {
      submitter = this;
    }
    submit(this, submitter, {});
  }
  reset() { reset(this); }
  checkValidity() { return staticValidation(this); }
  reportValidity() { return staticValidation(this); }
}
qv.reflect(HTMLFormElement, {
  acceptCharset: ['string', 'accept-charset'], autocomplete: ['enum', 'autocomplete',
    {keywords: ['on', 'off'], missing: 'on', invalid: 'on'}],
  enctype: ['enum', 'enctype', {keywords: ['application/x-www-form-urlencoded',
    'multipart/form-data', 'text/plain'], missing: 'application/x-www-form-urlencoded',
    invalid: 'application/x-www-form-urlencoded'}],
  method: ['enum', 'method', {keywords: ['get', 'post', 'dialog'], missing: 'get', invalid: 'get'}],
  name: 'string', noValidate: ['bool', 'novalidate'], target: 'string', rel: 'string',
  relList: ['tokens', 'rel', ['noreferrer', 'noopener', 'opener']],
});
qv.defineElement('form', HTMLFormElement);

// form[0] and form.someName: a proxy between HTMLFormElement.prototype and
// HTMLElement.prototype answers the form's indexed and named properties.
// Members of the interfaces win over names.
{
  const base = Object.getPrototypeOf(HTMLFormElement.prototype);
  const isForm = (o) => o !== null && typeof o === 'object' && o[s.localName] === 'form' &&
      o[s.namespace] === HTML_NS;
  const named = new Proxy(base, {
    get(target, key, receiver) {
      if (typeof key === 'string' && isForm(receiver) && !(key in target)) {
        const i = toIndex(key);
        if (i >= 0) return controls(receiver)[i];
        const item = namedFormItem(receiver, key);
        if (item !== null) return item;
      }
      return Reflect.get(target, key, receiver);
    },
    has(target, key) { return Reflect.has(target, key); },
  });
  Object.setPrototypeOf(HTMLFormElement.prototype, named);
}

function isSubmitButton(el) {
  if (isHTML(el, 'button')) return forms.buttonType(el) === 'submit';
  if (isHTML(el, 'input')) {
    const type = inputType(el);
    return type === 'submit' || type === 'image';
  }
  return false;
}

// --- Validation.
function invalidControls(form) {
  return listedElements(form).filter((el) => forms.willValidate(el) && !forms.isValid(el));
}
function staticValidation(form) {
  const invalid = invalidControls(form);
  let ok = true;
  for (const el of invalid) {
    ok = false;
    qv.fireEvent(el, 'invalid', {cancelable: true});
  }
  return ok;
}

// --- The entry list.
function fileOf(bytes, name, type) {
  return qv.webapis.newFile(bytes, name, type, Date.now());
}

// [[name, value], ...] with values strings or Files; null while the form
// is already building one (a "formdata" listener that asks again).
function constructEntryList(form, submitter = null, coordinate = null) {
  if (form[f.constructing]) return null;
  form[f.constructing] = true;
  try {
    const list = [];
    for (const el of listedElements(form)) {
      if (!forms.isSubmittable(el)) continue;
      if (forms.hasDatalistAncestor(el) || isDisabled(el)) continue;
      const name = el[s.localName];
      const type = name === 'input' ? inputType(el) : null;
      const isButton = name === 'button' ||
          ['submit', 'image', 'reset', 'button'].includes(type);
      if (isButton && el !== submitter) continue;
      if ((type === 'checkbox' || type === 'radio') && !forms.checkedness(el)) continue;
      const fieldName = getAttr(el, 'name') ?? '';
      if (type === 'image') {
        const [x, y] = coordinate ?? [0, 0];
        const prefix = fieldName === '' ? '' : fieldName + '.';
        list.push([prefix + 'x', String(Math.trunc(x))], [prefix + 'y', String(Math.trunc(y))]);
        continue;
      }
      if (fieldName === '') continue;
      if (name === 'object') continue;
      if (name === 'select') {
        for (const o of forms.select.listOfOptions(el)) {
          if (forms.select.selectedness(o) && !isDisabled(o)) {
            list.push([fieldName, forms.select.optionValue(o)]);
          }
        }
      } else if (type === 'checkbox' || type === 'radio') {
        list.push([fieldName, getAttr(el, 'value') ?? 'on']);
      } else if (type === 'file') {
        const files = el[f.list] ?? [];
        if (files.length === 0) list.push([fieldName, fileOf(new Uint8Array(0), '', 'application/octet-stream')]);
        else for (const file of files) list.push([fieldName, file]);
      } else if (type === 'hidden' && fieldName === '_charset_') {
        list.push([fieldName, 'UTF-8']);
      } else {
        list.push([fieldName, el.value]);
      }
      const dirname = getAttr(el, 'dirname');
      if (dirname !== null && dirname !== '' &&
          (name === 'textarea' || forms.textLike.has(type))) {
        list.push([dirname, directionality(el)]);
      }
    }
    // "formdata" lets the page change the list through a FormData.
    const FormDataEvent = qv.FormDataEvent ?? qv.global.FormDataEvent;
    const newFormData = qv.webapis?.newFormData;
    if (typeof FormDataEvent === 'function' && newFormData) {
      const formData = newFormData(list);
      qv.fireEvent(form, 'formdata', {bubbles: true, formData}, FormDataEvent);
      return qv.webapis.formDataEntries(formData).slice();
    }
    return list;
  } finally {
    form[f.constructing] = false;
  }
}

function directionality(el) {
  for (let n = el; n !== null && n[s.nodeType] === 1; n = n[s.parent]) {
    const dir = qv.asciiLower(getAttr(n, 'dir') ?? '');
    if (dir === 'ltr' || dir === 'rtl') return dir;
  }
  return 'ltr';
}

const crlf = (v) => v.replace(/\r\n|\r|\n/g, '\r\n');
const utf8 = (text) => unescape(encodeURIComponent(text));
// application/x-www-form-urlencoded
function urlencode(pairs) {
  const byte = (text) => {
    let out = '';
    const bytes = utf8(text.toWellFormed ? text.toWellFormed() : text);
    for (let i = 0; i < bytes.length; i++) {
      const c = bytes.charCodeAt(i);
      if ((c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a) ||
          c === 0x2a || c === 0x2d || c === 0x2e || c === 0x5f) {
        out += bytes[i];
      } else if (c === 0x20) {
        out += '+';
      } else {
        out += '%' + c.toString(16).toUpperCase().padStart(2, '0');
      }
    }
    return out;
  };
  return pairs.map(([n, v]) => byte(n) + '=' + byte(v)).join('&');
}
// Names and values with CRLF line breaks; files by name.
function namesAndValues(list) {
  return list.map(([n, v]) => [crlf(n), typeof v === 'string' ? crlf(v) : v.name]);
}


// --- Submission.
function submit(form, submitter, {fromSubmitMethod = false, coordinate = null} = {}) {
  if (!form[s.connected]) return;
  const doc = form[s.ownerDocument];
  // Only the window's document navigates.
  if (doc !== qv.document) return;
  if (form[f.constructing]) return;
  if (!fromSubmitMethod) {
    if (form[f.firing]) return;
    form[f.firing] = true;
    try {
      const noValidate = (submitter !== form && getAttr(submitter, 'formnovalidate') !== null) ||
          getAttr(form, 'novalidate') !== null;
      if (!noValidate && !staticValidation(form)) return;
      const SubmitEvent = qv.SubmitEvent ?? qv.global.SubmitEvent;
      const ok = qv.fireEvent(form, 'submit', {
        bubbles: true, cancelable: true, submitter: submitter === form ? null : submitter,
      }, SubmitEvent);
      if (!ok || !form[s.connected]) return;
    } finally {
      form[f.firing] = false;
    }
  }
  const list = constructEntryList(form, submitter, coordinate);
  if (list === null || !form[s.connected]) return;
  forms.autofillSubmitted?.(form);

  const own = submitter !== form;
  let action = own && getAttr(submitter, 'formaction') !== null ? submitter.formAction : form.action;
  if (action === '') action = doc[s.url] ?? '';
  const methodAttr = own && getAttr(submitter, 'formmethod') !== null ? submitter.formMethod : form.method;
  const method = methodAttr === 'post' ? 'post' : methodAttr === 'dialog' ? 'dialog' : 'get';
  const enctype = own && getAttr(submitter, 'formenctype') !== null ? submitter.formEnctype : form.enctype;
  const target = own && getAttr(submitter, 'formtarget') !== null
      ? (getAttr(submitter, 'formtarget') ?? '')
      : (getAttr(form, 'target') ?? baseTarget(doc));

  if (method === 'dialog') {
    for (let p = form[s.parent]; p !== null; p = p[s.parent]) {
      if (isHTML(p, 'dialog')) {
        p.close(own && isSubmitButton(submitter) ? (getAttr(submitter, 'value') ?? '') : undefined);
        break;
      }
    }
    return;
  }

  const parsed = qv.parseURL(action, doc[s.url]);
  if (parsed === null) return;
  const url = parsed[0];
  const scheme = parsed[1].slice(0, -1);
  if (scheme === 'javascript') {
    if (target === '' || qv.asciiLower(target) === '_self') {
      let source = url.slice('javascript:'.length);
      try { source = decodeURIComponent(source); } catch (e) { /* as is */ }
      native.runScript(source, doc[s.url] ?? '', 1);
    }
    return;
  }
  const request = {url, method: 'GET', body: null, contentType: '', target, replace: false, form: true};
  if (method === 'get' || scheme === 'data' && method !== 'post') {
    const query = urlencode(namesAndValues(list));
    const hash = url.indexOf('#');
    const base = hash < 0 ? url : url.slice(0, hash);
    const q = base.indexOf('?');
    request.url = (q < 0 ? base : base.slice(0, q)) + '?' + query + (hash < 0 ? '' : url.slice(hash));
  } else {
    request.method = 'POST';
    if (enctype === 'multipart/form-data') {
      const {bytes, boundary} = qv.webapis.encodeMultipart(list);
      request.body = bytes;
      request.contentType = `multipart/form-data; boundary=${boundary}`;
    } else if (enctype === 'text/plain') {
      request.body = namesAndValues(list).map(([n, v]) => `${n}=${v}\r\n`).join('');
      request.contentType = 'text/plain';
    } else {
      request.body = urlencode(namesAndValues(list));
      request.contentType = 'application/x-www-form-urlencoded';
    }
  }
  native.navigate(request);
}

// The target of the document's first <base> with one.
function baseTarget(doc) {
  for (const el of forms.descendants(doc)) {
    if (isHTML(el, 'base') && getAttr(el, 'target') !== null) return getAttr(el, 'target');
  }
  return '';
}

function reset(form) {
  const ok = qv.fireEvent(form, 'reset', {bubbles: true, cancelable: true});
  if (!ok) return;
  for (const el of listedElements(form)) {
    switch (el[s.localName]) {
      case 'input': forms.resetInput(el); break;
      case 'textarea': forms.resetTextArea(el); break;
      case 'select': forms.resetSelect(el); break;
      case 'output': forms.resetOutput(el); break;
    }
  }
}

Object.assign(forms, {submit, reset, constructEntryList, urlencode, listedElements});
