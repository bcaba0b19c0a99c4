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
let lastFrameTime = -Infinity;

const runFrame = () => {
  timer = null;
  running = waiting;
  waiting = new Map();
  const time = now();
  lastFrameTime = time;
  for (const [handle, callback] of running) {
    // A callback may cancel a later one of the same frame.
    if (!running.has(handle)) continue;
    try {
      callback(time);
    } catch (error) {
      qv.reportException(error);
    }
  }
  running = null;
  if (waiting.size) schedule();
};

// The next grid point at least half a frame after the last frame (timers
// count whole milliseconds and may fire a little early or late).
const schedule = () => {
  if (timer !== null) return;
  const time = now();
  const earliest = Math.max(time, lastFrameTime + kFrameMs / 2);
  const next = (Math.floor(earliest / kFrameMs) + 1) * kFrameMs;
  timer = Reflect.apply(setTimer, global,
                        [runFrame, Math.max(1, Math.ceil(next - time))]);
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
