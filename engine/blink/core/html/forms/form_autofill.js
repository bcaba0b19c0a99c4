'use strict';
// Form autocomplete: what the user submits in text fields goes to the
// embedder's database (qv.native.autofillFormSubmitted); what they type
// asks it for earlier values (autofillQuery), and a value the user accepts
// comes back through qv.hooks.autofillFill. Password fields and fields or
// forms with autocomplete="off" take no part.
const s = qv.s;
const native = qv.native;
const {f, isHTML, inputType, formOwner, isDisabled, fireInputEvent,
       fireChangeEvent} = qv.forms;
const getAttr = qv.getAttr;

const textTypes = new Set(['text', 'search', 'email', 'tel', 'url', 'number']);
const kMaxLength = 1024;

function fieldName(el) {
  return getAttr(el, 'name') || getAttr(el, 'id') || '';
}

function autocompleteOff(el) {
  const own = getAttr(el, 'autocomplete');
  if (own !== null) return qv.asciiLower(own.trim()) === 'off';
  const form = formOwner(el);
  const inherited = form === null ? null : getAttr(form, 'autocomplete');
  return inherited !== null && qv.asciiLower(inherited.trim()) === 'off';
}

function takesPart(el) {
  return isHTML(el, 'input') && textTypes.has(inputType(el)) &&
      fieldName(el) !== '' && !autocompleteOff(el);
}

// The form's fields that are remembered, as a flat name, value list.
function submittedFields(form) {
  const flat = [];
  for (const el of form.elements) {
    if (!takesPart(el) || isDisabled(el)) continue;
    const value = el.value;
    if (value === '' || value.length > kMaxLength) continue;
    flat.push(fieldName(el), value);
  }
  return flat;
}

qv.forms.autofillSubmitted = (form) => {
  if (getAttr(form, 'autocomplete') !== null &&
      qv.asciiLower(getAttr(form, 'autocomplete').trim()) === 'off') {
    return;
  }
  const flat = submittedFields(form);
  if (flat.length) native.autofillFormSubmitted(flat);
};

// Query id to the field that asked (only the newest answers).
let pending = {id: 0, field: null};
// While a picked value goes in, its own input event asks nothing.
let filling = false;

function query(el) {
  const typed = el.value;
  if (typed.length > kMaxLength) return;
  const r = el.getBoundingClientRect?.() ?? {x: 0, y: 0, width: 0, height: 0};
  const id = native.autofillQuery(fieldName(el), typed, Math.round(r.x),
                                  Math.round(r.y), Math.round(r.width),
                                  Math.round(r.height));
  pending = {id, field: id ? new WeakRef(el) : null};
}

// Only the user's own typing asks (an event the page made up does not).
qv.global.addEventListener('input', (event) => {
  if (!event.isTrusted || filling) return;
  const el = event.target;
  if (el !== null && typeof el === 'object' && takesPart(el)) query(el);
}, true);

qv.global.addEventListener('focusout', (event) => {
  const field = pending.field?.deref();
  if (field !== undefined && event.target === field) {
    pending = {id: 0, field: null};
    native.autofillEndEditing();
  }
}, true);

qv.hooks.autofillFill = (id, value) => {
  if (id !== pending.id) return false;
  const el = pending.field?.deref();
  pending = {id: 0, field: null};
  if (el === undefined || !el[s.connected] || !takesPart(el) ||
      isDisabled(el) || getAttr(el, 'readonly') !== null) {
    return false;
  }
  el.value = String(value);
  filling = true;
  try {
    fireInputEvent(el);
  } finally {
    filling = false;
  }
  fireChangeEvent(el);
  return true;
};
