'use strict';
// Media elements: the element side of <audio> and <video>. Nothing plays:
// play() rejects with NotSupportedError and the state stays "nothing".
const s = qv.s;
const {reflect, defineElement, HTMLElement} = qv;

class HTMLMediaElement extends HTMLElement {
  get currentSrc() { return this.src; }
  get networkState() { return 0; }
  get readyState() { return 0; }
  get seeking() { return false; }
  get currentTime() { return 0; }
  set currentTime(v) {}
  get duration() { return NaN; }
  get paused() { return true; }
  get ended() { return false; }
  get defaultPlaybackRate() { return 1; }
  set defaultPlaybackRate(v) {}
  get playbackRate() { return 1; }
  set playbackRate(v) {}
  get volume() { return this[s.value] ?? 1; }
  set volume(v) {
    v = Number(v);
    if (!(v >= 0 && v <= 1)) {
      throw new qv.DOMException(`The volume provided (${v}) is outside the range [0, 1].`, 'IndexSizeError');
    }
    this[s.value] = v;
  }
  get muted() { return this[s.data] ?? qv.getAttr(this, 'muted') !== null; }
  set muted(v) { this[s.data] = !!v; }
  get error() { return null; }
  get buffered() { return emptyRanges(); }
  get played() { return emptyRanges(); }
  get seekable() { return emptyRanges(); }
  get textTracks() { return []; }
  load() {}
  pause() {}
  play() {
    return Promise.reject(new qv.DOMException('Media playback is not supported.', 'NotSupportedError'));
  }
  canPlayType(type) { return ''; }
  fastSeek(time) {}
  addTextTrack() {
    throw new qv.DOMException('Text tracks are not supported.', 'NotSupportedError');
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
