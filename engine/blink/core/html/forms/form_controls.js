'use strict';
// What every form control shares: its state slots, the form owner, the
// disabled state, labels, and constraint validation (ValidityState,
// setCustomValidity, checkValidity, reportValidity). The rest of the forms
// code reaches it through qv.forms.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const getAttr = qv.getAttr;

// Control state lives in slots from the isolate's registry, so a control
// moved into another context's document keeps it.
const f = Object.freeze({
  value: Symbol.for('qv-internal:forms:value'),
  dirtyValue: Symbol.for('qv-internal:forms:dirtyValue'),
  checked: Symbol.for('qv-internal:forms:checked'),
  dirtyChecked: Symbol.for('qv-internal:forms:dirtyChecked'),
  indeterminate: Symbol.for('qv-internal:forms:indeterminate'),
  customError: Symbol.for('qv-internal:forms:customError'),
  selStart: Symbol.for('qv-internal:forms:selStart'),
  selEnd: Symbol.for('qv-internal:forms:selEnd'),
  selDir: Symbol.for('qv-internal:forms:selDir'),
  selected: Symbol.for('qv-internal:forms:selected'),
  dirtySelected: Symbol.for('qv-internal:forms:dirtySelected'),
  validity: Symbol.for('qv-internal:forms:validity'),
  labels: Symbol.for('qv-internal:forms:labels'),
  elements: Symbol.for('qv-internal:forms:elements'),
  options: Symbol.for('qv-internal:forms:options'),
  constructing: Symbol.for('qv-internal:forms:constructing'),
  firing: Symbol.for('qv-internal:forms:firing'),
  defaultOverride: Symbol.for('qv-internal:forms:defaultOverride'),
  preActivation: Symbol.for('qv-internal:forms:preActivation'),
  htmlFor: Symbol.for('qv-internal:forms:htmlFor'),
  list: Symbol.for('qv-internal:forms:list'),
});

const isHTML = (el, name) => el !== null && el[s.nodeType] === 1 &&
    el[s.namespace] === HTML_NS && (name === undefined || el[s.localName] === name);

const listedNames = new Set(['button', 'fieldset', 'input', 'object', 'output', 'select', 'textarea']);
const submittableNames = new Set(['button', 'input', 'select', 'textarea', 'object']);
const labelableNames = new Set(['button', 'input', 'meter', 'output', 'progress', 'select', 'textarea']);
const isListed = (el) => el[s.namespace] === HTML_NS && listedNames.has(el[s.localName]);
const isSubmittable = (el) => el[s.namespace] === HTML_NS && submittableNames.has(el[s.localName]);
const isLabelable = (el) => el[s.namespace] === HTML_NS && labelableNames.has(el[s.localName]) &&
    !(el[s.localName] === 'input' && inputType(el) === 'hidden');

const inputTypes = new Set(['hidden', 'text', 'search', 'tel', 'url', 'email', 'password',
  'date', 'month', 'week', 'time', 'datetime-local', 'number', 'range', 'color', 'checkbox',
  'radio', 'file', 'submit', 'image', 'reset', 'button']);
function inputType(el) {
  const t = getAttr(el, 'type');
  if (t === null) return 'text';
  const lower = qv.asciiLower(t);
  return inputTypes.has(lower) ? lower : 'text';
}

function rootOf(node) {
  while (node[s.parent] !== null) node = node[s.parent];
  return node;
}

// Each element of root's subtree (root excluded), in tree order.
function* descendants(root) {
  for (let n = qv.tree.following(root, root); n !== null; n = qv.tree.following(n, root)) {
    if (n[s.nodeType] === 1) yield n;
  }
}

function elementById(root, id) {
  if (id === '') return null;
  if (root[s.nodeType] === 9 || root[s.connected]) {
    const doc = root[s.nodeType] === 9 ? root : root[s.ownerDocument];
    if (rootOf(root) === doc) return qv.idMapGet(doc, id);
  }
  for (const el of descendants(root)) if (getAttr(el, 'id') === id) return el;
  return null;
}

// The form owner: the form the `form` attribute names (in the same tree),
// else the nearest form ancestor.
function formOwner(el) {
  if (!isListed(el)) return null;
  const id = getAttr(el, 'form');
  if (id !== null) {
    const form = elementById(rootOf(el), id);
    return isHTML(form, 'form') ? form : null;
  }
  for (let p = el[s.parent]; p !== null; p = p[s.parent]) {
    if (isHTML(p, 'form')) return p;
  }
  return null;
}

