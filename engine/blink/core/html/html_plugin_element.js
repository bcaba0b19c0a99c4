// <embed> and <object> with a plug-in: while connected to the window's
// document, an element whose type a plug-in handles gets an instance of
// it; element.postMessage(text) reaches the plug-in and the plug-in's
// messages arrive as "message" events. "load" fires once the plug-in runs,
// "error" when none handles the type, it does not start, or its process
// ends; qvPluginState tells which: "loading", "running", "missing",
// "crashed". Also the prerender links, below.
'use strict';

const s = qv.s;
const {native, global} = qv;
const getAttr = qv.getAttr;
const state = Symbol('plugin');
const kMaxAttributes = 64;

function typeOf(el) {
  const type = getAttr(el, 'type');
  return type === null ? '' : qv.asciiLower(type.split(';')[0].trim());
}

function attributesOf(el) {
  const flat = [];
  for (const attr of Array.from(el.attributes).slice(0, kMaxAttributes))
    flat.push(attr.name, attr.value);
  if (el[s.localName] === 'object') {
    for (const param of el.querySelectorAll(':scope > param')) {
      if (flat.length >= kMaxAttributes * 2) break;
      const name = getAttr(param, 'name');
      if (name) flat.push(name, getAttr(param, 'value') ?? '');
    }
  }
  return flat;
}

function fire(el, type, init = {}, Ctor = Event) {
  qv.fireEvent(el, type, init, Ctor);
}

function start(el) {
  if (el[state] || el[s.ownerDocument] !== qv.document) return;
  const type = typeOf(el);
  if (!type) return;
  const record = {handle: 0, status: 'loading'};
  el[state] = record;
  // No plug-in handles the type: the element shows the missing plug-in.
  if (!qv.pluginForType?.(type)) {
    record.status = 'missing';
    return;
  }
  record.handle = native.pepperCreate(type, attributesOf(el), (kind, value) => {
    if (el[state] !== record) return;
    switch (kind) {
      case 'created':
        record.status = 'running';
        fire(el, 'load');
        break;
      case 'failed':
        record.status = 'missing';
        fire(el, 'error');
        break;
      case 'crashed':
        record.status = 'crashed';
        fire(el, 'error');
        break;
      case 'message':
        fire(el, 'message', {data: value}, global.MessageEvent);
        break;
    }
  });
  if (!record.handle) {
    record.status = 'missing';
    qv.webapis.queueTask(() => fire(el, 'error'));
  }
}

function stop(el) {
  const record = el[state];
  if (!record) return;
  el[state] = null;
  if (record.handle) native.pepperDestroy(record.handle);
}

for (const Class of [global.HTMLEmbedElement, global.HTMLObjectElement]) {
  if (!Class) continue;
  const proto = Class.prototype;
  const connected = proto[s.postConnectedSteps];
  const disconnected = proto[s.disconnectedSteps];
  Object.defineProperty(proto, s.postConnectedSteps, {
    value() { connected?.call(this); start(this); },
    configurable: true,
  });
  Object.defineProperty(proto, s.disconnectedSteps, {
    value() { disconnected?.call(this); stop(this); },
    configurable: true,
  });
  Object.defineProperty(proto, 'postMessage', {
    value(message) {
      const record = this[state];
      if (record?.status === 'running')
        native.pepperPostMessage(record.handle, `${message}`);
    },
    writable: true, configurable: true,
  });
  Object.defineProperty(proto, 'qvPluginState', {
    get() { return this[state]?.status ?? 'none'; },
    configurable: true,
  });
}

// <link rel="prerender">: the view's prerenderer client hears of each one
// connected to the window's document (nothing is prerendered here).
{
  const proto = global.HTMLLinkElement?.prototype;
  const connected = proto?.[s.postConnectedSteps];
  if (proto) {
    Object.defineProperty(proto, s.postConnectedSteps, {
      value() {
        connected?.call(this);
        const rel = getAttr(this, 'rel');
        if (this[s.ownerDocument] === qv.document && rel !== null &&
            qv.asciiLower(rel).split(/[ \t\n\f\r]+/).includes('prerender')) {
          native.prerenderAdded(this.href);
        }
      },
      configurable: true,
    });
  }
}
