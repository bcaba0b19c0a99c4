// requestAnimationFrame / cancelAnimationFrame: frames at a steady 60 Hz on
// the renderer's loop (the window's timers), aligned to a grid of the
// context's clock. Every callback of one frame gets the same timestamp;
// nothing is scheduled while no callback waits, so an idle page costs no
// CPU.
'use strict';

const global = qv.global;
const now = qv.native.now;
const setTimer = global.setTimeout;
const clearTimer = global.clearTimeout;
const kFrameMs = 1000 / 60;

let waiting = new Map();
let running = null;
let lastHandle = 0;
let timer = null;

const report = (error) => {
  if (typeof qv.reportException === 'function') {
    qv.reportException(error);
    return;
  }
  // Thrown from a task of its own: the engine reports it as uncaught.
  Reflect.apply(setTimer, global, [() => { throw error; }, 0]);
};

const runFrame = () => {
  timer = null;
  running = waiting;
  waiting = new Map();
  const time = now();
  for (const [handle, callback] of running) {
    // A callback may cancel a later one of the same frame.
    if (!running.has(handle)) continue;
    try {
      callback(time);
    } catch (error) {
      report(error);
    }
  }
  running = null;
  if (waiting.size) schedule();
};

const schedule = () => {
  if (timer !== null) return;
  const time = now();
  const next = (Math.floor(time / kFrameMs) + 1) * kFrameMs;
  timer = Reflect.apply(setTimer, global, [runFrame, Math.max(0, next - time)]);
};

qv.expose('requestAnimationFrame', function requestAnimationFrame(callback) {
  if (typeof callback !== 'function') {
    throw new TypeError("Failed to execute 'requestAnimationFrame' on " +
        "'Window': The callback provided as parameter 1 is not a function.");
  }
  const handle = ++lastHandle;
  waiting.set(handle, callback);
  if (running === null) schedule();
  return handle;
});

qv.expose('cancelAnimationFrame', function cancelAnimationFrame(handle) {
  const key = Number(handle) >>> 0;
  waiting.delete(key);
  running?.delete(key);
  if (waiting.size === 0 && running === null && timer !== null) {
    Reflect.apply(clearTimer, global, [timer]);
    timer = null;
  }
});
