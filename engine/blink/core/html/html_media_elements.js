'use strict';
// Media elements: <audio> and <video> with the standard's states, events
// and play() promise, without decoding. Resource selection fetches the
// media's head: a resource that answers counts as loaded with an unknown
// length (duration Infinity) and plays on a clock (currentTime advances,
// "timeupdate" every 250 ms); one that fails is MEDIA_ERR_SRC_NOT_SUPPORTED.
// Playing needs the user's gesture, except in a Node frame.
const s = qv.s;
const {reflect, defineElement, HTMLElement} = qv;
const native = qv.native;
const mediaKey = Symbol('media');
// Captured now: a page's own setTimeout never runs engine code.
const setTimer = qv.global.setTimeout;
const clearTimer = qv.global.clearTimeout;
const setTimeout = (f, ms) => setTimer.call(qv.global, f, ms);
const clearTimeout = (id) => clearTimer.call(qv.global, id);

class MediaError {
  #code; #message;
  constructor(key, code, message) {
    if (key !== mediaKey) throw new TypeError('Illegal constructor');
    this.#code = code;
    this.#message = message;
  }
  get code() { return this.#code; }
  get message() { return this.#message; }
}
for (const [k, v] of Object.entries({MEDIA_ERR_ABORTED: 1, MEDIA_ERR_NETWORK: 2,
  MEDIA_ERR_DECODE: 3, MEDIA_ERR_SRC_NOT_SUPPORTED: 4})) {
  Object.defineProperty(MediaError, k, {value: v, enumerable: true});
  Object.defineProperty(MediaError.prototype, k, {value: v, enumerable: true});
}

const EMPTY = 0, IDLE = 1, LOADING = 2, NO_SOURCE = 3;
const HAVE_NOTHING = 0, HAVE_METADATA = 1, HAVE_CURRENT_DATA = 2, HAVE_ENOUGH_DATA = 4;

function media(el) {
  let m = el[mediaKey];
  if (!m) {
    m = {networkState: EMPTY, readyState: HAVE_NOTHING, paused: true, ended: false,
         seeking: false, error: null, duration: NaN, position: 0, clockStart: 0,
         rate: 1, defaultRate: 1, currentSrc: '', pending: [], loadId: 0, generation: 0,
         timer: null, autoplaying: true, played: false};
    Object.defineProperty(el, mediaKey, {value: m, configurable: true});
  }
  return m;
}
const later = (f) => (native.postTask ?? ((g) => setTimeout(g, 0)))(f);
const fire = (el, type) => qv.fireEvent(el, type);
const now = () => (native.now?.() ?? Date.now()) / 1000;
const attr = (el, name) => qv.getAttr(el, name);

function currentTime(m) {
  if (m.paused || m.readyState < HAVE_ENOUGH_DATA || m.seeking) return m.position;
  return m.position + (now() - m.clockStart) * m.rate;
}
function stopClock(m) {
  m.position = currentTime(m);
  m.clockStart = now();
  if (m.timer !== null) { clearTimeout(m.timer); m.timer = null; }
}
function startClock(el, m) {
  m.clockStart = now();
  if (m.timer !== null) return;
  const tick = () => {
    m.timer = null;
    if (m.paused || m.readyState < HAVE_ENOUGH_DATA) return;
    fire(el, 'timeupdate');
    m.timer = setTimeout(tick, 250);
  };
  m.timer = setTimeout(tick, 250);
}

function settle(m, error) {
  const pending = m.pending.splice(0);
  for (const p of pending) error ? p.reject(error) : p.resolve();
}

// "Notify about playing".
function notifyPlaying(el, m) {
  fire(el, 'playing');
  settle(m, null);
  startClock(el, m);
}

function sourceURL(el) {
  const src = attr(el, 'src');
  if (src !== null) return src === '' ? null : src;
  for (let c = el[s.firstChild]; c !== null; c = c[s.next]) {
    if (c[s.localName] === 'source' && c[s.namespace] === qv.HTML_NS) {
      const value = attr(c, 'src');
      if (value) return value;
    }
  }
  return null;
}

function failSource(el, m, generation) {
  if (m.generation !== generation) return;
  m.error = new MediaError(mediaKey, 4, 'MEDIA_ELEMENT_ERROR: Format error');
  m.networkState = NO_SOURCE;
  fire(el, 'error');
  settle(m, new qv.DOMException('The element has no supported sources.', 'NotSupportedError'));
}

function reachReadyState(el, m, generation) {
  if (m.generation !== generation) return;
  m.duration = Infinity;
  m.readyState = HAVE_METADATA;
  fire(el, 'durationchange');
  fire(el, 'loadedmetadata');
  if (m.generation !== generation) return;
  m.readyState = HAVE_ENOUGH_DATA;
  m.networkState = IDLE;
  fire(el, 'loadeddata');
  fire(el, 'canplay');
  if (!m.paused) notifyPlaying(el, m);
  // Autoplay: only where playing is allowed without the user.
  if (m.paused && m.autoplaying && attr(el, 'autoplay') !== null && qv.inNodeFrame?.(el)) {
    m.paused = false;
    m.autoplaying = false;
    fire(el, 'play');
    notifyPlaying(el, m);
  }
  fire(el, 'canplaythrough');
  fire(el, 'suspend');
}

// The media element load algorithm, then resource selection.
function loadMedia(el) {
  const m = media(el);
  m.generation++;
  const generation = m.generation;
  if (m.loadId) { native.cancelLoad?.(m.loadId); m.loadId = 0; }
  settle(m, new qv.DOMException('The play() request was interrupted by a new load request.', 'AbortError'));
  if (m.networkState !== EMPTY) {
    fire(el, 'emptied');
    stopClock(m);
    m.networkState = EMPTY;
    m.readyState = HAVE_NOTHING;
    m.paused = true;
    m.seeking = false;
    m.position = 0;
    m.duration = NaN;
  }
  m.error = null;
  m.autoplaying = true;
  m.ended = false;
  const src = sourceURL(el);
  if (src === null) {
    m.networkState = EMPTY;
    return;
  }
  m.networkState = LOADING;
  const doc = el[s.ownerDocument];
  const parsed = qv.parseURL?.(src, doc.baseURI ?? doc[s.url]) ?? null;
  later(() => {
    if (m.generation !== generation) return;
    fire(el, 'loadstart');
    if (parsed === null) { failSource(el, m, generation); return; }
    const url = parsed[0];
    m.currentSrc = url;
    if (/^(data|blob):/i.test(url)) { reachReadyState(el, m, generation); return; }
    try {
      let answered = false;
      m.loadId = native.load({method: 'GET', url, headers: ['Range', 'bytes=0-'], body: null,
                              purpose: 'image', withCredentials: true}, (kind, a) => {
        if (m.generation !== generation) return;
        if (kind === 'response') {
          answered = true;
          const id = m.loadId;
          m.loadId = 0;
          native.cancelLoad?.(id);
          if (a.status >= 400) failSource(el, m, generation);
          else reachReadyState(el, m, generation);
        } else if (kind === 'done' && !answered) {
          m.loadId = 0;
          failSource(el, m, generation);
        }
      });
    } catch (e) {
      failSource(el, m, generation);
    }
  });
}

class HTMLMediaElement extends HTMLElement {
  get currentSrc() { return media(this).currentSrc; }
  get networkState() { return media(this).networkState; }
  get readyState() { return media(this).readyState; }
  get seeking() { return media(this).seeking; }
  get currentTime() { return currentTime(media(this)); }
  set currentTime(v) {
    v = Number(v);
    if (!Number.isFinite(v)) {
      throw new TypeError("Failed to set the 'currentTime' property on 'HTMLMediaElement': The provided double value is non-finite.");
    }
    const m = media(this);
    m.position = Math.max(0, v);
    m.clockStart = now();
    if (m.readyState === HAVE_NOTHING) return;
    m.seeking = true;
    fire(this, 'seeking');
    later(() => {
      m.seeking = false;
      m.clockStart = now();
      fire(this, 'timeupdate');
      fire(this, 'seeked');
    });
  }
  get duration() { return media(this).duration; }
  get paused() { return media(this).paused; }
  get ended() { return media(this).ended; }
  get defaultPlaybackRate() { return media(this).defaultRate; }
  set defaultPlaybackRate(v) {
    v = Number(v);
    if (!Number.isFinite(v)) throw new TypeError('The provided double value is non-finite.');
    media(this).defaultRate = v;
    fire(this, 'ratechange');
  }
  get playbackRate() { return media(this).rate; }
  set playbackRate(v) {
    v = Number(v);
    if (!Number.isFinite(v)) throw new TypeError('The provided double value is non-finite.');
    const m = media(this);
    stopClock(m);
    m.rate = v;
    if (!m.paused && m.readyState >= HAVE_ENOUGH_DATA) startClock(this, m);
    fire(this, 'ratechange');
  }
  get volume() { return this[s.value] ?? 1; }
  set volume(v) {
    v = Number(v);
    if (!(v >= 0 && v <= 1)) {
      throw new qv.DOMException(`The volume provided (${v}) is outside the range [0, 1].`, 'IndexSizeError');
    }
    if (this[s.value] !== v) {
      this[s.value] = v;
      later(() => fire(this, 'volumechange'));
    }
  }
  get muted() { return this[s.data] ?? qv.getAttr(this, 'muted') !== null; }
  set muted(v) {
    if (this.muted !== !!v) {
      this[s.data] = !!v;
      later(() => fire(this, 'volumechange'));
    }
  }
  get error() { return media(this).error; }
  get buffered() { return emptyRanges(); }
  get played() { return emptyRanges(); }
  get seekable() { return emptyRanges(); }
  get textTracks() { return []; }
  load() { loadMedia(this); }
  pause() {
    const m = media(this);
    if (m.networkState === EMPTY) loadMedia(this);
    m.autoplaying = false;
    if (!m.paused) {
      stopClock(m);
      m.paused = true;
      later(() => {
        fire(this, 'timeupdate');
        fire(this, 'pause');
        settle(m, new qv.DOMException('The play() request was interrupted by a call to pause().', 'AbortError'));
      });
    }
  }
  play() {
    const m = media(this);
    // Playing needs the user's gesture (a Node frame plays without one).
    if (!qv.gestureAllowed?.(this)) {
      return Promise.reject(new qv.DOMException(
          "play() failed because the user didn't interact with the document first.",
          'NotAllowedError'));
    }
    if (m.error !== null && m.error.code === 4) {
      return Promise.reject(new qv.DOMException('The element has no supported sources.', 'NotSupportedError'));
    }
    const promise = new Promise((resolve, reject) => m.pending.push({resolve, reject}));
    if (m.networkState === EMPTY) loadMedia(this);
    m.autoplaying = false;
    if (m.paused) {
      m.paused = false;
      m.played = true;
      later(() => {
        if (m.paused) return;
        fire(this, 'play');
        if (m.readyState <= HAVE_CURRENT_DATA) fire(this, 'waiting');
        else notifyPlaying(this, m);
      });
    } else if (m.readyState >= HAVE_ENOUGH_DATA) {
      later(() => settle(m, null));
    }
    return promise;
  }
  canPlayType(type) { return ''; }
  fastSeek(time) { this.currentTime = time; }
  addTextTrack() {
    throw new qv.DOMException('Text tracks are not supported.', 'NotSupportedError');
  }
  [s.attributeChanged](localName, oldValue, value, namespace) {
    // A new src (or the first one) runs the load algorithm.
    if (namespace === null && localName === 'src' && value !== null) loadMedia(this);
  }
}
function emptyRanges() {
  return {length: 0, start() { throw new qv.DOMException('', 'IndexSizeError'); },
          end() { throw new qv.DOMException('', 'IndexSizeError'); }};
}
const mediaConstants = {NETWORK_EMPTY: 0, NETWORK_IDLE: 1, NETWORK_LOADING: 2,
  NETWORK_NO_SOURCE: 3, HAVE_NOTHING: 0, HAVE_METADATA: 1, HAVE_CURRENT_DATA: 2,
  HAVE_FUTURE_DATA: 3, HAVE_ENOUGH_DATA: 4};
for (const [k, v] of Object.entries(mediaConstants)) {
  Object.defineProperty(HTMLMediaElement, k, {value: v, enumerable: true});
  Object.defineProperty(HTMLMediaElement.prototype, k, {value: v, enumerable: true});
}
reflect(HTMLMediaElement, {
  src: 'url', crossOrigin: qv.reflectTypes.crossOrigin,
  preload: ['enum', 'preload', {keywords: ['none', 'metadata', 'auto'], missing: 'auto', invalid: 'auto'}],
  autoplay: 'bool', loop: 'bool', controls: 'bool', defaultMuted: ['bool', 'muted'],
});
qv.HTMLMediaElement = HTMLMediaElement;
qv.webidl(HTMLMediaElement);
qv.webidl(MediaError);
qv.expose('MediaError', MediaError);
qv.expose('HTMLMediaElement', HTMLMediaElement);

class HTMLAudioElement extends HTMLMediaElement {}
defineElement('audio', HTMLAudioElement);

function Audio(src = undefined) {
  if (new.target === undefined) {
    throw new TypeError("Failed to construct 'Audio': Please use the 'new' operator, this DOM object constructor cannot be called as a function.");
  }
  const audio = qv.createElementInternal(qv.document, 'audio', qv.HTML_NS, null);
  qv.setAttr(audio, 'preload', 'auto');
  if (src !== undefined) qv.setAttr(audio, 'src', String(src));
  return audio;
}
Audio.prototype = HTMLAudioElement.prototype;
qv.expose('Audio', Audio);

class HTMLVideoElement extends HTMLMediaElement {
  get videoWidth() { return 0; }
  get videoHeight() { return 0; }
}
reflect(HTMLVideoElement, {width: 'ulong', height: 'ulong', poster: 'url', playsInline: ['bool', 'playsinline']});
defineElement('video', HTMLVideoElement);
