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

// reportError(e): reports as if uncaught (the HTML global function).
qv.expose('reportError', function reportError(error) {
  if (arguments.length === 0) {
    throw new TypeError("Failed to execute 'reportError' on 'Window': 1 " +
        'argument required, but only 0 present.');
  }
  if (typeof qv.reportException === 'function') {
    qv.reportException(error);
    return;
  }
  let text = 'Uncaught ';
  try { text += error?.stack ?? String(error); } catch (e) { text += 'exception'; }
  if (!qv.hooks.reportError(error, text, '', 0, 0))
    qv.native.console(3, text, '', 0);
});
