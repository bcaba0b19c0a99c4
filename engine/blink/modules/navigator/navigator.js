// What navigator and the window add for pages: languages, onLine,
// hardwareConcurrency and devicePixelRatio. userAgent, platform and
// language stay the engine's own.
'use strict';

const {native, global} = qv;
const navigator = global.navigator;

if (navigator && typeof navigator === 'object') {
  const language = `${navigator.language || 'en-US'}`;
  const base = language.split('-')[0];
  const languages = Object.freeze(base && base !== language ?
                                      [language, base] : [language]);
  const cpus = native.hardwareConcurrency ?
      Math.max(1, native.hardwareConcurrency() | 0) : 1;
  const target = Object.getPrototypeOf(navigator) !== Object.prototype ?
      Object.getPrototypeOf(navigator) : navigator;
  const define = (name, get) => {
    if (Object.getOwnPropertyDescriptor(target, name))
      return;
    Object.defineProperty(target, name,
                          {get, enumerable: true, configurable: true});
  };
  define('languages', () => languages);
  // The engine has no network-state signal: pages are told they are online.
  define('onLine', () => true);
  define('hardwareConcurrency', () => cpus);
}

const devicePixelRatio = native.devicePixelRatio;
Object.defineProperty(global, 'devicePixelRatio', {
  get() {
    return devicePixelRatio();
  },
  // A page may replace it, as the attribute is [Replaceable].
  set(value) {
    Object.defineProperty(global, 'devicePixelRatio', {
      value, writable: true, enumerable: true, configurable: true,
    });
  },
  enumerable: true,
  configurable: true,
});
