// AbortController and AbortSignal: abort(reason), timeout(ms), any(signals),
// throwIfAborted and the "abort" event. Modules that can be aborted (fetch,
// the body readers) follow a signal through qv.webapis.followSignal.
'use strict';

const {domError, fire, setTimer, defineEventHandlers,
       requireArgs} = qv.webapis;
const {EventTarget, Event} = qv;

let create;
let signalAbort;
let addAlgorithm;
let removeAlgorithm;

class AbortSignal extends EventTarget {
  #aborted = false;
  #reason = undefined;
  #algorithms = new Set();
  #dependents = null;  // Signals made by any() that follow this one.

  constructor(key) {
    if (key !== kConstructKey)
      throw new TypeError('Illegal constructor');
    super();
  }

  get aborted() {
    return this.#aborted;
  }

  get reason() {
    return this.#reason;
  }

  throwIfAborted() {
    if (this.#aborted)
      throw this.#reason;
  }

  static abort(reason = undefined) {
    const signal = create();
    signal.#aborted = true;
    signal.#reason = reason === undefined ?
        domError('AbortError', 'signal is aborted without reason') : reason;
    return signal;
  }

  static timeout(milliseconds) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'timeout' on 'AbortSignal'");
    const ms = Number(milliseconds);
    if (!Number.isFinite(ms) || ms < 0 || ms > Number.MAX_SAFE_INTEGER) {
      throw new TypeError(
          "Failed to execute 'timeout' on 'AbortSignal': Value is outside " +
          "the 'unsigned long long' value range.");
    }
    const signal = create();
    setTimer(() => {
      signalAbort(signal, domError('TimeoutError', 'signal timed out'));
    }, Math.trunc(ms));
    return signal;
  }

  static any(signals) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'any' on 'AbortSignal'");
    const list = [...signals];
    for (const signal of list) {
      if (!(signal instanceof AbortSignal) || !(#aborted in signal)) {
        throw new TypeError(
            "Failed to execute 'any' on 'AbortSignal': Failed to convert " +
            "value to 'AbortSignal'.");
      }
    }
    const result = create();
    for (const signal of list) {
      if (signal.#aborted) {
        result.#aborted = true;
        result.#reason = signal.#reason;
        return result;
      }
    }
    for (const signal of list)
      (signal.#dependents ??= new Set()).add(result);
    return result;
  }

  static {
    create = () => new AbortSignal(kConstructKey);
    signalAbort = (signal, reason) => {
      if (signal.#aborted)
        return;
      signal.#aborted = true;
      signal.#reason = reason === undefined ?
          domError('AbortError', 'signal is aborted without reason') : reason;
      const algorithms = [...signal.#algorithms];
      signal.#algorithms.clear();
      for (const algorithm of algorithms)
        algorithm(signal.#reason);
      fire(signal, new Event('abort'));
      const dependents = signal.#dependents;
      signal.#dependents = null;
      if (dependents) {
        for (const dependent of dependents)
          signalAbort(dependent, signal.#reason);
      }
    };
    addAlgorithm = (signal, algorithm) => signal.#algorithms.add(algorithm);
    removeAlgorithm = (signal, algorithm) =>
      signal.#algorithms.delete(algorithm);
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['aborted', 'reason', 'throwIfAborted']);
  }
}
const kConstructKey = Symbol('AbortSignal');
defineEventHandlers(AbortSignal.prototype, ['abort']);

class AbortController {
  #signal = create();

  get signal() {
    return this.#signal;
  }

  abort(reason = undefined) {
    signalAbort(this.#signal, reason);
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['signal', 'abort']);
  }
}

Object.assign(qv.webapis, {
  isAbortSignal: (value) => value instanceof AbortSignal,
  // Runs |algorithm(reason)| when |signal| aborts; the function returned
  // stops following.
  followSignal(signal, algorithm) {
    addAlgorithm(signal, algorithm);
    return () => removeAlgorithm(signal, algorithm);
  },
  abortSignal: signalAbort,
  newAbortSignal: create,
});
qv.expose('AbortController', AbortController);
qv.expose('AbortSignal', AbortSignal);
