// navigator.mediaDevices: getUserMedia asks the embedder for capture
// devices (the "media" device request) and answers a MediaStream whose
// tracks stand for the granted devices (no samples are captured), and
// enumerateDevices lists what a granted stream showed.
'use strict';

const { native, global, EventTarget, DOMException } = qv;
const navigator = global.navigator;
const PromiseCtor = Promise;
const { freeze } = Object;

const kTrack = Symbol('track');
// Only this module makes tracks and the mediaDevices object.
const kInternal = Symbol('internal');
const kStream = Symbol('stream');
let nextId = 1;
const newId = (prefix) =>
  `${prefix}-${Date.now().toString(36)}-${(nextId++).toString(36)}`;

class MediaStreamTrack extends EventTarget {
  constructor(token, data) {
    if (token !== kInternal) throw new TypeError('Illegal constructor');
    super();
    this[kTrack] = data;
  }
  get kind() { return this[kTrack].kind; }
  get id() { return this[kTrack].id; }
  get label() { return this[kTrack].label; }
  get enabled() { return this[kTrack].enabled; }
  set enabled(value) { this[kTrack].enabled = !!value; }
  get muted() { return false; }
  get readyState() { return this[kTrack].ended ? 'ended' : 'live'; }
  getSettings() { return { deviceId: this[kTrack].deviceId }; }
  getConstraints() { return {}; }
  stop() { this[kTrack].ended = true; }
  clone() {
    const data = this[kTrack];
    return makeTrack(data.kind, data.deviceId, data.label);
  }
}

function makeTrack(kind, deviceId, label) {
  return new MediaStreamTrack(kInternal, {
    kind, deviceId, label, id: newId('track'), enabled: true, ended: false,
  });
}

class MediaStream extends EventTarget {
  constructor(tracks = []) {
    super();
    const list = Array.isArray(tracks) ? tracks :
        (tracks instanceof MediaStream ? tracks.getTracks() : []);
    this[kStream] = { id: newId('stream'), tracks: list.slice() };
  }
  get id() { return this[kStream].id; }
  get active() {
    return this[kStream].tracks.some((track) => track.readyState === 'live');
  }
  getTracks() { return this[kStream].tracks.slice(); }
  getAudioTracks() {
    return this.getTracks().filter((track) => track.kind === 'audio');
  }
  getVideoTracks() {
    return this.getTracks().filter((track) => track.kind === 'video');
  }
  getTrackById(id) {
    return this.getTracks().find((track) => track.id === id) ?? null;
  }
  addTrack(track) {
    if (!(track instanceof MediaStreamTrack))
      throw new TypeError('The argument is not a MediaStreamTrack.');
    if (!this[kStream].tracks.includes(track)) this[kStream].tracks.push(track);
  }
  removeTrack(track) {
    const tracks = this[kStream].tracks;
    const index = tracks.indexOf(track);
    if (index >= 0) tracks.splice(index, 1);
  }
}

// What a constraint asks for: [wanted, device id].
const readConstraint = (value) => {
  if (value === undefined || value === false || value === null)
    return [false, ''];
  if (value === true) return [true, ''];
  if (typeof value !== 'object')
    throw new TypeError("Failed to execute 'getUserMedia' on " +
                        "'MediaDevices': The constraint is not valid.");
  const id = value.deviceId;
  const text = typeof id === 'string' ? id :
      (id && typeof id === 'object' ?
           (typeof id.exact === 'string' ? id.exact :
                typeof id.ideal === 'string' ? id.ideal : '') : '');
  return [true, text];
};

// The names the browser's refusals map to.
const errorFor = (result) => {
  if (result === 4)
    return new DOMException('Requested device not found', 'NotFoundError');
  return new DOMException('Permission denied', 'NotAllowedError');
};

const knownDevices = new Map();

class MediaDevices extends EventTarget {
  constructor(token) {
    if (token !== kInternal) throw new TypeError('Illegal constructor');
    super();
  }
  getUserMedia(constraints = {}) {
    return new PromiseCtor((resolve, reject) => {
      if (constraints === null || typeof constraints !== 'object') {
        throw new TypeError("Failed to execute 'getUserMedia' on " +
                            "'MediaDevices': The provided value is not of " +
                            "type 'MediaStreamConstraints'.");
      }
      const [audio, audioDeviceId] = readConstraint(constraints.audio);
      const [video, videoDeviceId] = readConstraint(constraints.video);
      if (!audio && !video) {
        throw new TypeError("Failed to execute 'getUserMedia' on " +
                            "'MediaDevices': At least one of audio and " +
                            'video must be requested');
      }
      const id = native.deviceRequest(
          'media', JSON.stringify({ audio, video, audioDeviceId, videoDeviceId }),
          (json) => {
            const reply = JSON.parse(json);
            if (!reply.ok) {
              reject(errorFor(reply.result));
              return;
            }
            const tracks = (reply.devices || []).map((device) => {
              knownDevices.set(device.id, device);
              return makeTrack(device.kind, device.id, device.label);
            });
            resolve(new MediaStream(tracks));
          });
      if (!id) reject(errorFor(1));
    });
  }
  enumerateDevices() {
    return PromiseCtor.resolve([...knownDevices.values()].map((device) =>
      freeze({ deviceId: device.id, groupId: '',
               kind: device.kind + 'input', label: device.label })));
  }
}

if (navigator && typeof navigator === 'object') {
  const devices = new MediaDevices(kInternal);
  const target = Object.getPrototypeOf(navigator) !== Object.prototype ?
      Object.getPrototypeOf(navigator) : navigator;
  Object.defineProperty(target, 'mediaDevices', {
    get: () => devices, enumerable: true, configurable: true,
  });
}

qv.expose('MediaStream', MediaStream);
qv.expose('MediaStreamTrack', MediaStreamTrack);
qv.expose('MediaDevices', MediaDevices);
