// SpeechRecognition (also webkitSpeechRecognition): start() asks the
// embedder's speech-recognition manager (the "speech" device request);
// what the user says comes back as "result" events. Events: start,
// audiostart, result, error (not-allowed, audio-capture, aborted...),
// audioend, end.
'use strict';

const { native, EventTarget, Event } = qv;
const dispatch = EventTarget.prototype.dispatchEvent;
const { freeze, defineProperty } = Object;

const kState = Symbol('recognition');

const fire = (target, type, init = {}) => {
  const event = new Event(type);
  for (const [name, value] of Object.entries(init))
    defineProperty(event, name, { value, enumerable: true });
  dispatch.call(target, event);
  const handler = target['on' + type];
  if (typeof handler === 'function') handler.call(target, event);
};

const makeResults = (list) => {
  const results = list.map((item) => {
    const alternative = freeze({ transcript: item.transcript,
                                 confidence: item.confidence });
    const result = [alternative];
    result.isFinal = true;
    result.item = (i) => result[i] ?? null;
    return freeze(result);
  });
  results.item = (i) => results[i] ?? null;
  return freeze(results);
};

class SpeechRecognition extends EventTarget {
  constructor() {
    super();
    this[kState] = { requestId: 0, results: [] };
    this.lang = '';
    this.continuous = false;
    this.interimResults = false;
    this.maxAlternatives = 1;
    for (const name of ['onstart', 'onaudiostart', 'onresult', 'onerror',
                        'onaudioend', 'onend', 'onnomatch'])
      this[name] = null;
  }
  start() {
    const state = this[kState];
    if (state.requestId)
      throw new qv.DOMException('recognition has already started.',
                                'InvalidStateError');
    state.results = [];
    const params = { lang: String(this.lang), continuous: !!this.continuous,
                     interimResults: !!this.interimResults };
    state.requestId = native.deviceRequest(
        'speech', JSON.stringify(params), (json) => {
          const reply = JSON.parse(json);
          switch (reply.event) {
            case 'start':
              fire(this, 'start');
              fire(this, 'audiostart');
              break;
            case 'result':
              state.results.push(reply);
              fire(this, 'result', {
                resultIndex: state.results.length - 1,
                results: makeResults(state.results),
              });
              break;
            case 'error':
              fire(this, 'error', { error: reply.error, message: '' });
              break;
            case 'end':
              state.requestId = 0;
              fire(this, 'audioend');
              fire(this, 'end');
              break;
          }
        });
    if (!state.requestId) {
      queueMicrotask(() => {
        fire(this, 'error', { error: 'not-allowed', message: '' });
        fire(this, 'end');
      });
    }
  }
  stop() { this.abort(); }
  abort() {
    const state = this[kState];
    if (!state.requestId) return;
    native.cancelDeviceRequest(state.requestId);
    state.requestId = 0;
    queueMicrotask(() => fire(this, 'end'));
  }
}

qv.expose('SpeechRecognition', SpeechRecognition);
qv.expose('webkitSpeechRecognition', SpeechRecognition);
