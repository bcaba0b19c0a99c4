'use strict';
// HTMLSelectElement with HTMLOptionsCollection, HTMLOptionElement (and the
// Option constructor), HTMLOptGroupElement, HTMLDataListElement.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const forms = qv.forms;
const {f, isHTML, isDisabled} = forms;
const getAttr = qv.getAttr, setAttr = qv.setAttr;

// The list of options: option children and the options of optgroup
// children, in tree order.
function listOfOptions(select) {
  const out = [];
  for (let c = select[s.firstChild]; c !== null; c = c[s.next]) {
    if (isHTML(c, 'option')) out.push(c);
    else if (isHTML(c, 'optgroup')) {
      for (let g = c[s.firstChild]; g !== null; g = g[s.next]) if (isHTML(g, 'option')) out.push(g);
    }
  }
  return out;
}

function ownSelectedness(option) {
  const v = option[f.selected];
  return v === undefined ? getAttr(option, 'selected') !== null : v;
}

function selectOf(option) {
  let p = option[s.parent];
  if (isHTML(p, 'optgroup')) p = p[s.parent];
  return isHTML(p, 'select') ? p : null;
}

function displaySize(select) {
  const n = qv.parseInteger(getAttr(select, 'size') ?? '');
  if (n !== null && n > 0) return n;
  return getAttr(select, 'multiple') !== null ? 4 : 1;
}
const isSingle = (select) => getAttr(select, 'multiple') === null;

// The option a single select shows as selected: the last one whose
// selectedness is set, else (display size 1) the first enabled one.
function singleSelected(select, options = listOfOptions(select)) {
  let chosen = null;
  for (const o of options) if (ownSelectedness(o)) chosen = o;
  // Script that selected nothing (value or selectedIndex) keeps nothing
  // until the options change.
  if (chosen !== null || displaySize(select) !== 1 || select[f.dirtyValue] === true) return chosen;
  for (const o of options) if (!isDisabled(o)) return o;
  return null;
}

function selectedness(option) {
  const select = selectOf(option);
  if (select === null || !isSingle(select)) return ownSelectedness(option);
  return singleSelected(select) === option;
}

function setSelected(option, value, dirty = true) {
  const select = selectOf(option);
  if (value && select !== null && isSingle(select)) {
    for (const o of listOfOptions(select)) if (o !== option) o[f.selected] = false;
  }
  option[f.selected] = value;
  if (dirty) option[f.dirtySelected] = true;
  if (value && select !== null) select[f.dirtyValue] = false;
}

function selectedOptions(select) {
  const options = listOfOptions(select);
  if (isSingle(select)) {
    const one = singleSelected(select, options);
    return one === null ? [] : [one];
  }
  return options.filter(ownSelectedness);
}

function selectedIndex(select) {
  const options = listOfOptions(select);
  const chosen = isSingle(select) ? singleSelected(select, options) : options.find(ownSelectedness);
  return chosen === undefined || chosen === null ? -1 : options.indexOf(chosen);
}
function setSelectedIndex(select, index) {
  const options = listOfOptions(select);
  for (const o of options) {
    o[f.selected] = false;
    o[f.dirtySelected] = true;
  }
  const o = options[index];
  if (o !== undefined) setSelected(o, true);
  else select[f.dirtyValue] = true;
}

function optionValue(option) {
  const v = getAttr(option, 'value');
  return v !== null ? v : optionText(option);
}
function optionText(option) {
  // Descendant text, script contents left out, white space collapsed.
  let text = '';
  for (let n = option[s.firstChild]; n !== null;) {
    if (n[s.nodeType] === 3 || n[s.nodeType] === 4) text += n[s.data];
    if (n[s.nodeType] === 1 && (n[s.localName] === 'script')) {
      n = qv.tree.followingSkip(n, option);
      continue;
    }
    n = qv.tree.following(n, option);
  }
  return text.replace(/[\t\n\f\r ]+/g, ' ').replace(/^ | $/g, '');
}

