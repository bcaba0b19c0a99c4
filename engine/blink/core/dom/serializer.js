'use strict';
// The HTML fragment serialization algorithm (innerHTML/outerHTML get) and a
// plain XML serialization for XML documents and XMLSerializer. Iterative:
// any depth serializes.
const s = qv.s;
const HTML_NS = qv.HTML_NS, SVG_NS = qv.SVG_NS, MATHML_NS = qv.MATHML_NS;

const voidElements = new Set(['area', 'base', 'basefont', 'bgsound', 'br', 'col', 'embed',
  'frame', 'hr', 'img', 'input', 'keygen', 'link', 'meta', 'param', 'source', 'track', 'wbr']);
const rawTextParents = new Set(['style', 'script', 'xmp', 'iframe', 'noembed', 'noframes',
  'plaintext', 'noscript']);

const textSpecial = /[&<>\u00A0]/;
const textSpecialAll = /[&<>\u00A0]/g;
const attrSpecial = /[&"\u00A0]/;
const attrSpecialAll = /[&"\u00A0]/g;
const entity = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\u00A0': '&nbsp;'};
const entityOf = (c) => entity[c];

function escapeText(text) {
  return textSpecial.test(text) ? text.replace(textSpecialAll, entityOf) : text;
}
function escapeAttr(text) {
  return attrSpecial.test(text) ? text.replace(attrSpecialAll, entityOf) : text;
}

function tagNameOf(el) {
  const ns = el[s.namespace];
  return ns === HTML_NS || ns === SVG_NS || ns === MATHML_NS ? el[s.localName] : el[s.qualifiedName];
}

function attrNameOf(a) {
  const ns = a[s.namespace];
  if (ns === null) return a[s.localName];
  if (ns === qv.XML_NS) return 'xml:' + a[s.localName];
  if (ns === qv.XMLNS_NS) return a[s.localName] === 'xmlns' ? 'xmlns' : 'xmlns:' + a[s.localName];
  if (ns === qv.XLINK_NS) return 'xlink:' + a[s.localName];
  return a[s.qualifiedName];
}

function isTemplate(el) {
  return el[s.localName] === 'template' && el[s.namespace] === HTML_NS;
}

function childrenStart(node) {
  if (node[s.nodeType] === 1 && isTemplate(node)) {
    const content = node[s.templateContent];
    return content === null || content === undefined ? null : content[s.firstChild];
  }
  return node[s.firstChild];
}

function openTag(el) {
  let out = '<' + tagNameOf(el);
  const attrs = el[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    const a = attrs[i];
    out += ' ' + attrNameOf(a) + '="' + escapeAttr(a[s.value]) + '"';
  }
  return out + '>';
}

function serializeHTMLChildren(root) {
  let out = '';
  const stack = [];
  let parent = root;
  let n = childrenStart(root);
  for (;;) {
    if (n === null) {
      if (stack.length === 0) break;
      const el = stack.pop();
      out += '</' + tagNameOf(el) + '>';
      parent = stack.length === 0 ? root : stack[stack.length - 1];
      n = el[s.next];
      continue;
    }
    switch (n[s.nodeType]) {
      case 1: {
        out += openTag(n);
        if (n[s.namespace] === HTML_NS && voidElements.has(n[s.localName])) break;
        stack.push(n);
        parent = n;
        n = childrenStart(n);
        continue;
      }
      case 3: case 4: {
        if (parent[s.nodeType] === 1 && parent[s.namespace] === HTML_NS &&
            rawTextParents.has(parent[s.localName]) &&
            (parent[s.localName] !== 'noscript' || parent[s.ownerDocument][s.defaultView] !== null)) {
          out += n[s.data];
        } else {
          out += escapeText(n[s.data]);
        }
        break;
      }
      case 8: out += '<!--' + n[s.data] + '-->'; break;
      case 7: out += '<?' + n[s.target] + ' ' + n[s.data] + '>'; break;
      case 10: out += '<!DOCTYPE ' + n[s.name] + '>'; break;
    }
    n = n[s.next];
  }
  return out;
}

// --- XML.
const xmlText = /[&<>]/g;
const xmlAttr = /[&<>"\t\n\r]/g;
const xmlEntity = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;',
                   '\t': '&#9;', '\n': '&#10;', '\r': '&#13;'};
const xmlEntityOf = (c) => xmlEntity[c];

function xmlOpen(el, inheritedNS, empty) {
  let out = '<' + el[s.qualifiedName];
  const ns = el[s.namespace];
  let declared = false;
  for (const a of el[s.attrs]) {
    if (a[s.namespace] === qv.XMLNS_NS && a[s.localName] === 'xmlns' && el[s.prefix] === null) declared = true;
  }
  if (!declared && el[s.prefix] === null && ns !== inheritedNS) {
    out += ' xmlns="' + (ns ?? '') + '"';
  }
  for (const a of el[s.attrs]) {
    let name = a[s.qualifiedName];
    if (a[s.namespace] === qv.XLINK_NS && a[s.prefix] === null) name = 'xlink:' + a[s.localName];
    if (a[s.namespace] === qv.XML_NS && a[s.prefix] === null) name = 'xml:' + a[s.localName];
    out += ' ' + name + '="' + a[s.value].replace(xmlAttr, xmlEntityOf) + '"';
  }
  return out + (empty ? '/>' : '>');
}

function xmlNode(n, inheritedNS) {
  switch (n[s.nodeType]) {
    case 3: return n[s.data].replace(xmlText, xmlEntityOf);
    case 4: return '<![CDATA[' + n[s.data] + ']]>';
    case 8: return '<!--' + n[s.data] + '-->';
    case 7: return '<?' + n[s.target] + ' ' + n[s.data] + '?>';
    case 10: {
      let out = '<!DOCTYPE ' + n[s.name];
      if (n[s.publicId] !== '') out += ' PUBLIC "' + n[s.publicId] + '"';
      else if (n[s.systemId] !== '') out += ' SYSTEM';
      if (n[s.systemId] !== '') out += ' "' + n[s.systemId] + '"';
      return out + '>';
    }
  }
  return '';
}

// Serializes `node` (itself when `includeSelf`) as XML.
function serializeXML(node, includeSelf, inheritedNS = null) {
  let out = '';
  const stack = [];  // [element, namespace in scope for its children]
  let ns = inheritedNS;
  let n;
  if (includeSelf && node[s.nodeType] !== 9 && node[s.nodeType] !== 11) {
    n = node;
  } else {
    n = childrenStart(node);
  }
  const stop = n === node ? node : null;
  while (n !== null || stack.length !== 0) {
    if (n === null) {
      const [el, outer] = stack.pop();
      out += '</' + el[s.qualifiedName] + '>';
      ns = outer;
      n = el === stop ? null : el[s.next];
      continue;
    }
    if (n[s.nodeType] === 1) {
      const first = childrenStart(n);
      if (first === null) {
        // Empty: HTML void elements as `<br />`, other HTML ones with an end
        // tag, every other namespace self-closed.
        if (n[s.namespace] !== HTML_NS) {
          out += xmlOpen(n, ns, true);
        } else if (voidElements.has(n[s.localName])) {
          out += xmlOpen(n, ns, false).slice(0, -1) + ' />';
        } else {
          out += xmlOpen(n, ns, false) + '</' + n[s.qualifiedName] + '>';
        }
        n = n === stop ? null : n[s.next];
        continue;
      }
      out += xmlOpen(n, ns, false);
      stack.push([n, ns]);
      ns = n[s.namespace];
      n = first;
      continue;
    }
    out += xmlNode(n, ns);
    n = n === stop ? null : n[s.next];
  }
  return out;
}

function serializeChildren(node) {
  return node[s.ownerDocument][s.isHTML] ? serializeHTMLChildren(node) : serializeXML(node, false);
}

function serializeNode(el) {
  if (!el[s.ownerDocument][s.isHTML]) return serializeXML(el, true);
  if (el[s.namespace] === HTML_NS && voidElements.has(el[s.localName])) return openTag(el);
  return openTag(el) + serializeHTMLChildren(el) + '</' + tagNameOf(el) + '>';
}

class XMLSerializer {
  serializeToString(root) {
    if (root === null || typeof root !== 'object' || root[s.nodeType] === undefined) {
      throw new TypeError("Failed to execute 'serializeToString' on 'XMLSerializer': parameter 1 is not of type 'Node'.");
    }
    if (root[s.nodeType] === 2) return '';
    return serializeXML(root, true);
  }
}

qv.serializeChildren = serializeChildren;
qv.serializeNode = serializeNode;
qv.serializeXML = serializeXML;
qv.escapeText = escapeText;
qv.webidl(XMLSerializer);
qv.expose('XMLSerializer', XMLSerializer);
