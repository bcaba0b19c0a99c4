'use strict';
// Internal slot symbols. Node state lives in symbol-keyed properties so it
// stays out of for...in, Object.keys and JSON. The symbols come from the
// isolate-wide registry: nodes made in one context and moved into another
// (an iframe's document, adoptNode) keep readable state, and the DOM code of
// every context reads the same slots.
const names = [
  // Tree.
  'parent', 'firstChild', 'lastChild', 'next', 'prev', 'ownerDocument',
  'nodeType', 'childCount', 'connected', 'childNodesList', 'childrenList',
  // Element.
  'namespace', 'prefix', 'localName', 'qualifiedName', 'attrs',
  'htmlUppercaseName', 'classList', 'dataset', 'attributesMap',
  'relList', 'sandboxList', 'templateContent', 'frameId', 'frameDocument',
  // Attr and character data.
  'value', 'ownerElement', 'data', 'target', 'name', 'publicId', 'systemId',
  // Document.
  'url', 'contentType', 'readyState', 'idMap', 'version', 'isHTML',
  'defaultView', 'realm', 'templateDocument', 'implementation',
  'currentScript', 'compatMode', 'baseCache', 'titleSent', 'loader',
  'referrer', 'characterSet', 'host', 'isTemplateDocument', 'sheet', 'delaying',
  // Script elements.
  'alreadyStarted', 'parserInserted', 'forceAsync',
  // Events.
  'listeners', 'type', 'currentTarget', 'eventPhase', 'bubbles',
  'cancelable', 'composed', 'canceled', 'stopPropagation',
  'stopImmediate', 'inPassiveListener', 'isTrusted', 'timeStamp',
  'dispatching', 'initialized', 'path', 'detail', 'relatedTarget',
  // Collections.
  'root', 'filter', 'cache', 'cacheVersion', 'cacheDocument', 'element',
  'tokens', 'tokensSource', 'attrName', 'list',
  // Steps an element class may define on its prototype.
  'connectedSteps', 'disconnectedSteps', 'postConnectedSteps',
  'childrenChanged', 'attributeChanged', 'cloneSteps', 'adoptedSteps',
  'interfaceName', 'activationBehavior', 'legacyPreActivation',
  'legacyCanceledActivation',
];

qv.hooks = qv.hooks ?? {};
const s = Object.create(null);
for (const name of names) s[name] = Symbol.for('qv-internal:' + name);
Object.freeze(s);
qv.s = s;
