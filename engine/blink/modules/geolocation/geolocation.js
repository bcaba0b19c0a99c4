// navigator.geolocation: the position comes from the embedder's location
// provider (the "geolocation" device request). getCurrentPosition answers
// once; watchPosition each time the position changes, until clearWatch.
// Errors: 1 permission denied, 2 position unavailable, 3 timeout.
'use strict';

const { native, global } = qv;
const navigator = global.navigator;
const { freeze } = Object;
const setTimer = global.setTimeout.bind(global);
const clearTimer = global.clearTimeout.bind(global);

const kInternal = Symbol('internal');

class GeolocationPositionError {
  constructor(token, code, message) {
    if (token !== kInternal) throw new TypeError('Illegal constructor');
    this.code = code;
    this.message = message;
    freeze(this);
  }
}
GeolocationPositionError.PERMISSION_DENIED = 1;
GeolocationPositionError.POSITION_UNAVAILABLE = 2;
GeolocationPositionError.TIMEOUT = 3;
Object.assign(GeolocationPositionError.prototype,
              { PERMISSION_DENIED: 1, POSITION_UNAVAILABLE: 2, TIMEOUT: 3 });

const makePosition = (position) => freeze({
  coords: freeze({
    latitude: position.latitude,
    longitude: position.longitude,
    accuracy: position.accuracy,
    altitude: null, altitudeAccuracy: null, heading: null, speed: null,
  }),
  timestamp: Math.round(position.timestamp),
});

const watches = new Map();
let nextWatch = 1;

function start(success, error, options, watch) {
  if (typeof success !== 'function') {
    throw new TypeError("Failed to execute 'getCurrentPosition' on " +
                        "'Geolocation': The callback provided as parameter " +
                        '1 is not a function.');
  }
  const timeout = options && Number.isFinite(Number(options.timeout)) ?
      Math.max(0, Number(options.timeout)) : Infinity;
  let timer = null;
  let done = false;
  const fail = (code, message) => {
    if (typeof error === 'function')
      error(new GeolocationPositionError(kInternal, code, message));
  };
  const armTimer = () => {
    if (timeout === Infinity) return;
    timer = setTimer(() => {
      if (done) return;
      if (!watch) {
        done = true;
        native.cancelDeviceRequest(requestId);
      }
      fail(3, 'Timeout expired');
    }, timeout);
  };
  const requestId = native.deviceRequest(
      'geolocation', JSON.stringify({ watch }), (json) => {
        if (done) return;
        const reply = JSON.parse(json);
        if (timer !== null) clearTimer(timer);
        timer = null;
        if (!watch) done = true;
        if (reply.position) {
          success(makePosition(reply.position));
        } else {
          if (reply.error === 1) done = true;
          fail(reply.error || 2, reply.message || 'Position unavailable');
        }
        if (watch && !done) armTimer();
      });
  if (!requestId) {
    done = true;
    queueMicrotask(() => fail(2, 'Position unavailable'));
    return { requestId: 0 };
  }
  armTimer();
  return { requestId, stop() { done = true; if (timer !== null) clearTimer(timer); } };
}

class Geolocation {
  constructor(token) {
    if (token !== kInternal) throw new TypeError('Illegal constructor');
  }
  getCurrentPosition(success, error = null, options = {}) {
    start(success, error, options, false);
  }
  watchPosition(success, error = null, options = {}) {
    const handle = start(success, error, options, true);
    const id = nextWatch++;
    watches.set(id, handle);
    return id;
  }
  clearWatch(id) {
    const handle = watches.get(Number(id));
    if (!handle) return;
    watches.delete(Number(id));
    if (handle.stop) handle.stop();
    if (handle.requestId) native.cancelDeviceRequest(handle.requestId);
  }
}

if (navigator && typeof navigator === 'object') {
  const geolocation = new Geolocation(kInternal);
  const target = Object.getPrototypeOf(navigator) !== Object.prototype ?
      Object.getPrototypeOf(navigator) : navigator;
  Object.defineProperty(target, 'geolocation', {
    get: () => geolocation, enumerable: true, configurable: true,
  });
}

qv.expose('Geolocation', Geolocation);
qv.expose('GeolocationPositionError', GeolocationPositionError);