function isDisabled(el) {
  if (el[s.namespace] !== HTML_NS) return false;
  const name = el[s.localName];
  if (name === 'option') {
    if (getAttr(el, 'disabled') !== null) return true;
    const p = el[s.parent];
    return isHTML(p, 'optgroup') && getAttr(p, 'disabled') !== null;
  }
  if (name === 'optgroup') return getAttr(el, 'disabled') !== null;
  if (!['button', 'input', 'select', 'textarea', 'fieldset'].includes(name)) return false;
  if (getAttr(el, 'disabled') !== null) return true;
  // Inside a disabled fieldset, but not inside its first legend.
  let child = el;
  for (let p = el[s.parent]; p !== null; child = p, p = p[s.parent]) {
    if (isHTML(p, 'fieldset') && getAttr(p, 'disabled') !== null) {
      let legend = p[s.firstChild];
      while (legend !== null && !isHTML(legend, 'legend')) legend = legend[s.next];
      if (child !== legend) return true;
    }
  }
  return false;
}

function hasDatalistAncestor(el) {
  for (let p = el[s.parent]; p !== null; p = p[s.parent]) if (isHTML(p, 'datalist')) return true;
  return false;
}

// The labels of a control: every label whose control it is, in tree order.
function labelsOf(el) {
  if (!isLabelable(el)) return null;
  let list = el[f.labels];
  if (list === undefined) {
    list = qv.liveNodeList(el, () => true);
    list[s.list] = (control) => {
      const out = [];
      for (const n of descendants(rootOf(control))) {
        if (isHTML(n, 'label') && labelControl(n) === control) out.push(n);
      }
      return out;
    };
    el[f.labels] = list;
  }
  return list;
}

function labelControl(label) {
  const id = getAttr(label, 'for');
  if (id !== null) {
    const el = elementById(rootOf(label), id);
    return el !== null && isLabelable(el) ? el : null;
  }
  for (const n of descendants(label)) if (isLabelable(n)) return n;
  return null;
}

// --- Constraint validation.

const flags = ['valueMissing', 'typeMismatch', 'patternMismatch', 'tooLong', 'tooShort',
  'rangeUnderflow', 'rangeOverflow', 'stepMismatch', 'badInput', 'customError'];

class ValidityState {
  constructor() { throw new TypeError('Illegal constructor'); }
  get valid() {
    const state = checkState(this[s.element]);
    return flags.every((name) => !state[name]);
  }
}
for (const name of flags) {
  Object.defineProperty(ValidityState.prototype, name, {
    get() { return checkState(this[s.element])[name]; },
    enumerable: true,
    configurable: true,
  });
}
qv.webidl(ValidityState);
qv.expose('ValidityState', ValidityState);

// Every flag of `el`: its interface's checks (qv.forms.validityChecks by
// local name) and the custom error.
function checkState(el) {
  const state = {};
  for (const name of flags) state[name] = false;
  if (willValidate(el)) {
    const check = validityChecks[el[s.localName]];
    if (check !== undefined) check(el, state);
  }
  state.customError = (el[f.customError] ?? '') !== '';
  return state;
}
const validityChecks = Object.create(null);

// Barred from constraint validation: disabled, read-only inputs, buttons
// that do not submit, hidden inputs, inside a datalist; output, fieldset
// and object never validate.
function willValidate(el) {
  const name = el[s.localName];
  if (name === 'output' || name === 'fieldset' || name === 'object') return false;
  if (isDisabled(el) || hasDatalistAncestor(el)) return false;
  if (name === 'input') {
    const type = inputType(el);
    if (['hidden', 'reset', 'button'].includes(type)) return false;
    if (getAttr(el, 'readonly') !== null && readonlyApplies.has(type)) return false;
  }
  if (name === 'button') {
    const type = buttonType(el);
    if (type !== 'submit') return false;
  }
  if (name === 'textarea' && getAttr(el, 'readonly') !== null) return false;
  return true;
}
const readonlyApplies = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'date',
  'month', 'week', 'time', 'datetime-local', 'number']);

function buttonType(el) {
  const t = qv.asciiLower(getAttr(el, 'type') ?? '');
  return t === 'reset' || t === 'button' ? t : 'submit';
}

const messages = {
  valueMissing: 'Please fill out this field.',
  typeMismatch: 'Please enter a valid value.',
  patternMismatch: 'Please match the requested format.',
  tooLong: 'Please shorten this text.',
  tooShort: 'Please lengthen this text.',
  rangeUnderflow: 'Value must be greater than or equal to the minimum.',
  rangeOverflow: 'Value must be less than or equal to the maximum.',
  stepMismatch: 'Please enter a valid value.',
  badInput: 'Please enter a valid value.',
};

