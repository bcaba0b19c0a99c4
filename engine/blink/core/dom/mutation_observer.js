// MutationObserver and MutationRecord, and the functions behind
// `qv.mutation`: the notification points the tree code (core/dom/node.js,
// attr.js, character_data.js) calls while `qv.mutation.active` is true.
// Observers, live ranges (range.js) and node iterators (node_iterator.js)
// hang off them; `active` is true while any of them exists.
//
// The points, in the order the DOM Standard's algorithms give:
//   inserted(parent, node)             after `node` was linked into parent
//   willRemove(node)                   before `node` leaves its parent
//   childList(target, added, removed, previousSibling, nextSibling)
//                                      queue a tree mutation record (arrays
//                                      the caller no longer changes)
//   attributes(element, localName, namespace, oldValue)
//                                      an attribute was set, changed or
//                                      removed (oldValue null when new)
//   characterData(node, oldValue)      before character data changes
//   replaceData(node, offset, count, data)
//                                      before character data changes
//   splitText(node, newNode, offset)   after splitText inserted the new
//                                      node, before node is truncated
//   normalizeMerge(node, current, length)
//                                      normalize: after the data of the Text
//                                      nodes following `node` was appended
//                                      to it, for each of them (`current`,
//                                      whose data starts at `length` in
//                                      node), before they are removed
'use strict';

const s = qv.s;

// Registered observers per node, in a slot of our own.
const kRegistered = Symbol.for('qv-internal:registeredObservers');
const kConstruct = Symbol('construct');

// The tree code captured this object when it loaded: fill it in place.
const mutation = qv.mutation ?? (qv.mutation = {active: false});

// The live-range and node-iterator code registers its steps here and
// calls refresh() when its count changes.
const liveRanges = {
  count: 0,
  inserted: null,
  willRemove: null,
  replaceData: null,
  splitText: null,
  normalizeMerge: null,
};
const iterators = {count: 0, willRemove: null};
// Layout (core/layout/layout.js) arms the watch after each layout source:
// the first change after it makes the layout stale.
const layoutWatch = {armed: false, changed: null};
function refresh() {
  mutation.active = observerCount > 0 || liveRanges.count > 0 || iterators.count > 0 ||
      layoutWatch.armed;
}
function layoutChanged() {
  layoutWatch.armed = false;
  refresh();
  layoutWatch.changed?.();
}

let observerCount = 0;  // Observers with at least one registration.
const pending = new Set();
let microtaskQueued = false;

const enqueueMicrotask = typeof qv.global.queueMicrotask === 'function' ?
    qv.global.queueMicrotask.bind(qv.global) :
    ((then, resolved) => (fn) => then.call(resolved, fn))(
        Promise.prototype.then, Promise.resolve());

function reportException(error) {
  if (qv.reportException) {
    qv.reportException(error);
  } else {
    // Thrown from a microtask of its own it reaches the engine's
    // uncaught-exception path (window.onerror, the console).
    enqueueMicrotask(() => {
      throw error;
    });
  }
}

const toNodeList = (array) => qv.staticNodeList ? qv.staticNodeList(array) : array;
const kEmpty = Object.freeze([]);

class MutationRecord {
  #type;
  #target;
  #added;
  #removed;
  #previous;
  #next;
  #name;
  #namespace;
  #oldValue;

