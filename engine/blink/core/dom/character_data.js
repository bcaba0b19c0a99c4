'use strict';
// CharacterData and its kinds: Text, CDATASection, Comment,
// ProcessingInstruction. Offsets count UTF-16 code units.
const s = qv.s;
const cons = qv.construction;
const mutation = qv.mutation;

function indexError(offset, length) {
  return new qv.DOMException(`The offset ${offset} is larger than the data's length (${length}).`,
                             'IndexSizeError');
}

function replaceData(node, offset, count, data) {
  const old = node[s.data];
  const length = old.length;
  offset = offset >>> 0;
  count = count >>> 0;
  if (offset > length) throw indexError(offset, length);
  if (offset + count > length) count = length - offset;
  if (mutation.active) {
    mutation.characterData(node, old);
    mutation.replaceData(node, offset, count, data);
  }
  if (count === 0 && data === '') return;
  node[s.data] = offset === 0 && count === length ? data
      : old.slice(0, offset) + data + old.slice(offset + count);
  const parent = node[s.parent];
  if (parent !== null && parent[s.childrenChanged] !== undefined) parent[s.childrenChanged]();
}
qv.replaceData = replaceData;

class CharacterData extends qv.Node {
  constructor() {
    super();
    this[s.data] = '';
  }
  get data() { return this[s.data]; }
  set data(value) {
    replaceData(this, 0, this[s.data].length, value === null ? '' : String(value));
  }
  get length() { return this[s.data].length; }
  substringData(offset, count) {
    offset = offset >>> 0;
    count = count >>> 0;
    const data = this[s.data];
    if (offset > data.length) throw indexError(offset, data.length);
    return data.substr(offset, count);
  }
  appendData(data) { replaceData(this, this[s.data].length, 0, String(data)); }
  insertData(offset, data) { replaceData(this, offset, 0, String(data)); }
  deleteData(offset, count) { replaceData(this, offset, count, ''); }
  replaceData(offset, count, data) { replaceData(this, offset, count, String(data)); }
}
qv.mixins.apply(CharacterData, qv.mixins.ChildNode);
qv.mixins.apply(CharacterData, qv.mixins.NonDocumentTypeChildNode);

class Text extends CharacterData {
  constructor(data = '') {
    super();
    this[s.data] = String(data);
  }
  splitText(offset) {
    offset = offset >>> 0;
    const data = this[s.data];
    const length = data.length;
    if (offset > length) throw indexError(offset, length);
    const newData = data.slice(offset);
    const newNode = createCharacterData(Object.getPrototypeOf(this) === CDATASection.prototype ? CDATASection : Text,
                                        this[s.ownerDocument], newData);
    const parent = this[s.parent];
    if (parent !== null) {
      qv.tree.insert(newNode, parent, this[s.next]);
      if (mutation.active) mutation.splitText(this, newNode, offset);
    }
    replaceData(this, offset, length - offset, '');
    return newNode;
  }
  get wholeText() {
    let start = this;
    while (start[s.prev] !== null && (start[s.prev][s.nodeType] === 3 || start[s.prev][s.nodeType] === 4)) start = start[s.prev];
    let out = '';
    for (let n = start; n !== null && (n[s.nodeType] === 3 || n[s.nodeType] === 4); n = n[s.next]) out += n[s.data];
    return out;
  }
  get assignedSlot() { return null; }
}
Text.prototype[s.nodeType] = 3;

class CDATASection extends Text {}
CDATASection.prototype[s.nodeType] = 4;

class Comment extends CharacterData {
  constructor(data = '') {
    super();
    this[s.data] = String(data);
  }
}
Comment.prototype[s.nodeType] = 8;

class ProcessingInstruction extends CharacterData {
  constructor() {
    super();
    this[s.target] = '';
  }
  get target() { return this[s.target]; }
  get sheet() { return null; }
}
ProcessingInstruction.prototype[s.nodeType] = 7;

function createCharacterData(Class, doc, data) {
  cons.document = doc;
  const node = new Class();
  node[s.data] = data;
  return node;
}

function createText(doc, data) {
  cons.document = doc;
  const node = new Text();
  node[s.data] = data;
  return node;
}

qv.CharacterData = CharacterData;
qv.Text = Text;
qv.CDATASection = CDATASection;
qv.Comment = Comment;
qv.ProcessingInstruction = ProcessingInstruction;
qv.createText = createText;
qv.createCharacterData = createCharacterData;
for (const C of [CharacterData, Text, CDATASection, Comment, ProcessingInstruction]) {
  qv.webidl(C);
  qv.expose(C.name, C);
}
