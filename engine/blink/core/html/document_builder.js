'use strict';
// Builds trees from the parser's ops (see docs/page_engine_dom.md):
// documents (with scripts run by the loader as their end tags are built)
// and fragments for innerHTML, outerHTML, insertAdjacentHTML and
// DOMParser. Iterative with an explicit stack of open elements, and
// resumable, so a blocking script can pause it.
const s = qv.s;
const native = qv.native;
const HTML_NS = qv.HTML_NS;
const namespaces = [HTML_NS, qv.SVG_NS, qv.MATHML_NS];
const {createElementInternal, createAttr, appendFast, createText, createCharacterData,
       replaceData, Comment} = qv;
const kSourceLine = Symbol.for('qv-internal:sourceLine');

// A foreign element's attribute name as written -> [namespace, prefix,
// localName].
const foreignAttrs = new Map([
  ['xlink:actuate', [qv.XLINK_NS, 'xlink', 'actuate']],
  ['xlink:arcrole', [qv.XLINK_NS, 'xlink', 'arcrole']],
  ['xlink:href', [qv.XLINK_NS, 'xlink', 'href']],
  ['xlink:role', [qv.XLINK_NS, 'xlink', 'role']],
  ['xlink:show', [qv.XLINK_NS, 'xlink', 'show']],
  ['xlink:title', [qv.XLINK_NS, 'xlink', 'title']],
  ['xlink:type', [qv.XLINK_NS, 'xlink', 'type']],
  ['xml:lang', [qv.XML_NS, 'xml', 'lang']],
  ['xml:space', [qv.XML_NS, 'xml', 'space']],
  ['xmlns', [qv.XMLNS_NS, null, 'xmlns']],
  ['xmlns:xlink', [qv.XMLNS_NS, 'xmlns', 'xlink']],
]);

