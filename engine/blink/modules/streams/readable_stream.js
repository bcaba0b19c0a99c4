// ReadableStream with a default controller and reader: what response and
// Blob bodies are read through (getReader, async iteration, tee, cancel).
// Byte streams, BYOB readers and piping are not there.
'use strict';

const {requireArgs} = qv.webapis;
const kKey = Symbol('streams');

let streamOps;

class ReadableStreamDefaultController {
  #stream;

  constructor(key, stream) {
    if (key !== kKey)
      throw new TypeError('Illegal constructor');
    this.#stream = stream;
  }

  get desiredSize() {
    return streamOps.desiredSize(this.#stream);
  }

  enqueue(chunk = undefined) {
    streamOps.enqueue(this.#stream, chunk);
  }

  close() {
    streamOps.close(this.#stream);
  }

  error(reason = undefined) {
    streamOps.error(this.#stream, reason);
  }

  static {
    qv.webapis.brand(this);
  }
}

class ReadableStreamDefaultReader {
  #stream = null;
  #closed;
  #resolveClosed;
  #rejectClosed;

  constructor(stream) {
    requireArgs(arguments.length, 1,
                "Failed to construct 'ReadableStreamDefaultReader'");
    streamOps.lock(stream, this);
    this.#stream = stream;
    this.#closed = new Promise((resolve, reject) => {
      this.#resolveClosed = resolve;
      this.#rejectClosed = reject;
    });
    this.#closed.catch(() => {});
    const state = streamOps.state(stream);
    if (state === 'closed')
      this.#resolveClosed(undefined);
    else if (state === 'errored')
      this.#rejectClosed(streamOps.storedError(stream));
  }

  get closed() {
    return this.#closed;
  }

  read() {
    if (!this.#stream) {
      return Promise.reject(new TypeError(
          'This readable stream reader has been released and cannot be ' +
          'used to read from its previous owner stream'));
    }
    return streamOps.read(this.#stream);
  }

  cancel(reason = undefined) {
    if (!this.#stream) {
      return Promise.reject(
          new TypeError('This readable stream reader has been released.'));
    }
    return streamOps.cancel(this.#stream, reason);
  }

  releaseLock() {
    if (!this.#stream)
      return;
    streamOps.release(this.#stream, this);
    this.#stream = null;
    const error = new TypeError('The reader was released.');
    this.#rejectClosed(error);
    this.#closed = Promise.reject(error);
    this.#closed.catch(() => {});
  }

  static {
    // The stream reports its end to the reader that holds it.
    qv.webapis.readerSettled = (reader, error) => {
      if (error === undefined)
        reader.#resolveClosed(undefined);
      else
        reader.#rejectClosed(error);
    };
    qv.webapis.brand(this);
  }
}

class ReadableStream {
  #state = 'readable';
  #queue = [];
  #reads = [];  // Pending read() promises' {resolve, reject}.
  #reader = null;
  #disturbed = false;
  #error = undefined;
  #closeRequested = false;
  #highWaterMark = 1;
  #source = null;
  #controller = null;
  #pulling = false;
  #pullAgain = false;
  #started = false;

  constructor(underlyingSource = undefined, strategy = undefined) {
    const source = underlyingSource ?? {};
    if (source.type !== undefined) {
      throw new RangeError(
          "Failed to construct 'ReadableStream': byte streams are not " +
          'supported.');
    }
    const hwm = strategy?.highWaterMark;
    if (hwm !== undefined) {
      const n = Number(hwm);
      if (Number.isNaN(n) || n < 0) {
        throw new RangeError(
            "Failed to construct 'ReadableStream': Cannot construct a " +
            'ReadableStream with a negative or NaN highWaterMark.');
      }
      this.#highWaterMark = n;
    }
    this.#source = source;
    this.#controller = new ReadableStreamDefaultController(kKey, this);
    let started;
    try {
      started = typeof source.start === 'function' ?
          Reflect.apply(source.start, source, [this.#controller]) : undefined;
    } catch (error) {
      this.#fail(error);
      throw error;
    }
    Promise.resolve(started).then(() => {
      this.#started = true;
      this.#pullIfNeeded();
    }, (error) => this.#fail(error));
  }

  get locked() {
    return this.#reader !== null;
  }

  cancel(reason = undefined) {
    if (this.#reader) {
      return Promise.reject(
          new TypeError('Cannot cancel a locked ReadableStream.'));
    }
    return this.#cancel(reason);
  }

  getReader(options = undefined) {
    if (options?.mode !== undefined) {
      throw new RangeError(
          "Failed to execute 'getReader' on 'ReadableStream': BYOB readers " +
          'are not supported.');
    }
    return new ReadableStreamDefaultReader(this);
  }

  tee() {
    const reader = this.getReader();
    const branches = [];
    let canceled = 0;
    let reasons = [];
    let resolveCancel;
    const cancelPromise = new Promise((resolve) => (resolveCancel = resolve));
    const pull = () => reader.read().then(({value, done}) => {
      for (const branch of branches) {
        if (done)
          branch.controller?.close();
        else
          branch.controller?.enqueue(value);
      }
    }, (error) => {
      for (const branch of branches)
        branch.controller?.error(error);
    });
    for (let i = 0; i < 2; i++) {
      const branch = {controller: null};
      branches.push(branch);
      branch.stream = new ReadableStream({
        start(controller) {
          branch.controller = controller;
        },
        pull,
        cancel(reason) {
          branch.controller = null;
          reasons[i] = reason;
          if (++canceled === 2)
            resolveCancel(reader.cancel(reasons));
          return cancelPromise;
        },
      });
    }
    return [branches[0].stream, branches[1].stream];
  }

  values(options = undefined) {
    const reader = this.getReader();
    const preventCancel = !!options?.preventCancel;
    const proto = Object.getPrototypeOf(
        Object.getPrototypeOf((async function*() {})()));
    const iterator = Object.create(proto);
    iterator.next = () => reader.read().then((result) => {
      if (result.done)
        reader.releaseLock();
      return result;
    });
    iterator.return = (value) => {
      const done = preventCancel ? Promise.resolve() : reader.cancel(value);
      return done.then(() => {
        reader.releaseLock();
        return {value, done: true};
      });
    };
    return iterator;
  }

  #cancel(reason) {
    this.#disturbed = true;
    if (this.#state === 'closed')
      return Promise.resolve(undefined);
    if (this.#state === 'errored')
      return Promise.reject(this.#error);
    this.#queue = [];
    this.#closeNow();
    const source = this.#source;
    try {
      const result = typeof source.cancel === 'function' ?
          Reflect.apply(source.cancel, source, [reason]) : undefined;
      return Promise.resolve(result).then(() => undefined);
    } catch (error) {
      return Promise.reject(error);
    }
  }

  #closeNow() {
    this.#state = 'closed';
    for (const read of this.#reads.splice(0))
      read.resolve({value: undefined, done: true});
    if (this.#reader)
      qv.webapis.readerSettled(this.#reader);
  }

  #fail(error) {
    if (this.#state !== 'readable')
      return;
    this.#state = 'errored';
    this.#error = error;
    this.#queue = [];
    for (const read of this.#reads.splice(0))
      read.reject(error);
    if (this.#reader)
      qv.webapis.readerSettled(this.#reader, error);
  }

  #pullIfNeeded() {
    if (!this.#started || this.#state !== 'readable' || this.#closeRequested)
      return;
    if (this.#reads.length === 0 &&
        this.#highWaterMark - this.#queue.length <= 0)
      return;
    if (this.#pulling) {
      this.#pullAgain = true;
      return;
    }
    const source = this.#source;
    if (typeof source.pull !== 'function')
      return;
    this.#pulling = true;
    let pulled;
    try {
      pulled = Reflect.apply(source.pull, source, [this.#controller]);
    } catch (error) {
      this.#fail(error);
      return;
    }
    Promise.resolve(pulled).then(() => {
      this.#pulling = false;
      if (this.#pullAgain) {
        this.#pullAgain = false;
        this.#pullIfNeeded();
      }
    }, (error) => this.#fail(error));
  }

  static {
    streamOps = {
      state: (stream) => stream.#state,
      storedError: (stream) => stream.#error,
      desiredSize(stream) {
        if (stream.#state === 'errored')
          return null;
        if (stream.#state === 'closed')
          return 0;
        return stream.#highWaterMark - stream.#queue.length;
      },
      enqueue(stream, chunk) {
        if (stream.#state !== 'readable' || stream.#closeRequested) {
          throw new TypeError(
              "Failed to execute 'enqueue' on " +
              "'ReadableStreamDefaultController': Cannot enqueue a chunk " +
              'into a closed readable stream.');
        }
        if (stream.#reads.length)
          stream.#reads.shift().resolve({value: chunk, done: false});
        else
          stream.#queue.push(chunk);
        stream.#pullIfNeeded();
      },
      close(stream) {
        if (stream.#state !== 'readable' || stream.#closeRequested) {
          throw new TypeError(
              "Failed to execute 'close' on " +
              "'ReadableStreamDefaultController': Cannot close a closed " +
              'readable stream.');
        }
        stream.#closeRequested = true;
        if (stream.#queue.length === 0)
          stream.#closeNow();
      },
      error: (stream, reason) => stream.#fail(reason),
      lock(stream, reader) {
        if (!(#state in stream)) {
          throw new TypeError(
              "Failed to construct 'ReadableStreamDefaultReader': parameter " +
              "1 is not of type 'ReadableStream'.");
        }
        if (stream.#reader) {
          throw new TypeError(
              "Failed to construct 'ReadableStreamDefaultReader': " +
              'ReadableStreamDefaultReader constructor can only accept ' +
              'readable streams that are not yet locked to a reader');
        }
        stream.#reader = reader;
      },
      release(stream, reader) {
        if (stream.#reader !== reader)
          return;
        const error = new TypeError('The reader was released.');
        for (const read of stream.#reads.splice(0))
          read.reject(error);
        stream.#reader = null;
      },
      read(stream) {
        stream.#disturbed = true;
        if (stream.#queue.length) {
          const value = stream.#queue.shift();
          if (stream.#closeRequested && stream.#queue.length === 0)
            stream.#closeNow();
          else
            stream.#pullIfNeeded();
          return Promise.resolve({value, done: false});
        }
        if (stream.#state === 'closed')
          return Promise.resolve({value: undefined, done: true});
        if (stream.#state === 'errored')
          return Promise.reject(stream.#error);
        return new Promise((resolve, reject) => {
          stream.#reads.push({resolve, reject});
          stream.#pullIfNeeded();
        });
      },
      cancel: (stream, reason) => stream.#cancel(reason),
    };
    qv.webapis.isReadableStream = (value) =>
      typeof value === 'object' && value !== null && #state in value;
    qv.webapis.streamDisturbed = (stream) => stream.#disturbed;
    qv.webapis.brand(this);
    Object.defineProperty(this.prototype, Symbol.asyncIterator, {
      value: this.prototype.values, writable: true, configurable: true,
    });
  }
}

qv.webapis.ReadableStream = ReadableStream;

// A stream that gives |bytes| as one chunk.
qv.webapis.streamOfBytes = (bytes) => new ReadableStream({
  start(controller) {
    if (bytes.length)
      controller.enqueue(bytes.slice());
    controller.close();
  },
});

qv.expose('ReadableStream', ReadableStream);
qv.expose('ReadableStreamDefaultReader', ReadableStreamDefaultReader);
qv.expose('ReadableStreamDefaultController', ReadableStreamDefaultController);
