'use strict';
// HTMLTextAreaElement, HTMLButtonElement, HTMLLabelElement,
// HTMLFieldSetElement, HTMLLegendElement, HTMLOutputElement,
// HTMLProgressElement, HTMLMeterElement.
const s = qv.s;
const forms = qv.forms;
const {f, isHTML, formOwner, isDisabled} = forms;
const getAttr = qv.getAttr, setAttr = qv.setAttr;

// --- textarea: the raw value is the child text until the value is set.
const normalize = (v) => v.replace(/\r\n?/g, '\n');
function textareaValue(el) {
  return el[f.dirtyValue] === true ? el[f.value] : normalize(qv.childText(el));
}

class HTMLTextAreaElement extends qv.HTMLElement {
  get type() { return 'textarea'; }
  get value() { return textareaValue(this); }
  set value(v) {
    const old = textareaValue(this);
    this[f.value] = normalize(v === null ? '' : String(v));
    this[f.dirtyValue] = true;
    if (this[f.value] !== old) {
      const end = this[f.value].length;
      this[f.selStart] = end;
      this[f.selEnd] = end;
      this[f.selDir] = 'none';
    }
  }
  get defaultValue() { return qv.childText(this); }
  set defaultValue(v) { this.textContent = v; }
  get textLength() { return textareaValue(this).length; }
  select() {
    this[f.selStart] = 0;
    this[f.selEnd] = textareaValue(this).length;
    this[f.selDir] = 'none';
    qv.fireEvent(this, 'select', {bubbles: true});
  }
  get selectionStart() { return forms.clampSel(this, f.selStart); }
  set selectionStart(v) {
    const start = Number(v) >>> 0;
    this.setSelectionRange(start, Math.max(start, forms.clampSel(this, f.selEnd)), this[f.selDir]);
  }
  get selectionEnd() { return forms.clampSel(this, f.selEnd); }
  set selectionEnd(v) { this.setSelectionRange(forms.clampSel(this, f.selStart), Number(v) >>> 0, this[f.selDir]); }
  get selectionDirection() { return this[f.selDir] ?? 'none'; }
  set selectionDirection(v) {
    this.setSelectionRange(forms.clampSel(this, f.selStart), forms.clampSel(this, f.selEnd), String(v));
  }
  setSelectionRange(start, end, direction = undefined) {
    const len = textareaValue(this).length;
    end = Math.min(Number(end) >>> 0, len);
    start = Math.min(Number(start) >>> 0, end);
    this[f.selStart] = start;
    this[f.selEnd] = end;
    this[f.selDir] = direction === 'forward' || direction === 'backward' ? direction : 'none';
    qv.fireEvent(this, 'select', {bubbles: true});
  }
  setRangeText(replacement, start = undefined, end = undefined, selectMode = 'preserve') {
    forms.rangeText(this, String(replacement), start, end, selectMode, (v) => {
      this[f.value] = normalize(v);
      this[f.dirtyValue] = true;
    });
  }
  get cols() {
    const n = qv.parseInteger(getAttr(this, 'cols') ?? '');
    return n === null || n <= 0 ? 20 : n;
  }
  set cols(v) { setPositive(this, 'cols', v, 20); }
  get rows() {
    const n = qv.parseInteger(getAttr(this, 'rows') ?? '');
    return n === null || n <= 0 ? 2 : n;
  }
  set rows(v) { setPositive(this, 'rows', v, 2); }
  [s.cloneSteps](copy) {
    copy[f.value] = this[f.value];
    copy[f.dirtyValue] = this[f.dirtyValue];
  }
}
function setPositive(el, attr, v, dflt) {
  const n = Number(v) >>> 0;
  if (n === 0) throw new qv.DOMException(`The value provided is 0, which is an invalid ${attr} value.`, 'IndexSizeError');
  setAttr(el, attr, String(n > 2147483647 ? dflt : n));
}
qv.reflect(HTMLTextAreaElement, {
  autocomplete: 'string', dirName: ['string', 'dirname'], disabled: 'bool', name: 'string',
  placeholder: 'string', readOnly: ['bool', 'readonly'], required: 'bool', wrap: 'string',
});
forms.limitLengthSetters(HTMLTextAreaElement);
forms.addOwnerMembers(HTMLTextAreaElement);
forms.addValidation(HTMLTextAreaElement);
qv.defineElement('textarea', HTMLTextAreaElement);
forms.validityChecks.textarea = (el, state) => {
  if (getAttr(el, 'required') !== null && !isDisabled(el) && getAttr(el, 'readonly') === null) {
    state.valueMissing = textareaValue(el) === '';
  }
};
forms.resetTextArea = (el) => {
  el[f.dirtyValue] = false;
  el[f.value] = undefined;
};

// --- button
class HTMLButtonElement extends qv.HTMLElement {
  get type() { return forms.buttonType(this); }
  set type(v) { setAttr(this, 'type', String(v)); }
}
qv.reflect(HTMLButtonElement, {
  disabled: 'bool', formAction: ['url', 'formaction'], formEnctype: ['enum', 'formenctype', {
    keywords: ['application/x-www-form-urlencoded', 'multipart/form-data', 'text/plain'],
    missing: '', invalid: 'application/x-www-form-urlencoded'}],
  formMethod: ['enum', 'formmethod', {keywords: ['get', 'post', 'dialog'], missing: '', invalid: 'get'}],
  formNoValidate: ['bool', 'formnovalidate'], formTarget: ['string', 'formtarget'],
  name: 'string', value: 'string', popoverTargetAction: ['string', 'popovertargetaction'],
});
forms.addOwnerMembers(HTMLButtonElement);
forms.addValidation(HTMLButtonElement);
qv.defineElement('button', HTMLButtonElement);
qv.activation.define(HTMLButtonElement, function(event) {
  if (isDisabled(this)) return;
  const form = formOwner(this);
  if (form === null) return;
  const type = forms.buttonType(this);
  if (type === 'submit') forms.submit(form, this, {});
  else if (type === 'reset') forms.reset(form);
});