function quirksFromDoctype(name, publicId, systemId) {
  if (name !== 'html') return 'BackCompat';
  const pub = publicId.toLowerCase();
  if (pub.startsWith('-//w3c//dtd html 4.01 transitional//') ||
      pub.startsWith('-//w3c//dtd html 4.01 frameset//')) {
    return systemId === '' ? 'BackCompat' : 'CSS1Compat';
  }
  if (pub === '-//w3o//dtd w3 html strict 3.0//en//' || pub === 'html' ||
      /^-\/\/(ietf|w3c|microsoft|netscape|softquad|spyglass|sun|webtechs|o'reilly|as|advasoft)\/\/dtd /.test(pub) &&
      !pub.startsWith('-//w3c//dtd xhtml') && !pub.startsWith('-//w3c//dtd html 4.01') &&
      !pub.startsWith('-//w3c//dtd xhtml 1.0')) {
    return 'BackCompat';
  }
  return 'CSS1Compat';
}

class Builder {
  // root: the document or fragment the ops go into. onScript(el) is called
  // at a script's end tag and answers true to pause the build.
  constructor(doc, root, ops, onScript) {
    this.doc = doc;
    this.root = root;
    this.ops = ops;
    this.i = 0;
    this.stack = [root];
    this.onScript = onScript;
    this.paused = false;
    this.done = false;
    this.scripts = 0;
  }

  parent() {
    const top = this.stack[this.stack.length - 1];
    return top[s.templateContent] !== undefined && top[s.nodeType] === 1 &&
        top[s.localName] === 'template' && top[s.namespace] === HTML_NS ? top.content : top;
  }

  // Runs until the ops end (true) or a script pauses the build (false).
  run() {
    if (this.done) return true;
    this.paused = false;
    const ops = this.ops, doc = this.doc;
    const post = [];
    while (this.i < ops.length) {
      const op = ops[this.i];
      if (op === 1) {
        const ns = namespaces[ops[this.i + 1]] ?? HTML_NS;
        const localName = ops[this.i + 2];
        const count = ops[this.i + 3];
        const el = createElementInternal(doc, localName, ns, null);
        const attrs = el[s.attrs];
        let j = this.i + 4;
        for (let k = 0; k < count; k++, j += 2) {
          const name = ops[j], value = ops[j + 1];
          const foreign = ns !== HTML_NS ? foreignAttrs.get(name) : undefined;
          attrs.push(foreign === undefined
              ? createAttr(doc, name, null, null, value, el)
              : createAttr(doc, foreign[2], foreign[0], foreign[1], value, el));
        }
        this.i = j;
        if (count !== 0) qv.attributesAdded?.(el);
        if (this.onScript === null && localName === 'script') el[s.alreadyStarted] = true;
        else if (localName === 'script' && ns === HTML_NS) {
          el[s.parserInserted] = true;
          el[s.forceAsync] = false;
          // The start tag's source line (ops.scriptLines, in order), for
          // the line numbers of errors in inline scripts.
          el[kSourceLine] = ops.scriptLines?.[this.scripts++];
        }
        const parent = this.parent();
        appendFast(el, parent, post);
        if (post.length !== 0) {
          for (const p of post) if (p[s.connected]) p[s.postConnectedSteps]();
          post.length = 0;
        }
        if (parent === doc) {
          if (doc.doctype === null) doc[s.compatMode] = 'BackCompat';
          if (this.onScript !== null) native.didCreateDocumentElement?.();
        }
        this.stack.push(el);
      } else if (op === 2) {
        this.i++;
        if (this.stack.length > 1) {
          const el = this.stack.pop();
          if (this.onScript !== null && el[s.localName] === 'script' && el[s.namespace] === HTML_NS &&
              this.onScript(el)) {
            this.paused = true;
            return false;
          }
        }
      } else if (op === 3) {
        const text = ops[this.i + 1];
        this.i += 2;
        const parent = this.parent();
        const last = parent[s.lastChild];
        if (last !== null && last[s.nodeType] === 3) {
          replaceData(last, last[s.data].length, 0, text);
        } else {
          appendFast(createText(doc, text), parent, post);
        }
      } else if (op === 4) {
        const data = ops[this.i + 1];
        this.i += 2;
        appendFast(createCharacterData(Comment, doc, data), this.parent(), post);
      } else if (op === 5) {
        const name = ops[this.i + 1], publicId = ops[this.i + 2], systemId = ops[this.i + 3];
        this.i += 4;
        qv.appendFast(qv.createDocumentTypeNode(doc, name, publicId, systemId), this.parent(), post);
        if (this.root === doc) doc[s.compatMode] = quirksFromDoctype(name, publicId, systemId);
      } else {
        throw new TypeError(`Bad parser op ${op} at ${this.i}`);
      }
    }
    this.done = true;
    this.ops = null;  // a large document's ops are not kept
    this.stack = null;
    return true;
  }
}
qv.Builder = Builder;

// Parses `html` as a fragment in the context of element `context` and
// answers a DocumentFragment of its node document (scripts in it never
// run).
qv.parseFragment = function(context, html) {
  const doc = context[s.ownerDocument];
  const fragment = qv.createFragment(doc);
  if (html === '') return fragment;
  if (!doc[s.isHTML]) return qv.parseXMLFragment(context, html);
  const ns = context[s.namespace];
  const nsCode = ns === qv.SVG_NS ? 1 : ns === qv.MATHML_NS ? 2 : 0;
  const localName = nsCode !== 0 || ns === HTML_NS ? context[s.localName] : 'body';
  const ops = native.parseFragment(html, localName, nsCode);
  new Builder(doc, fragment, ops, null).run();
  return fragment;
};

// A document parsed from `html` without running its scripts (DOMParser).
qv.parseInertDocument = function(html, url) {
  const doc = qv.newDocumentObject(true, 'text/html', url);
  const ops = native.parseDocument(String(html));
  new Builder(doc, doc, ops, null).run();
  return doc;
};

class DOMParser {
  parseFromString(string, type) {
    type = String(type);
    switch (type) {
      case 'text/html':
        return qv.parseInertDocument(string, qv.document?.URL ?? 'about:blank');
      case 'text/xml': case 'application/xml': case 'application/xhtml+xml': case 'image/svg+xml':
        return qv.parseXMLDocument(string, type, qv.document?.URL ?? 'about:blank');
    }
    throw new TypeError(`Failed to execute 'parseFromString' on 'DOMParser': The provided value '${type}' is not a valid enum value of type DOMParserSupportedType.`);
  }
}
qv.webidl(DOMParser);
qv.expose('DOMParser', DOMParser);
