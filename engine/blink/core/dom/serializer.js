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

// The prefixes declared in scope while serializing (prefix -> namespace);
// xmlOpen leaves the element's own scope in `childPrefixes`.
let childPrefixes = null;

function xmlOpen(el, inheritedNS, empty, prefixes) {
  let out = '<' + el[s.qualifiedName];
  const ns = el[s.namespace];
  const prefix = el[s.prefix];
  let scope = prefixes;
  const declare = (p, uri) => {
    if (scope === prefixes) scope = Object.assign(Object.create(null), prefixes);
    scope[p] = uri;
  };
  let declaredDefault = false;
  for (const a of el[s.attrs]) {
    if (a[s.namespace] !== qv.XMLNS_NS) continue;
    if (a[s.prefix] === null && a[s.localName] === 'xmlns') declaredDefault = true;
    else if (a[s.prefix] === 'xmlns') declare(a[s.localName], a[s.value]);
  }
  if (prefix === null) {
    if (!declaredDefault && ns !== inheritedNS) out += ' xmlns="' + (ns ?? '') + '"';
  } else if (prefix !== 'xml' && scope[prefix] !== ns) {
    out += ' xmlns:' + prefix + '="' + (ns ?? '').replace(xmlAttr, xmlEntityOf) + '"';
    declare(prefix, ns);
  }
  let generated = 0;
  for (const a of el[s.attrs]) {
    const ans = a[s.namespace];
    let name = a[s.qualifiedName];
    if (ans === qv.XML_NS) {
      name = 'xml:' + a[s.localName];
    } else if (ans !== null && ans !== qv.XMLNS_NS) {
      let ap = a[s.prefix] ?? (ans === qv.XLINK_NS ? 'xlink' : null);
      if (ap === null || (scope[ap] !== undefined && scope[ap] !== ans)) {
        ap = 'ns' + (++generated);
      }
      if (scope[ap] !== ans) {
        out += ' xmlns:' + ap + '="' + ans.replace(xmlAttr, xmlEntityOf) + '"';
        declare(ap, ans);
      }
      name = ap + ':' + a[s.localName];
    }
    out += ' ' + name + '="' + a[s.value].replace(xmlAttr, xmlEntityOf) + '"';
  }
  childPrefixes = scope;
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
  const stack = [];  // [element, outer namespace, outer prefixes]
  let ns = inheritedNS;
  let prefixes = Object.assign(Object.create(null), {xml: qv.XML_NS});
  let n;
  if (includeSelf && node[s.nodeType] !== 9 && node[s.nodeType] !== 11) {
    n = node;
  } else {
    n = childrenStart(node);
  }
  const stop = n === node ? node : null;
  while (n !== null || stack.length !== 0) {
    if (n === null) {
      const [el, outer, outerPrefixes] = stack.pop();
      prefixes = outerPrefixes;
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
          out += xmlOpen(n, ns, true, prefixes);
        } else if (voidElements.has(n[s.localName])) {
          out += xmlOpen(n, ns, false, prefixes).slice(0, -1) + ' />';
        } else {
          out += xmlOpen(n, ns, false, prefixes) + '</' + n[s.qualifiedName] + '>';
        }
        n = n === stop ? null : n[s.next];
        continue;
      }
      out += xmlOpen(n, ns, false, prefixes);
      stack.push([n, ns, prefixes]);
      prefixes = childPrefixes;
      ns = n[s.prefix] === null ? n[s.namespace] : ns;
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