// --- label: a click forwards to the labeled control.
class HTMLLabelElement extends qv.HTMLElement {
  get control() { return forms.labelControl(this); }
  get form() {
    const control = forms.labelControl(this);
    return control === null ? null : formOwner(control);
  }
}
qv.reflect(HTMLLabelElement, {htmlFor: ['string', 'for']});
qv.defineElement('label', HTMLLabelElement);
qv.activation.define(HTMLLabelElement, function(event) {
  const control = forms.labelControl(this);
  if (control === null) return;
  const target = event.target;
  // A click on the control itself (or inside it) is the control's.
  if (target !== null && qv.tree.isInclusiveAncestor(control, target)) return;
  if (typeof control.focus === 'function' && qv.activation.isFocusable?.(control)) qv.activation.focus(control);
  qv.HTMLElement.prototype.click.call(control);
});

// --- fieldset and legend
class HTMLFieldSetElement extends qv.HTMLElement {
  get type() { return 'fieldset'; }
  get elements() {
    return qv.liveCollection(this, (el) => forms.isListed(el));
  }
}
qv.reflect(HTMLFieldSetElement, {disabled: 'bool', name: 'string'});
forms.addOwnerMembers(HTMLFieldSetElement, {labels: false});
forms.addValidation(HTMLFieldSetElement);
qv.defineElement('fieldset', HTMLFieldSetElement);

class HTMLLegendElement extends qv.HTMLElement {
  get form() {
    const p = this[s.parent];
    return isHTML(p, 'fieldset') ? formOwner(p) : null;
  }
}
qv.reflect(HTMLLegendElement, {align: 'string'});
qv.defineElement('legend', HTMLLegendElement);

// --- output: its value is its text; the default value is the text until
// the value is set.
class HTMLOutputElement extends qv.HTMLElement {
  get type() { return 'output'; }
  get value() { return this.textContent; }
  set value(v) {
    this[f.defaultOverride] = this[f.defaultOverride] ?? this.textContent;
    this.textContent = v;
  }
  get defaultValue() { return this[f.defaultOverride] ?? this.textContent; }
  set defaultValue(v) {
    if (this[f.defaultOverride] === undefined || this[f.defaultOverride] === null) this.textContent = v;
    else this[f.defaultOverride] = String(v);
  }
  get htmlFor() {
    let list = this[f.htmlFor];
    if (list === undefined) {
      list = qv.newTokenList(this, 'for', null);
      this[f.htmlFor] = list;
    }
    return list;
  }
  set htmlFor(v) { setAttr(this, 'for', String(v)); }
}
qv.reflect(HTMLOutputElement, {name: 'string'});
forms.addOwnerMembers(HTMLOutputElement);
forms.addValidation(HTMLOutputElement);
qv.defineElement('output', HTMLOutputElement);
forms.resetOutput = (el) => {
  const dflt = el[f.defaultOverride];
  el[f.defaultOverride] = null;
  if (dflt !== undefined && dflt !== null) el.textContent = dflt;
  el[f.defaultOverride] = undefined;
};

// --- progress and meter
const parseNum = forms.inputValues.parseFloatingPoint;
const numAttr = (el, name) => parseNum(getAttr(el, name) ?? '');
function setNum(el, name, v) {
  const n = Number(v);
  if (!Number.isFinite(n)) {
    throw new TypeError(`Failed to set the '${name}' property: The provided double value is non-finite.`);
  }
  setAttr(el, name, String(n));
}

class HTMLProgressElement extends qv.HTMLElement {
  get max() {
    const n = numAttr(this, 'max');
    return n !== null && n > 0 ? n : 1;
  }
  set max(v) { if (Number(v) > 0) setNum(this, 'max', v); }
  get value() {
    const n = numAttr(this, 'value');
    if (n === null || n < 0) return 0;
    return Math.min(n, this.max);
  }
  set value(v) { setNum(this, 'value', v); }
  get position() {
    if (getAttr(this, 'value') === null) return -1;
    return this.value / this.max;
  }
  get labels() { return forms.labelsOf(this); }
}
qv.defineElement('progress', HTMLProgressElement);

class HTMLMeterElement extends qv.HTMLElement {
  get min() { return numAttr(this, 'min') ?? 0; }
  set min(v) { setNum(this, 'min', v); }
  get max() { return Math.max(numAttr(this, 'max') ?? 1, this.min); }
  set max(v) { setNum(this, 'max', v); }
  get value() {
    const n = numAttr(this, 'value') ?? 0;
    return Math.min(Math.max(n, this.min), this.max);
  }
  set value(v) { setNum(this, 'value', v); }
  get low() {
    const n = numAttr(this, 'low') ?? this.min;
    return Math.min(Math.max(n, this.min), this.max);
  }
  set low(v) { setNum(this, 'low', v); }
  get high() {
    const n = numAttr(this, 'high') ?? this.max;
    return Math.max(Math.min(Math.max(n, this.min), this.max), this.low);
  }
  set high(v) { setNum(this, 'high', v); }
  get optimum() {
    const n = numAttr(this, 'optimum') ?? (this.min + this.max) / 2;
    return Math.min(Math.max(n, this.min), this.max);
  }
  set optimum(v) { setNum(this, 'optimum', v); }
  get labels() { return forms.labelsOf(this); }
}
qv.defineElement('meter', HTMLMeterElement);
