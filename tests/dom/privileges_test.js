// The checks that need the user's gesture, run without one: a page with
// Node passes them, a page without Node gets the standard's refusal. An
// element of a document without a frame is never treated as a Node page's.

const hasNode = typeof require === 'function';
const outcome = (promise) => promise.then(() => 'ok', (e) => e.name);
const nextEvent = (target, types) => new Promise((resolve) => {
  for (const type of types) target.addEventListener(type, (e) => resolve(e), {once: true});
});

// [check, run() -> outcome, in a Node page, in a page without Node]
const cases = [
  ['requestFullscreen', async () => {
    const result = await outcome(document.body.requestFullscreen());
    if (result === 'ok') {
      const inFullscreen = document.fullscreenElement === document.body;
      await document.exitFullscreen();
      return inFullscreen ? 'ok' : 'no fullscreenElement';
    }
    return result;
  }, 'ok', 'TypeError'],
  ['requestFullscreen fires its event', async () => {
    const event = nextEvent(document, ['fullscreenchange', 'fullscreenerror']);
    const done = document.documentElement.requestFullscreen().catch(() => {});
    const type = (await event).type;
    await done;
    if (document.fullscreenElement) await document.exitFullscreen();
    return type;
  }, 'fullscreenchange', 'fullscreenerror'],
  ['media play', async () => {
    const audio = new Audio('data:audio/wav;base64,UklGRg==');
    const result = await outcome(audio.play());
    return result + (audio.paused ? ' paused' : ' playing');
  }, 'ok playing', 'NotAllowedError paused'],
  ['media autoplay', async () => {
    const video = document.createElement('video');
    video.autoplay = true;
    const event = nextEvent(video, ['playing', 'canplaythrough']);
    video.src = 'data:video/mp4;base64,AAAA';
    document.body.appendChild(video);
    const type = (await event).type;
    video.remove();
    return type;
  }, 'playing', 'canplaythrough'],
  ['requestAutocomplete', async () => {
    const form = document.createElement('form');
    document.body.appendChild(form);
    const event = nextEvent(form, ['autocompleteerror']);
    form.requestAutocomplete();
    const reason = (await event).reason;
    form.remove();
    return reason;
  }, 'cancel', 'disabled'],
];
for (const [name, run, node, web] of cases) {
  test(`privileges: ${name} without a gesture`, async () => {
    assertEqual(await run(), hasNode ? node : web);
  });
}

test('privileges: the first two requestAutocomplete errors stay everywhere', async () => {
  const off = document.createElement('form');
  off.setAttribute('autocomplete', 'off');
  document.body.appendChild(off);
  const offEvent = nextEvent(off, ['autocompleteerror']);
  off.requestAutocomplete();
  assertEqual((await offEvent).reason, 'disabled');
  off.remove();
  const doc = document.implementation.createHTMLDocument('');
  const detached = doc.createElement('form');
  doc.body.appendChild(detached);
  const detachedEvent = nextEvent(detached, ['autocompleteerror']);
  detached.requestAutocomplete();
  assertEqual((await detachedEvent).reason, 'disabled');
});

test('privileges: an element of a document without a frame is never a Node page\'s', async () => {
  const doc = document.implementation.createHTMLDocument('');
  assertEqual(await outcome(doc.body.requestFullscreen()), 'TypeError');
  assertEqual(doc.fullscreenElement, null);
});

test('media: states and events of a source that answers, without decoding', async () => {
  const audio = document.createElement('audio');
  assertEqual(audio.networkState, HTMLMediaElement.NETWORK_EMPTY);
  assertEqual(audio.readyState, HTMLMediaElement.HAVE_NOTHING);
  assert(Number.isNaN(audio.duration));
  const seen = [];
  for (const type of ['loadstart', 'durationchange', 'loadedmetadata', 'loadeddata',
                      'canplay', 'canplaythrough', 'error', 'emptied']) {
    audio.addEventListener(type, () => seen.push(type));
  }
  const ready = nextEvent(audio, ['canplaythrough', 'error']);
  audio.src = 'data:audio/wav;base64,UklGRg==';
  await ready;
  assertDeepEqual(seen, ['loadstart', 'durationchange', 'loadedmetadata', 'loadeddata',
                         'canplay', 'canplaythrough']);
  assertEqual(audio.readyState, HTMLMediaElement.HAVE_ENOUGH_DATA);
  assertEqual(audio.duration, Infinity);
  assertEqual(audio.error, null);
  assertThrows(() => { audio.volume = 2; }, 'IndexSizeError');
  assertThrows(() => { audio.currentTime = NaN; }, 'TypeError');
});

test('media: a source that fails is MEDIA_ERR_SRC_NOT_SUPPORTED and play rejects', async () => {
  const video = document.createElement('video');
  const failed = nextEvent(video, ['error']);
  video.src = 'fixtures/no-such-media.webm';
  await failed;
  assertEqual(video.error.code, MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED);
  assertEqual(video.networkState, HTMLMediaElement.NETWORK_NO_SOURCE);
  const result = await outcome(video.play());
  assertEqual(result, hasNode ? 'NotSupportedError' : 'NotAllowedError');
});

if (hasNode) {
  test('media: pause interrupts a pending play and playing advances the clock', async () => {
    const audio = new Audio('fixtures/no-such-media.webm');
    const first = outcome(audio.play());
    audio.pause();
    assertEqual(await first, 'AbortError');
    const playing = new Audio('data:audio/wav;base64,UklGRg==');
    await playing.play();
    assertEqual(playing.paused, false);
    const start = playing.currentTime;
    await new Promise((resolve) => setTimeout(resolve, 120));
    assert(playing.currentTime > start, `${playing.currentTime} after ${start}`);
    playing.pause();
    await nextEvent(playing, ['pause']);
    assertEqual(playing.paused, true);
  });
}
