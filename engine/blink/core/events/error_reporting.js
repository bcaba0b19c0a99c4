// Uncaught errors and unhandled rejections, as HTML reports them: an
// ErrorEvent "error" at the window (onerror gets its five arguments, see
// event_handlers.js), "unhandledrejection" and "rejectionhandled"
// (PromiseRejectionEvent). A cancelled event means the page handled it;
// otherwise C++ logs it to the console with its stack.
'use strict';

const global = qv.global;
const ErrorEvent = qv.ErrorEvent;
const PromiseRejectionEvent = qv.PromiseRejectionEvent;

// Fires a trusted event at the window; false when a listener cancelled it.
const fireAtWindow = (type, init, EventClass) => {
  if (typeof qv.fireEvent === 'function')
    return qv.fireEvent(global, type, init, EventClass);
  return global.dispatchEvent(new EventClass(type, init));
};

// An error thrown while an error is being reported is logged, never
// reported again.
let reporting = false;

qv.hooks.reportError = (error, message, url, line, column) => {
  if (reporting) return false;
  reporting = true;
  try {
    return !fireAtWindow('error', {
      message: `${message ?? ''}`,
      filename: `${url ?? ''}`,
      lineno: Number(line) >>> 0,
      colno: Number(column) >>> 0,
      error,
      cancelable: true,
    }, ErrorEvent);
  } finally {
    reporting = false;
  }
};

qv.hooks.reportRejection = (promise, reason) => !fireAtWindow(
    'unhandledrejection', { promise, reason, cancelable: true },
    PromiseRejectionEvent);

qv.hooks.revokeRejection = (promise, reason) => {
  fireAtWindow('rejectionhandled', { promise, reason }, PromiseRejectionEvent);
};

// Reports an exception of internal code's callbacks (listeners, frame
// callbacks) when the DOM core has not defined how.
if (typeof qv.reportException !== 'function') {
  qv.reportException = (error) => {
    let message = 'Uncaught ';
    let url = '';
    let line = 0;
    let column = 0;
    try {
      message += error instanceof Error ? `${error.name}: ${error.message}` :
          String(error);
      const frame = /\(?([^()\s]+):(\d+):(\d+)\)?\s*$/m
          .exec(String(error?.stack ?? '').split('\n')[1] ?? '');
      if (frame) [, url, line, column] = [null, frame[1], +frame[2], +frame[3]];
    } catch (e) {
      message += 'exception';
    }
    if (qv.hooks.reportError(error, message, url, line, column)) return;
    let text = message;
    try { if (error?.stack) text = `Uncaught ${error.stack}`; } catch (e) {}
    qv.native.console(3, text, url, line);
  };
}

// reportError(e): reports as if uncaught (the HTML global function).
qv.expose('reportError', function reportError(error) {
  if (arguments.length === 0) {
    throw new TypeError("Failed to execute 'reportError' on 'Window': 1 " +
        'argument required, but only 0 present.');
  }
  qv.reportException(error);
});
