// The debugger's DOM domain: the document as protocol nodes, by node ids
// that this context hands out (a new document starts them afresh). C++
// calls qv.hooks.inspectDOM(method, params, value) with the parsed params
// (and the value an objectId named) and sends back what it returns: a
// result object, or {error} for a bad request.
'use strict';

const global = qv.global;
const { getOwnPropertyDescriptor, getPrototypeOf } = Object;

// The standard accessors as the engine made them: a page that replaces
// them changes nothing here.
const getterOf = (proto, name) => {
  for (let p = proto; p !== null; p = getPrototypeOf(p)) {
    const descriptor = getOwnPropertyDescriptor(p, name);
    if (descriptor?.get) return descriptor.get;
  }
  return () => undefined;
};
const NodeProto = global.Node.prototype;
const ElementProto = global.Element.prototype;
const nodeType = getterOf(NodeProto, 'nodeType');
const nodeName = getterOf(NodeProto, 'nodeName');
const nodeValue = getterOf(NodeProto, 'nodeValue');
const childNodes = getterOf(NodeProto, 'childNodes');
const parentNode = getterOf(NodeProto, 'parentNode');
const localName = getterOf(ElementProto, 'localName');
const attributes = getterOf(ElementProto, 'attributes');
const outerHTML = getterOf(ElementProto, 'outerHTML');
const documentURL = getterOf(global.Document.prototype, 'URL');
const { querySelector, querySelectorAll, getAttribute, getBoundingClientRect,
        getClientRects } = ElementProto;
const getComputedStyle = global.getComputedStyle;
const getPropertyValue = global.CSSStyleDeclaration?.prototype.getPropertyValue;
const docQuerySelector = global.Document.prototype.querySelector;
const docQuerySelectorAll = global.Document.prototype.querySelectorAll;
const serialize = (node) => new global.XMLSerializer().serializeToString(node);
// A node of the engine's DOM: its own nodeType getter gives a number only
// for the nodes it made (anything else, or a throw, is no node).
const isNode = (value) => {
  if (value === null || (typeof value !== 'object' && typeof value !== 'function')) return false;
  try {
    return typeof nodeType.call(value) === 'number';
  } catch (e) {
    return false;
  }
};

const kElement = 1;
const kDocument = 9;
const kDocumentType = 10;

let forDocument = null;
let nextId = 1;
let byId = new Map();
let idOf = new WeakMap();

const reset = () => {
  forDocument = qv.document ?? null;
  nextId = 1;
  byId = new Map();
  idOf = new WeakMap();
};

const pushNode = (node) => {
  if (forDocument !== qv.document) reset();
  let id = idOf.get(node);
  if (id === undefined) {
    id = nextId++;
    idOf.set(node, id);
    byId.set(id, node);
  }
  return id;
};

const describe = (node, depth) => {
  const type = nodeType.call(node);
  const children = childNodes.call(node);
  const payload = {
    nodeId: pushNode(node),
    backendNodeId: pushNode(node),
    nodeType: type,
    nodeName: nodeName.call(node),
    localName: type === kElement ? localName.call(node) : '',
    nodeValue: nodeValue.call(node) ?? '',
    childNodeCount: children.length,
  };
  const parent = parentNode.call(node);
  if (parent) payload.parentId = pushNode(parent);
  if (type === kElement) {
    payload.attributes = [];
    for (const attr of attributes.call(node)) payload.attributes.push(attr.name, attr.value);
  }
  if (type === kDocument) {
    payload.documentURL = documentURL.call(node);
    payload.baseURL = payload.documentURL;
  }
  if (type === kDocumentType) {
    payload.publicId = node.publicId;
    payload.systemId = node.systemId;
  }
  if (depth !== 0 && children.length) {
    payload.children = [];
    for (const child of children) payload.children.push(describe(child, depth - 1));
  }
  return payload;
};

const nodeFor = (params, value) => {
  if (value !== undefined) return isNode(value) ? value : null;
  if (forDocument !== qv.document) return null;
  return byId.get(params.nodeId ?? params.backendNodeId) ?? null;
};

const depthOf = (params, fallback) => {
  const depth = Number(params.depth ?? fallback);
  return depth === -1 ? -1 : Math.max(0, Math.min(depth | 0, 1000));
};

// The four edges of a box as the protocol's quad: x, y of each corner
// clockwise from the top left.
const quad = (left, top, right, bottom) =>
  [left, top, right, top, right, bottom, left, bottom];

