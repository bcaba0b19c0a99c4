'use strict';
// A non-validating XML 1.0 parser with namespaces, for DOMParser's XML types,
// innerHTML in XML documents and XMLHttpRequest's responseXML
// (qv.parseXMLDocument). Iterative: any depth parses. A document that is not
// well-formed becomes a document whose root is a <parsererror> element, as
// browsers answer.
const s = qv.s;
const tree = qv.tree;
const XML_NS = qv.XML_NS, XMLNS_NS = qv.XMLNS_NS;
const PARSERERROR_NS = 'http://www.mozilla.org/newlayout/xml/parsererror.xml';

class XMLSyntaxError extends Error {}

const predefined = {lt: '<', gt: '>', amp: '&', quot: '"', apos: "'"};
const nameRe = /[^\s/>=<"'!?]+/y;
const spaceRe = /[\t\n\r ]*/y;

function decodeEntities(text, where) {
  if (text.indexOf('&') < 0) return text;
  return text.replace(/&([^;&\s]*);?/g, (m, name) => {
    if (!m.endsWith(';')) throw new XMLSyntaxError(`Unterminated entity reference in ${where}.`);
    if (name[0] === '#') {
      const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      if (!Number.isFinite(code) || code < 1 || code > 0x10FFFF ||
          !/^#(x[0-9a-fA-F]+|[0-9]+)$/.test(name)) {
        throw new XMLSyntaxError(`Bad character reference &${name}; in ${where}.`);
      }
      return String.fromCodePoint(code);
    }
    const v = predefined[name];
    if (v === undefined) throw new XMLSyntaxError(`Undefined entity &${name}; in ${where}.`);
    return v;
  });
}

class Parser {
  constructor(text) {
    this.text = text;
    this.i = 0;
  }
  fail(message) {
    const before = this.text.slice(0, this.i);
    const line = before.split('\n').length;
    const column = this.i - before.lastIndexOf('\n');
    throw new XMLSyntaxError(`error on line ${line} at column ${column}: ${message}`);
  }
  skipSpace() {
    spaceRe.lastIndex = this.i;
    spaceRe.exec(this.text);
    this.i = spaceRe.lastIndex;
  }
  name() {
    nameRe.lastIndex = this.i;
    const m = nameRe.exec(this.text);
    if (m === null) this.fail('Name expected.');
    this.i = nameRe.lastIndex;
    return m[0];
  }
  until(end, what) {
    const j = this.text.indexOf(end, this.i);
    if (j < 0) this.fail(`Unterminated ${what}.`);
    const out = this.text.slice(this.i, j);
    this.i = j + end.length;
    return out;
  }
  startsWith(prefix) {
    return this.text.startsWith(prefix, this.i);
  }
}

function resolvePrefix(scopes, prefix, parser) {
  if (prefix === 'xml') return XML_NS;
  if (prefix === 'xmlns') return XMLNS_NS;
  for (let i = scopes.length - 1; i >= 0; i--) {
    const scope = scopes[i];
    if (scope !== null && Object.prototype.hasOwnProperty.call(scope, prefix)) return scope[prefix];
  }
  if (prefix === '') return null;
  parser.fail(`Namespace prefix ${prefix} is not defined.`);
}

function splitName(qname, parser) {
  const colon = qname.indexOf(':');
  if (colon < 0) return ['', qname];
  const prefix = qname.slice(0, colon), local = qname.slice(colon + 1);
  if (prefix === '' || local === '' || local.includes(':')) parser.fail(`Bad qualified name ${qname}.`);
  return [prefix, local];
}

// Parses `text` into `root` (a document or fragment of `doc`). `scopes`
// holds the namespace declarations in force outside (fragments).
function parseInto(doc, root, text, scopes, isDocument) {
  const p = new Parser(text);
  const post = [];       // post-connection steps (scripts, frames) do not run
  const stack = [];      // [element, qualifiedName]
  let parent = root;
  let sawRoot = false;
  const append = (node) => {
    if (parent === doc && node[s.nodeType] === 3) {
      if (/^[\t\n\r ]*$/.test(node[s.data])) return;
      p.fail('Extra content at the end of the document.');
    }
    qv.appendFast(node, parent, post);
    post.length = 0;
  };
  if (isDocument && p.startsWith('\uFEFF')) p.i++;
  if (isDocument && /^<\?xml[\t\n\r ]/.test(text.slice(p.i, p.i + 6))) {
    const decl = p.until('?>', 'XML declaration');
    if (!/^<\?xml[\t\n\r ]+version[\t\n\r ]*=/.test(decl)) p.fail('Malformed XML declaration.');
  }
  while (p.i < text.length) {
    const lt = text.indexOf('<', p.i);
    if (lt !== p.i) {
      const end = lt < 0 ? text.length : lt;
      const raw = text.slice(p.i, end);
      p.i = end;
      if (raw.includes(']]>')) p.fail("Sequence ']]>' not allowed in content.");
      if (parent === doc && !/^[\t\n\r ]*$/.test(raw)) {
        p.fail(sawRoot ? 'Extra content at the end of the document.' : 'Start tag expected.');
      }
      if (parent !== doc) append(qv.createText(doc, decodeEntities(raw, 'text')));
      continue;
    }
    if (p.startsWith('<!--')) {
      p.i += 4;
      const data = p.until('-->', 'comment');
      if (data.includes('--')) p.fail("Double hyphen within comment.");
      append(qv.createCharacterData(qv.Comment, doc, data));
    } else if (p.startsWith('<![CDATA[')) {
      if (parent === doc) p.fail('CDATA outside of the root element.');
      p.i += 9;
      append(qv.createCharacterData(qv.CDATASection, doc, p.until(']]>', 'CDATA section')));
    } else if (p.startsWith('<?')) {
      p.i += 2;
      const target = p.name();
      if (target.toLowerCase() === 'xml') p.fail('XML declaration allowed only at the start of the document.');
      const data = p.until('?>', 'processing instruction').replace(/^[\t\n\r ]+/, '');
      const pi = qv.createCharacterData(qv.ProcessingInstruction, doc, data);
      pi[s.target] = target;
      append(pi);
    } else if (p.startsWith('<!DOCTYPE')) {
      if (parent !== doc || sawRoot) p.fail('Misplaced DOCTYPE declaration.');
      p.i += 9;
      p.skipSpace();
      const name = p.name();
      p.skipSpace();
      let publicId = '', systemId = '';
      const quoted = () => {
        p.skipSpace();
        const q = text[p.i];
        if (q !== '"' && q !== "'") p.fail('Quoted identifier expected.');
        p.i++;
        return p.until(q, 'identifier');
      };
      if (p.startsWith('PUBLIC')) {
        p.i += 6;
        publicId = quoted();
        p.skipSpace();
        if (text[p.i] === '"' || text[p.i] === "'") systemId = quoted();
      } else if (p.startsWith('SYSTEM')) {
        p.i += 6;
        systemId = quoted();
      }
      p.skipSpace();
      if (text[p.i] === '[') {
        // The internal subset: skipped (its entities are not expanded).
        let depth = 0;
        for (; p.i < text.length; p.i++) {
          const c = text[p.i];
          if (c === '[') depth++;
          else if (c === ']' && --depth === 0) break;
          else if (c === '"' || c === "'") p.i = text.indexOf(c, p.i + 1);
          if (p.i < 0) p.fail('Unterminated internal subset.');
        }
        p.i++;
        p.skipSpace();
      }
      if (text[p.i] !== '>') p.fail('DOCTYPE improperly terminated.');
      p.i++;
      append(qv.createDocumentTypeNode(doc, name, publicId, systemId));
    } else if (p.startsWith('</')) {
      p.i += 2;
      const qname = p.name();
      p.skipSpace();
      if (text[p.i] !== '>') p.fail('Expected >.');
      p.i++;
      const top = stack.pop();
      if (top === undefined || top[1] !== qname) {
        p.fail(`Opening and ending tag mismatch: ${top === undefined ? '(none)' : top[1]} and ${qname}.`);
      }
      scopes.pop();
      parent = stack.length === 0 ? root : stack[stack.length - 1][0];
    } else {
      p.i++;
      if (parent === doc && sawRoot) p.fail('Extra content at the end of the document.');
      const qname = p.name();
      const attrs = [];
      const declared = {};
      let hasDecl = false;
      for (;;) {
        const before = p.i;
        p.skipSpace();
        const c = text[p.i];
        if (c === '>' || c === '/' || c === undefined) break;
        if (p.i === before) p.fail('Attributes must be separated by white space.');
        const an = p.name();
        p.skipSpace();
        if (text[p.i] !== '=') p.fail(`Specification mandates value for attribute ${an}.`);
        p.i++;
        p.skipSpace();
        const q = text[p.i];
        if (q !== '"' && q !== "'") p.fail('AttValue: " or \' expected.');
        p.i++;
        const rawValue = p.until(q, 'attribute value');
        if (rawValue.includes('<')) p.fail("Unescaped '<' not allowed in attribute values.");
        const value = decodeEntities(rawValue.replace(/[\t\n\r]/g, ' '), 'attribute value');
        if (attrs.some((a) => a[0] === an)) p.fail(`Attribute ${an} redefined.`);
        attrs.push([an, value]);
        if (an === 'xmlns') {
          declared[''] = value === '' ? null : value;
          hasDecl = true;
        } else if (an.startsWith('xmlns:')) {
          const prefix = an.slice(6);
          if (value === '') p.fail(`xmlns:${prefix}: empty namespace.`);
          declared[prefix] = value;
          hasDecl = true;
        }
      }
      let selfClosing = false;
      if (text[p.i] === '/') {
        selfClosing = true;
        p.i++;
      }
      if (text[p.i] !== '>') p.fail(`Couldn't find end of Start Tag ${qname}.`);
      p.i++;
      scopes.push(hasDecl ? declared : null);
      const [prefix, local] = splitName(qname, p);
      const ns = resolvePrefix(scopes, prefix, p);
      const el = qv.createElementInternal(doc, local, ns, prefix === '' ? null : prefix);
      const seen = new Set();
      for (const [an, value] of attrs) {
        let aNs = null, aPrefix = null, aLocal = an;
        if (an === 'xmlns') {
          aNs = XMLNS_NS;
        } else {
          const [ap, al] = splitName(an, p);
          if (ap !== '') {
            aNs = resolvePrefix(scopes, ap, p);
            aPrefix = ap;
            aLocal = al;
          }
        }
        const key = aNs + ' ' + aLocal;
        if (seen.has(key)) p.fail(`Namespaced attribute ${an} redefined.`);
        seen.add(key);
        el[s.attrs].push(qv.createAttr(doc, aLocal, aNs, aPrefix, value, el));
      }
      append(el);
      if (parent === doc) sawRoot = true;
      if (selfClosing) {
        scopes.pop();
      } else {
        stack.push([el, qname]);
        parent = el;
      }
    }
  }
  if (stack.length !== 0) p.fail(`Premature end of data in tag ${stack[stack.length - 1][1]}.`);
  if (isDocument && !sawRoot) p.fail('Document is empty.');
}

// A document parsed from `text` as XML (contentType: its MIME type).
qv.parseXMLDocument = function(text, contentType = 'application/xml', url = 'about:blank') {
  const doc = qv.newDocumentObject(false, contentType, url);
  try {
    parseInto(doc, doc, String(text), [], true);
  } catch (error) {
    if (!(error instanceof XMLSyntaxError)) throw error;
    while (doc[s.firstChild] !== null) tree.remove(doc[s.firstChild]);
    const root = qv.createElementInternal(doc, 'parsererror', PARSERERROR_NS, null);
    qv.appendFast(root, doc, []);
    qv.appendFast(qv.createText(doc, 'This page contains the following errors: ' + error.message), root, []);
  }
  return doc;
};

// Parses markup for innerHTML and friends in an XML document: the
// context element's namespace declarations stay in force; not well-formed
// markup throws SyntaxError.
qv.parseXMLFragment = function(context, markup) {
  const doc = context[s.ownerDocument];
  const fragment = qv.createFragment(doc);
  const scope = {'': context[s.namespace]};
  for (let e = context; e !== null && e[s.nodeType] === 1; e = e[s.parent]) {
    if (e[s.prefix] !== null && !(e[s.prefix] in scope)) scope[e[s.prefix]] = e[s.namespace];
    for (const a of e[s.attrs]) {
      if (a[s.namespace] === XMLNS_NS && a[s.prefix] === 'xmlns' && !(a[s.localName] in scope)) {
        scope[a[s.localName]] = a[s.value];
      }
    }
  }
  try {
    parseInto(doc, fragment, String(markup), [scope], false);
  } catch (error) {
    if (!(error instanceof XMLSyntaxError)) throw error;
    throw new qv.DOMException(`The provided markup is invalid XML: ${error.message}`, 'SyntaxError');
  }
  return fragment;
};
