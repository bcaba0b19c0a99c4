'use strict';
// Tables: HTMLTableElement, sections, rows, cells, captions and columns.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const {reflect, defineElement, HTMLElement} = qv;
const tree = qv.tree;

function isHTML(n, ...names) {
  return n !== null && n[s.nodeType] === 1 && n[s.namespace] === HTML_NS && names.includes(n[s.localName]);
}
function childOf(el, ...names) {
  for (let c = el[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, ...names)) return c;
  return null;
}
function create(el, name) {
  return qv.createElementInternal(el[s.ownerDocument], name, HTML_NS, null);
}
function indexError(index) {
  return new qv.DOMException(`The index provided (${index}) is outside the allowed range.`, 'IndexSizeError');
}

function tableRows(table) {
  const rows = [];
  const addRowsOf = (section) => {
    for (let c = section[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, 'tr')) rows.push(c);
  };
  for (let c = table[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, 'thead')) addRowsOf(c);
  for (let c = table[s.firstChild]; c !== null; c = c[s.next]) {
    if (isHTML(c, 'tr')) rows.push(c);
    else if (isHTML(c, 'tbody')) addRowsOf(c);
  }
  for (let c = table[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, 'tfoot')) addRowsOf(c);
  return rows;
}

function childCollection(el, ...names) {
  return qv.liveCollection(el, null, (root) => {
    const out = [];
    for (let c = root[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, ...names)) out.push(c);
    return out;
  });
}

function setSection(table, value, name, before) {
  if (value !== null && !isHTML(value, name)) {
    throw new qv.DOMException(`The provided element is not a <${name}>.`, 'HierarchyRequestError');
  }
  const old = childOf(table, name);
  if (old !== null) tree.remove(old);
  if (value !== null) {
    let ref = table[s.firstChild];
    while (ref !== null && !before(ref)) ref = ref[s.next];
    tree.preInsert(value, table, ref);
  }
}

class HTMLTableElement extends HTMLElement {
  get caption() { return childOf(this, 'caption'); }
  set caption(value) {
    const old = childOf(this, 'caption');
    if (old !== null) tree.remove(old);
    if (value !== null) tree.preInsert(value, this, this[s.firstChild]);
  }
  createCaption() {
    let c = childOf(this, 'caption');
    if (c === null) {
      c = create(this, 'caption');
      tree.preInsert(c, this, this[s.firstChild]);
    }
    return c;
  }
  deleteCaption() { const c = childOf(this, 'caption'); if (c !== null) tree.remove(c); }
  get tHead() { return childOf(this, 'thead'); }
  set tHead(value) {
    setSection(this, value, 'thead', (n) => n[s.nodeType] === 1 && !isHTML(n, 'caption', 'colgroup'));
  }
  createTHead() {
    let h = childOf(this, 'thead');
    if (h === null) {
      h = create(this, 'thead');
      this.tHead = h;
    }
    return h;
  }
  deleteTHead() { const h = childOf(this, 'thead'); if (h !== null) tree.remove(h); }
  get tFoot() { return childOf(this, 'tfoot'); }
  set tFoot(value) { setSection(this, value, 'tfoot', () => false); }
  createTFoot() {
    let f = childOf(this, 'tfoot');
    if (f === null) {
      f = create(this, 'tfoot');
      this.tFoot = f;
    }
    return f;
  }
  deleteTFoot() { const f = childOf(this, 'tfoot'); if (f !== null) tree.remove(f); }
  get tBodies() { return childCollection(this, 'tbody'); }
  createTBody() {
    const body = create(this, 'tbody');
    let last = null;
    for (let c = this[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, 'tbody')) last = c;
    tree.preInsert(body, this, last === null ? null : last[s.next]);
    return body;
  }
  get rows() { return qv.liveCollection(this, null, tableRows); }
  insertRow(index = -1) {
    index = index | 0;
    const rows = tableRows(this);
    if (index < -1 || index > rows.length) throw indexError(index);
    const row = create(this, 'tr');
    if (rows.length === 0) {
      let body = null;
      for (let c = this[s.firstChild]; c !== null; c = c[s.next]) if (isHTML(c, 'tbody')) body = c;
      if (body === null) {
        body = create(this, 'tbody');
        tree.preInsert(body, this, null);
      }
      tree.preInsert(row, body, null);
    } else if (index === -1 || index === rows.length) {
      const last = rows[rows.length - 1];
      tree.preInsert(row, last[s.parent], null);
    } else {
      const at = rows[index];
      tree.preInsert(row, at[s.parent], at);
    }
    return row;
  }
  deleteRow(index) {
    index = index | 0;
    const rows = tableRows(this);
    if (index === -1) {
      if (rows.length !== 0) tree.remove(rows[rows.length - 1]);
      return;
    }
    if (index < 0 || index >= rows.length) throw indexError(index);
    tree.remove(rows[index]);
  }
}
reflect(HTMLTableElement, {
  align: 'string', border: 'string', frame: 'string', rules: 'string', summary: 'string',
  width: 'string', bgColor: ['string', 'bgcolor'], cellPadding: ['string', 'cellpadding'],
  cellSpacing: ['string', 'cellspacing'],
});
defineElement('table', HTMLTableElement);

