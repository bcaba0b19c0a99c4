// The first internal file of every page context: the helpers the others
// use to install what the page sees, and the table of hooks C++ calls.
// Runs as `function (qv) { ... }`; `qv.native`, `qv.global` and `qv.s`
// are already there.
'use strict';

const { defineProperty } = Object;
const global = qv.global;

// C++ calls into the context through these (docs/page_engine_dom.md,
// "Hooks"); each owner adds its own.
qv.hooks = Object.create(null);

// Interfaces and functions of the window, the way Web IDL installs them:
// writable, configurable, not enumerable.
qv.expose = (name, value) => {
  defineProperty(global, name, {
    value,
    writable: true,
    enumerable: false,
    configurable: true,
  });
};

// The same for a getter (and optional setter) on the window, such as
// `document` or `devicePixelRatio`.
qv.exposeAccessor = (name, get, set) => {
  defineProperty(global, name, {
    get,
    set,
    enumerable: true,
    configurable: true,
  });
};