function validationMessage(el) {
  if (!willValidate(el)) return '';
  const custom = el[f.customError] ?? '';
  if (custom !== '') return custom;
  const state = checkState(el);
  for (const name of flags) {
    if (!state[name]) continue;
    if (name === 'valueMissing' && el[s.localName] === 'input') {
      const type = inputType(el);
      if (type === 'checkbox') return 'Please check this box if you want to proceed.';
      if (type === 'radio') return 'Please select one of these options.';
      if (type === 'file') return 'Please select a file.';
    }
    if (name === 'valueMissing' && el[s.localName] === 'select') return 'Please select an item in the list.';
    if (name === 'typeMismatch' && el[s.localName] === 'input') {
      const type = inputType(el);
      if (type === 'email') return 'Please enter an email address.';
      if (type === 'url') return 'Please enter a URL.';
    }
    return messages[name];
  }
  return '';
}

function isValid(el) {
  if (!willValidate(el)) return true;
  const state = checkState(el);
  return flags.every((name) => !state[name]);
}

// checkValidity: false (after an "invalid" event) when the control is a
// candidate and fails a constraint.
function checkValidity(el) {
  if (isValid(el)) return true;
  qv.fireEvent(el, 'invalid', {cancelable: true});
  return false;
}

// The constraint validation members, for each interface that has them.
const validationMembers = {
  get willValidate() { return willValidate(this); },
  get validity() {
    let v = this[f.validity];
    if (v === undefined) {
      v = Object.create(ValidityState.prototype);
      v[s.element] = this;
      this[f.validity] = v;
    }
    return v;
  },
  get validationMessage() { return validationMessage(this); },
  checkValidity() { return checkValidity(this); },
  reportValidity() {
    // No validation bubble to show: the "invalid" event is the report.
    return checkValidity(this);
  },
  setCustomValidity(error) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to execute 'setCustomValidity': 1 argument required, but only 0 present.");
    }
    this[f.customError] = String(error);
  },
};
function addValidation(Class, only = null) {
  for (const key of Object.keys(validationMembers)) {
    if (only !== null && !only.includes(key)) continue;
    const desc = Object.getOwnPropertyDescriptor(validationMembers, key);
    desc.enumerable = true;
    desc.configurable = true;
    Object.defineProperty(Class.prototype, key, desc);
  }
}

// `form` and `labels` for the interfaces that have them.
function addOwnerMembers(Class, {labels = true} = {}) {
  Object.defineProperty(Class.prototype, 'form', {
    get() { return formOwner(this); }, enumerable: true, configurable: true,
  });
  if (labels) {
    Object.defineProperty(Class.prototype, 'labels', {
      get() { return labelsOf(this); }, enumerable: true, configurable: true,
    });
  }
}

// Events the controls fire at themselves ("input" of an activation is a
// plain Event: no text was edited).
function fireInputEvent(el) {
  qv.fireEvent(el, 'input', {bubbles: true, composed: true});
}
function fireChangeEvent(el) {
  qv.fireEvent(el, 'change', {bubbles: true});
}

// maxLength / minLength: -1 when missing or negative; a negative value
// set throws.
function limitLengthSetters(Class) {
  for (const [prop, attr] of [['maxLength', 'maxlength'], ['minLength', 'minlength']]) {
    Object.defineProperty(Class.prototype, prop, {
      get() {
        const n = qv.parseInteger(getAttr(this, attr) ?? '');
        return n === null || n < 0 ? -1 : n;
      },
      set(v) {
        const n = Number.isFinite(Number(v)) ? Math.trunc(Number(v)) | 0 : 0;
        if (n < 0) {
          throw new qv.DOMException(`The value provided (${n}) is not positive or 0.`, 'IndexSizeError');
        }
        qv.setAttr(this, attr, String(n));
      },
      enumerable: true, configurable: true,
    });
  }
}

qv.forms = {
  f, inputTypes, limitLengthSetters, isHTML, isListed, isSubmittable, isLabelable, inputType, buttonType, rootOf, descendants,
  elementById, formOwner, isDisabled, hasDatalistAncestor, labelsOf, labelControl,
  validityChecks, willValidate, isValid, checkValidity, addValidation, addOwnerMembers,
  fireInputEvent, fireChangeEvent, readonlyApplies,
};