// HTMLOptionsCollection: a live collection of select's options with add,
// remove, length and selectedIndex.
class HTMLOptionsCollection extends qv.HTMLCollection {
  get length() { return qv.collectionMembers(this).length; }
  set length(v) {
    const select = this[s.root];
    const n = Number(v) >>> 0;
    const options = listOfOptions(select);
    if (n > options.length) {
      if (n > 100000) return;
      const doc = select[s.ownerDocument];
      for (let i = options.length; i < n; i++) {
        qv.tree.insert(qv.createElementInternal(doc, 'option', HTML_NS, null), select, null);
      }
    } else {
      for (let i = options.length - 1; i >= n; i--) qv.tree.remove(options[i]);
    }
  }
  get selectedIndex() { return selectedIndex(this[s.root]); }
  set selectedIndex(v) { setSelectedIndex(this[s.root], Number(v) | 0); }
  add(element, before = null) { addOption(this[s.root], element, before); }
  remove(index) {
    const o = listOfOptions(this[s.root])[Number(index) | 0];
    if (o !== undefined) qv.tree.remove(o);
  }
}
qv.webidl(HTMLOptionsCollection);
qv.expose('HTMLOptionsCollection', HTMLOptionsCollection);

function addOption(select, element, before) {
  if (!isHTML(element, 'option') && !isHTML(element, 'optgroup')) {
    throw new TypeError("Failed to execute 'add' on 'HTMLSelectElement': The provided value is not of type '(HTMLOptionElement or HTMLOptGroupElement)'.");
  }
  if (element === before || (before !== null && typeof before === 'object' && qv.tree.isInclusiveAncestor(element, select))) {
    throw new qv.DOMException('The new child element contains the parent.', 'HierarchyRequestError');
  }
  let reference = null;
  if (typeof before === 'number' || (before !== null && typeof before !== 'object')) {
    reference = listOfOptions(select)[Number(before) | 0] ?? null;
  } else if (before !== null) {
    if (!qv.tree.isInclusiveAncestor(select, before)) {
      throw new qv.DOMException('The node before which the new node is to be inserted is not a child of this node.', 'NotFoundError');
    }
    reference = before;
  }
  const parent = reference === null ? select : reference[s.parent];
  qv.tree.preInsert(element, parent, reference);
}

function optionsOf(select) {
  let coll = select[f.options];
  if (coll === undefined) {
    coll = qv.liveCollection(select, null, listOfOptions);
    Object.setPrototypeOf(coll, HTMLOptionsCollection.prototype);
    select[f.options] = coll;
  }
  return coll;
}

class HTMLSelectElement extends qv.HTMLElement {
  get type() { return isSingle(this) ? 'select-one' : 'select-multiple'; }
  get options() { return optionsOf(this); }
  get length() { return listOfOptions(this).length; }
  set length(v) { optionsOf(this).length = v; }
  item(index) { return listOfOptions(this)[index >>> 0] ?? null; }
  namedItem(name) { return optionsOf(this).namedItem(name); }
  add(element, before = null) { addOption(this, element, before); }
  remove(index = undefined) {
    if (arguments.length === 0) {
      qv.Element.prototype.remove.call(this);
      return;
    }
    optionsOf(this).remove(index);
  }
  get selectedOptions() {
    return qv.liveCollection(this, null, selectedOptions);
  }
  get selectedIndex() { return selectedIndex(this); }
  set selectedIndex(v) { setSelectedIndex(this, Number(v) | 0); }
  get value() {
    const i = selectedIndex(this);
    return i < 0 ? '' : optionValue(listOfOptions(this)[i]);
  }
  set value(v) {
    v = String(v);
    let done = false;
    for (const o of listOfOptions(this)) {
      const match = !done && optionValue(o) === v;
      o[f.selected] = match;
      o[f.dirtySelected] = true;
      done = done || match;
    }
    this[f.dirtyValue] = !done;
  }
  [s.childrenChanged]() { this[f.dirtyValue] = false; }
  showPicker() {}
}
qv.reflect(HTMLSelectElement, {
  autocomplete: 'string', disabled: 'bool', multiple: 'bool', name: 'string',
  required: 'bool', size: ['ulong', 'size', 0],
});
forms.addOwnerMembers(HTMLSelectElement);
forms.addValidation(HTMLSelectElement);
qv.defineElement('select', HTMLSelectElement);
// Indexed access on the select itself (select[0]): a proxy between
// HTMLSelectElement.prototype and HTMLElement.prototype.
{
  const base = Object.getPrototypeOf(HTMLSelectElement.prototype);
  const indexed = new Proxy(base, {
    get(target, key, receiver) {
      if (typeof key === 'string' && key !== '' && key.charCodeAt(0) >= 48 &&
          key.charCodeAt(0) <= 57 && isHTML(receiver, 'select')) {
        const n = +key;
        if (String(n >>> 0) === key) return listOfOptions(receiver)[n];
      }
      return Reflect.get(target, key, receiver);
    },
  });
  Object.setPrototypeOf(HTMLSelectElement.prototype, indexed);
}
forms.validityChecks.select = (el, state) => {
  if (getAttr(el, 'required') === null) return;
  const selected = selectedOptions(el);
  // The placeholder label option (first, empty value, single select of
  // display size 1) does not count.
  const options = listOfOptions(el);
  const placeholder = isSingle(el) && displaySize(el) === 1 && options.length > 0 &&
      options[0][s.parent] === el && optionValue(options[0]) === '' ? options[0] : null;
  state.valueMissing = selected.every((o) => o === placeholder);
};