const px = (style, name) => parseFloat(getPropertyValue.call(style, name)) || 0;

// The element's border box (from layout) and the boxes inside and around
// it from its computed padding, border and margin widths.
function boxModel(el) {
  const r = getBoundingClientRect.call(el);
  const style = getComputedStyle(el);
  const side = (prefix, suffix = '') => ['top', 'right', 'bottom', 'left'].map(
      (edge) => px(style, `${prefix}-${edge}${suffix}`));
  const [bt, br, bb, bl] = side('border', '-width');
  const [pt, pr, pb, pl] = side('padding');
  const [mt, mr, mb, ml] = side('margin');
  const left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  return {
    model: {
      margin: quad(left - ml, top - mt, right + mr, bottom + mb),
      border: quad(left, top, right, bottom),
      padding: quad(left + bl, top + bt, right - br, bottom - bb),
      content: quad(left + bl + pl, top + bt + pt, right - br - pr,
                    bottom - bb - pb),
      width: Math.round(r.width),
      height: Math.round(r.height),
    },
  };
}

const commands = {
  getDocument(params) {
    reset();
    const doc = qv.document;
    if (!doc) return { error: 'Document is not available' };
    return { root: describe(doc, depthOf(params, 2)) };
  },
  querySelector(params) {
    const node = nodeFor(params);
    if (!node) return { error: 'Could not find node with given id' };
    const find = nodeType.call(node) === kDocument ? docQuerySelector : querySelector;
    const found = find.call(node, String(params.selector));
    return { nodeId: found ? pushNode(found) : 0 };
  },
  querySelectorAll(params) {
    const node = nodeFor(params);
    if (!node) return { error: 'Could not find node with given id' };
    const find = nodeType.call(node) === kDocument ? docQuerySelectorAll : querySelectorAll;
    return { nodeIds: Array.from(find.call(node, String(params.selector)), pushNode) };
  },
  getOuterHTML(params, value) {
    const node = nodeFor(params, value);
    if (!node) return { error: 'Could not find node with given id' };
    const type = nodeType.call(node);
    if (type === kElement) return { outerHTML: outerHTML.call(node) };
    if (type === kDocument) {
      let html = '';
      for (const child of childNodes.call(node)) {
        html += nodeType.call(child) === kElement ? outerHTML.call(child) : serialize(child);
      }
      return { outerHTML: html };
    }
    return { outerHTML: serialize(node) };
  },
  describeNode(params, value) {
    const node = nodeFor(params, value);
    if (!node) return { error: 'Could not find node with given id' };
    return { node: describe(node, depthOf(params, 0)) };
  },
  getBoxModel(params, value) {
    const node = nodeFor(params, value);
    if (!node || nodeType.call(node) !== kElement) {
      return { error: 'Could not compute box model.' };
    }
    return boxModel(node);
  },
  getContentQuads(params, value) {
    const node = nodeFor(params, value);
    if (!node || nodeType.call(node) !== kElement) {
      return { error: 'Could not compute content quads.' };
    }
    const quads = [];
    for (const r of getClientRects.call(node)) {
      if (r.width > 0 && r.height > 0) quads.push(quad(r.left, r.top, r.right, r.bottom));
    }
    return { quads };
  },
  requestChildNodes(params) {
    const node = nodeFor(params);
    if (!node) return { error: 'Could not find node with given id' };
    return { node: describe(node, depthOf(params, 1)) };
  },
};

// DOM.resolveNode: the node itself, for the inspector to wrap.
qv.hooks.inspectedNode = (id) => nodeFor({ nodeId: id }) ?? undefined;

// What the debugger shows with the subtype "node", and how: "#document",
// "div#id.a.b", "#text"; undefined for what is no node.
qv.hooks.describeDOMNode = (value) => {
  if (!isNode(value)) return undefined;
  if (nodeType.call(value) !== kElement) return nodeName.call(value).toLowerCase();
  let text = localName.call(value);
  const id = getAttribute.call(value, 'id');
  if (id) text += `#${id}`;
  const classes = getAttribute.call(value, 'class');
  if (classes) text += classes.trim().split(/\s+/).map((c) => `.${c}`).join('');
  return text;
};

qv.hooks.inspectDOM = (method, params, value) => {
  const command = commands[method];
  if (!command) return undefined;
  try {
    return command(params ?? {}, value);
  } catch (e) {
    return { error: String(e?.message ?? e) };
  }
};