const cellAlign = {align: 'string', ch: ['string', 'char'], chOff: ['string', 'charoff'], vAlign: ['string', 'valign']};

class HTMLTableSectionElement extends HTMLElement {
  get rows() { return childCollection(this, 'tr'); }
  insertRow(index = -1) {
    index = index | 0;
    const rows = Array.from(this.rows);
    if (index < -1 || index > rows.length) throw indexError(index);
    const row = create(this, 'tr');
    tree.preInsert(row, this, index === -1 || index === rows.length ? null : rows[index]);
    return row;
  }
  deleteRow(index) {
    index = index | 0;
    const rows = Array.from(this.rows);
    if (index === -1) {
      if (rows.length !== 0) tree.remove(rows[rows.length - 1]);
      return;
    }
    if (index < 0 || index >= rows.length) throw indexError(index);
    tree.remove(rows[index]);
  }
}
reflect(HTMLTableSectionElement, cellAlign);
for (const name of ['thead', 'tbody', 'tfoot']) defineElement(name, HTMLTableSectionElement);

class HTMLTableRowElement extends HTMLElement {
  get rowIndex() {
    let table = this[s.parent];
    if (isHTML(table, 'thead', 'tbody', 'tfoot')) table = table[s.parent];
    if (!isHTML(table, 'table')) return -1;
    return tableRows(table).indexOf(this);
  }
  get sectionRowIndex() {
    const parent = this[s.parent];
    if (parent === null) return -1;
    return Array.from(childCollection(parent, 'tr')).indexOf(this);
  }
  get cells() { return childCollection(this, 'td', 'th'); }
  insertCell(index = -1) {
    index = index | 0;
    const cells = Array.from(this.cells);
    if (index < -1 || index > cells.length) throw indexError(index);
    const cell = create(this, 'td');
    tree.preInsert(cell, this, index === -1 || index === cells.length ? null : cells[index]);
    return cell;
  }
  deleteCell(index) {
    index = index | 0;
    const cells = Array.from(this.cells);
    if (index === -1) {
      if (cells.length !== 0) tree.remove(cells[cells.length - 1]);
      return;
    }
    if (index < 0 || index >= cells.length) throw indexError(index);
    tree.remove(cells[index]);
  }
}
reflect(HTMLTableRowElement, {...cellAlign, bgColor: ['string', 'bgcolor']});
defineElement('tr', HTMLTableRowElement);

function clampedSpan(attr, dflt, min, max) {
  return {
    get() {
      const n = qv.parseInteger(qv.getAttr(this, attr) ?? '');
      if (n === null) return dflt;
      return Math.min(Math.max(n, min), max);
    },
    set(v) { qv.setAttr(this, attr, String(Number(v) >>> 0)); },
    enumerable: true,
    configurable: true,
  };
}

class HTMLTableCellElement extends HTMLElement {
  get cellIndex() {
    const row = this[s.parent];
    if (!isHTML(row, 'tr')) return -1;
    return Array.from(childCollection(row, 'td', 'th')).indexOf(this);
  }
}
Object.defineProperty(HTMLTableCellElement.prototype, 'colSpan', clampedSpan('colspan', 1, 1, 1000));
Object.defineProperty(HTMLTableCellElement.prototype, 'rowSpan', clampedSpan('rowspan', 1, 0, 65534));
reflect(HTMLTableCellElement, {
  ...cellAlign, headers: 'string', abbr: 'string', axis: 'string', height: 'string',
  width: 'string', noWrap: ['bool', 'nowrap'], bgColor: ['string', 'bgcolor'],
  scope: ['enum', 'scope', {keywords: ['row', 'col', 'rowgroup', 'colgroup'], missing: '', invalid: ''}],
});
defineElement('td', HTMLTableCellElement);
defineElement('th', HTMLTableCellElement);

class HTMLTableCaptionElement extends HTMLElement {}
reflect(HTMLTableCaptionElement, {align: 'string'});
defineElement('caption', HTMLTableCaptionElement);

class HTMLTableColElement extends HTMLElement {}
Object.defineProperty(HTMLTableColElement.prototype, 'span', clampedSpan('span', 1, 1, 1000));
reflect(HTMLTableColElement, {...cellAlign, width: 'string'});
defineElement('col', HTMLTableColElement);
defineElement('colgroup', HTMLTableColElement);