class HTMLOptionElement extends qv.HTMLElement {
  get selected() { return selectedness(this); }
  set selected(v) { setSelected(this, Boolean(v)); }
  get defaultSelected() { return getAttr(this, 'selected') !== null; }
  set defaultSelected(v) { if (v) setAttr(this, 'selected', ''); else qv.removeAttr(this, 'selected'); }
  get value() { return optionValue(this); }
  set value(v) { setAttr(this, 'value', String(v)); }
  get text() { return optionText(this); }
  set text(v) { this.textContent = v; }
  get label() {
    const v = getAttr(this, 'label');
    return v !== null && v !== '' ? v : optionText(this);
  }
  set label(v) { setAttr(this, 'label', String(v)); }
  get index() {
    const select = selectOf(this);
    if (select === null) return 0;
    return listOfOptions(select).indexOf(this);
  }
  get form() {
    const select = selectOf(this);
    return select === null ? null : forms.formOwner(select);
  }
  [s.attributeChanged](localName, old, value) {
    if (localName === 'selected' && this[f.dirtySelected] !== true) {
      setSelected(this, value !== null, false);
    }
  }
  [s.cloneSteps](copy) {
    copy[f.selected] = this[f.selected];
    copy[f.dirtySelected] = this[f.dirtySelected];
  }
}
qv.reflect(HTMLOptionElement, {disabled: 'bool'});
qv.defineElement('option', HTMLOptionElement);

// Option(text, value, defaultSelected, selected): the legacy factory.
function Option(text = undefined, value = undefined, defaultSelected = false, selected = false) {
  if (new.target === undefined) {
    throw new TypeError("Failed to construct 'Option': Please use the 'new' operator, this DOM object constructor cannot be called as a function.");
  }
  const doc = qv.document;
  const option = qv.createElementInternal(doc, 'option', HTML_NS, null);
  if (text !== undefined && String(text) !== '') qv.tree.insert(qv.createText(doc, String(text)), option, null);
  if (value !== undefined) setAttr(option, 'value', String(value));
  if (defaultSelected) setAttr(option, 'selected', '');
  option[f.selected] = Boolean(selected);
  return option;
}
Option.prototype = HTMLOptionElement.prototype;
qv.expose('Option', Option);

class HTMLOptGroupElement extends qv.HTMLElement {}
qv.reflect(HTMLOptGroupElement, {disabled: 'bool', label: 'string'});
qv.defineElement('optgroup', HTMLOptGroupElement);

class HTMLDataListElement extends qv.HTMLElement {
  get options() {
    return qv.liveCollection(this, (el) => isHTML(el, 'option'));
  }
}
qv.defineElement('datalist', HTMLDataListElement);

forms.resetSelect = (select) => {
  select[f.dirtyValue] = false;
  for (const o of listOfOptions(select)) {
    o[f.dirtySelected] = false;
    o[f.selected] = getAttr(o, 'selected') !== null;
  }
};
forms.select = {listOfOptions, selectedOptions, selectedness, optionValue};