  constructor(token, type, target, name, namespace, oldValue, added, removed,
      previous, next) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    this.#type = type;
    this.#target = target;
    this.#name = name;
    this.#namespace = namespace;
    this.#oldValue = oldValue;
    this.#added = added;
    this.#removed = removed;
    this.#previous = previous;
    this.#next = next;
  }
  get type() { return this.#type; }
  get target() { return this.#target; }
  get addedNodes() {
    if (!(this.#added instanceof Array)) return this.#added;
    return this.#added = toNodeList(this.#added);
  }
  get removedNodes() {
    if (!(this.#removed instanceof Array)) return this.#removed;
    return this.#removed = toNodeList(this.#removed);
  }
  get previousSibling() { return this.#previous; }
  get nextSibling() { return this.#next; }
  get attributeName() { return this.#name; }
  get attributeNamespace() { return this.#namespace; }
  get oldValue() { return this.#oldValue; }
}
Object.defineProperty(MutationRecord.prototype, Symbol.toStringTag,
    {value: 'MutationRecord', configurable: true});

function readOptions(options) {
  if (options !== undefined && options !== null && typeof options !== 'object' &&
      typeof options !== 'function') {
    throw new TypeError("Failed to execute 'observe' on 'MutationObserver': " +
        "The provided value is not of type 'MutationObserverInit'.");
  }
  const o = options ?? {};
  // Dictionary members in lexicographic order, as Web IDL reads them.
  const filter = o.attributeFilter;
  const attributeOldValue = o.attributeOldValue;
  const attributes = o.attributes;
  const characterData = o.characterData;
  const characterDataOldValue = o.characterDataOldValue;
  const childList = !!o.childList;
  const subtree = !!o.subtree;
  let attributeFilter = null;
  if (filter !== undefined) {
    if (filter === null || typeof filter !== 'object' ||
        typeof filter[Symbol.iterator] !== 'function') {
      throw new TypeError("Failed to execute 'observe' on 'MutationObserver': " +
          "The provided value cannot be converted to a sequence.");
    }
    attributeFilter = Array.from(filter, String);
  }
  return {
    childList,
    subtree,
    attributes: attributes === undefined ?
        (attributeOldValue !== undefined || attributeFilter !== null) : !!attributes,
    characterData: characterData === undefined ?
        characterDataOldValue !== undefined : !!characterData,
    attributeOldValue: attributeOldValue === undefined ? undefined : !!attributeOldValue,
    characterDataOldValue: characterDataOldValue === undefined ?
        undefined : !!characterDataOldValue,
    attributeFilter,
  };
}

function observeError(message) {
  return new TypeError(`Failed to execute 'observe' on 'MutationObserver': ${message}`);
}

// Set by MutationObserver's static block: they reach its private fields.
let enqueue;
let addTransient;
let notify;

class MutationObserver {
  #callback;
  #nodes = new Set();  // Nodes this observer is registered on.
  #transientNodes = new Set();
  #records = [];

  constructor(callback) {
    if (typeof callback !== 'function') {
      throw new TypeError("Failed to construct 'MutationObserver': " +
          "The callback provided as parameter 1 is not a function.");
    }
    this.#callback = callback;
  }

  observe(target, options) {
    if (!(#callback in this)) throw new TypeError('Illegal invocation');
    if (target === null || typeof target !== 'object' || target[s.nodeType] === undefined) {
      throw observeError("parameter 1 is not of type 'Node'.");
    }
    const o = readOptions(options);
    if (!o.childList && !o.attributes && !o.characterData) {
      throw observeError("The options object must set at least one of 'attributes', " +
          "'characterData', or 'childList' to true.");
    }
    if (o.attributeOldValue && !o.attributes) {
      throw observeError("The options object may only set 'attributeOldValue' to true " +
          "when 'attributes' is true or not present.");
    }
    if (o.attributeFilter !== null && !o.attributes) {
      throw observeError("The options object may only set 'attributeFilter' when " +
          "'attributes' is true or not present.");
    }
    if (o.characterDataOldValue && !o.characterData) {
      throw observeError("The options object may only set 'characterDataOldValue' " +
          "to true when 'characterData' is true or not present.");
    }
    let list = target[kRegistered];
    if (!list) list = target[kRegistered] = [];
    const existing = list.find((r) => r.observer === this && !r.source);
    if (existing) {
      // Re-observing replaces the options and drops transient registrations
      // made from the old ones.
      for (const node of this.#transientNodes) removeTransients(node, (r) => r.source === existing);
      existing.options = o;
      return;
    }
    list.push({observer: this, options: o, source: null});
    if (this.#nodes.size === 0) {
      observerCount++;
      refresh();
    }
    this.#nodes.add(target);
  }

  disconnect() {
    if (!(#callback in this)) throw new TypeError('Illegal invocation');
    for (const node of this.#nodes) {
      removeTransients(node, (r) => r.observer === this);
    }
    for (const node of this.#transientNodes) {
      removeTransients(node, (r) => r.observer === this);
    }
    if (this.#nodes.size > 0) {
      observerCount--;
      refresh();
    }
    this.#nodes.clear();
    this.#transientNodes.clear();
    this.#records = [];
  }

  takeRecords() {
    if (!(#callback in this)) throw new TypeError('Illegal invocation');
    const records = this.#records;
    this.#records = [];
    return records;
  }

  static {
    enqueue = (observer, record) => {
      observer.#records.push(record);
      pending.add(observer);
    };
    addTransient = (observer, node) => observer.#transientNodes.add(node);
    // The notify step for one observer.
    notify = (observer) => {
      const records = observer.#records;
      observer.#records = [];
      for (const node of observer.#transientNodes) {
        removeTransients(node, (r) => r.observer === observer && r.source !== null);
      }
      observer.#transientNodes.clear();
      if (records.length === 0) return;
      try {
        observer.#callback.call(observer, records, observer);
      } catch (e) {
        reportException(e);
      }
    };
  }
}

Object.defineProperty(MutationObserver.prototype, Symbol.toStringTag,
    {value: 'MutationObserver', configurable: true});

function removeTransients(node, test) {
  const list = node[kRegistered];
  if (!list) return;
  for (let i = list.length - 1; i >= 0; i--) {
    if (test(list[i])) list.splice(i, 1);
  }
}

function notifyObservers() {
  microtaskQueued = false;
  const observers = [...pending];
  pending.clear();
  for (const observer of observers) notify(observer);
}

function queueRecord(type, target, name, namespace, oldValue, added, removed,
    previous, next) {
  let interested = null;
  for (let node = target; node; node = node[s.parent]) {
    const list = node[kRegistered];
    if (list === undefined || list.length === 0) continue;
    for (const registered of list) {
      const o = registered.options;
      if (node !== target && !o.subtree) continue;
      if (type === 'attributes') {
        if (!o.attributes) continue;
        if (o.attributeFilter !== null &&
            (namespace !== null || !o.attributeFilter.includes(name))) {
          continue;
        }
      } else if (type === 'characterData') {
        if (!o.characterData) continue;
      } else if (!o.childList) {
        continue;
      }
      interested ??= new Map();
      const observer = registered.observer;
      if (!interested.has(observer)) interested.set(observer, null);
      if ((type === 'attributes' && o.attributeOldValue) ||
          (type === 'characterData' && o.characterDataOldValue)) {
        interested.set(observer, oldValue);
      }
    }
  }
  if (interested === null) return;
  for (const [observer, mappedOldValue] of interested) {
    enqueue(observer, new MutationRecord(kConstruct, type, target,
        name, namespace, mappedOldValue, added, removed, previous, next));
  }
  if (!microtaskQueued) {
    microtaskQueued = true;
    enqueueMicrotask(notifyObservers);
  }
}

Object.assign(mutation, {
  inserted(parent, node) {
    if (layoutWatch.armed) layoutChanged();
    if (liveRanges.count > 0) liveRanges.inserted(parent, node);
  },

  willRemove(node) {
    if (layoutWatch.armed) layoutChanged();
    if (liveRanges.count > 0) liveRanges.willRemove(node);
    if (iterators.count > 0) iterators.willRemove(node);
    if (observerCount === 0) return;
    // Observers of the ancestors with `subtree` keep seeing the removed
    // subtree until their next notification.
    for (let a = node[s.parent]; a; a = a[s.parent]) {
      const list = a[kRegistered];
      if (list === undefined) continue;
      for (const registered of list) {
        if (!registered.options.subtree) continue;
        let own = node[kRegistered];
        if (!own) own = node[kRegistered] = [];
        own.push({observer: registered.observer, options: registered.options,
          source: registered});
        addTransient(registered.observer, node);
      }
    }
  },

  childList(target, added, removed, previousSibling, nextSibling) {
    if (layoutWatch.armed) layoutChanged();
    if (observerCount === 0) return;
    queueRecord('childList', target, null, null, null,
        added.length ? added : kEmpty, removed.length ? removed : kEmpty,
        previousSibling ?? null, nextSibling ?? null);
  },

  attributes(element, localName, namespace, oldValue) {
    if (layoutWatch.armed) layoutChanged();
    if (observerCount === 0) return;
    queueRecord('attributes', element, localName, namespace ?? null, oldValue ?? null,
        kEmpty, kEmpty, null, null);
  },

  characterData(node, oldValue) {
    if (layoutWatch.armed) layoutChanged();
    if (observerCount === 0) return;
    queueRecord('characterData', node, null, null, oldValue, kEmpty, kEmpty, null, null);
  },

  replaceData(node, offset, count, data) {
    if (liveRanges.count > 0) liveRanges.replaceData(node, offset, count, data);
  },

  splitText(node, newNode, offset) {
    if (liveRanges.count > 0) liveRanges.splitText(node, newNode, offset);
  },

  normalizeMerge(node, current, length) {
    if (liveRanges.count > 0) liveRanges.normalizeMerge(node, current, length);
  },

  liveRanges,
  iterators,
  layoutWatch,
  refresh,
});
refresh();

for (const iface of [MutationObserver, MutationRecord]) qv.webidl?.(iface);
qv.MutationObserver = MutationObserver;
qv.MutationRecord = MutationRecord;
qv.expose('MutationObserver', MutationObserver);
qv.expose('MutationRecord', MutationRecord);
