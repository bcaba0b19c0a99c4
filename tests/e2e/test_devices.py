"""Pages' capture devices (getUserMedia), position (navigator.geolocation)
and speech recognition, answered by the desktop model: its microphone and
camera, the position the driver sets and what the driver says. Pages
report by appending lines to log.txt in the app's folder."""

import json
import os
import unittest

from qvtest import QuietHandler, QvTestCase

LOG = """
function log(line) {
  require('fs').appendFileSync(
      require('path').join(process.cwd(), 'log.txt'), line + '\\n');
}
function quit() { require('qv.gui').App.quit(); }
"""

# A page from the network has no Node: it reports through its title.
REMOTE_LOG = """
function log(line) { document.title = line; }
"""

MEDIA_PAGE = """<html><body><script>""" + LOG + """
(async () => {
  for (const constraints of [{audio: true}, {video: true},
                             {audio: {deviceId: 'usb-mic'}}]) {
    try {
      const stream = await navigator.mediaDevices.getUserMedia(constraints);
      log('ok ' + stream.getTracks().map(
          (t) => t.kind + ':' + t.label + ':' + t.readyState).join(','));
    } catch (e) {
      log('refused ' + e.name);
    }
  }
  quit();
})();
</script></body></html>"""

GEO_PAGE = """<html><body><script>""" + LOG + """
navigator.geolocation.getCurrentPosition((p) => {
  log('position ' + p.coords.latitude + ' ' + p.coords.longitude + ' ' +
      p.coords.accuracy);
  let seen = 0;
  const id = navigator.geolocation.watchPosition((p) => {
    log('watch ' + p.coords.latitude + ' ' + p.coords.longitude);
    if (++seen === 2) {
      navigator.geolocation.clearWatch(id);
      quit();
    }
  });
  document.title = 'watching';
}, (e) => { log('error ' + e.code); quit(); });
</script></body></html>"""

SPEECH_PAGE = """<html><body><script>""" + LOG + """
const recognition = new webkitSpeechRecognition();
recognition.lang = 'en-US';
recognition.onstart = () => { log('start'); document.title = 'listening'; };
recognition.onresult = (e) => log('result ' + e.results[0][0].transcript +
                                  ' ' + e.results[0][0].confidence);
recognition.onerror = (e) => log('error ' + e.error);
recognition.onend = () => { log('end'); quit(); };
recognition.start();
</script></body></html>"""


class DevicesTest(QvTestCase):

    def run_page(self, page, manifest=None, driver=None):
        manifest = dict(manifest or {})
        manifest.setdefault("name", "devices")
        manifest.setdefault("main", "index.html")
        app = self.make_app("app-%d" % getattr(self, "runs", 0), {
            "package.json": json.dumps(manifest), "index.html": page})
        result = self.run_qv([app], driver=driver or [], timeout=30)
        log_file = os.path.join(app, "log.txt")
        lines = []
        if os.path.exists(log_file):
            with open(log_file) as f:
                lines = f.read().splitlines()
        return result, lines

    def test_get_user_media_follows_the_app_permissions_and_devices(self):
        usb_mic = [{"on": {"event": "desktop.start"},
                    "do": {"action": "add_media_device", "kind": "audio",
                           "id": "usb-mic", "name": "USB microphone"}}]
        no_mic = [{"on": {"event": "desktop.start"},
                   "do": {"action": "remove_media_device",
                          "id": "default-microphone"}}]
        cases = [
            ("no permission", [], [],
             ["refused NotAllowedError"] * 3),
            ("audio", ["audioCapture"], usb_mic,
             ["ok audio:Microphone:live", "refused NotAllowedError",
              "ok audio:USB microphone:live"]),
            ("both", ["audioCapture", "videoCapture"], [],
             ["ok audio:Microphone:live", "ok video:Camera:live",
              "refused NotAllowedError"]),
            ("no microphone", ["audioCapture"], no_mic,
             ["refused NotAllowedError"] * 3),
        ]
        for name, permissions, driver, expected in cases:
            with self.subTest(name):
                result, lines = self.run_page(
                    MEDIA_PAGE, {"permissions": permissions}, driver)
                self.assertEqual(result.code, 0, result)
                self.assertEqual(lines, expected)

    def test_geolocation_answers_the_drivers_position_with_the_token(self):
        driver = [
            {"on": {"event": "desktop.start"},
             "do": {"action": "set_geoposition", "latitude": 48.5,
                    "longitude": 2.25, "accuracy": 20}},
            {"on": {"event": "window.title", "title": "watching"},
             "do": {"action": "set_geoposition", "latitude": 40.5,
                    "longitude": -3.75, "delay_ms": 100}}]
        result, lines = self.run_page(GEO_PAGE, driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["position 48.5 2.25 20", "watch 48.5 2.25",
                                 "watch 40.5 -3.75"])
        requests = self.events("geolocation.request")
        self.assertTrue(requests)
        for request in requests:
            self.assertEqual(request["server"], "")
            self.assertEqual(len(request["access_token"]), 22)
        self.assertEqual({r["access_token"] for r in requests},
                         {"quorvel-location-token"})

    def test_geolocation_errors(self):
        # No position known: unavailable. A page from the network: denied.
        result, lines = self.run_page(GEO_PAGE)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["error 2"])

        remote = """<html><body><script>
navigator.geolocation.getCurrentPosition(() => document.title = 'allowed',
    (e) => document.title = 'error ' + e.code);
</script></body></html>"""

        class Handler(QuietHandler):
            def do_GET(self):
                self.answer(200, remote.encode(), "text/html")

        server = self.serve(Handler)
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        result, _ = self.run_page("", {"main": url}, driver=[
            {"on": {"event": "window.title", "title": title},
             "do": {"action": "close_window", "window": "$match"}}
            for title in ("allowed", "error 1", "error 2")])
        self.assertEqual(result.code, 0, result)
        self.assertIn("error 1",
                      [e["title"] for e in self.events("window.title")])

    def test_speech_recognition_is_allowed_without_a_prompt(self):
        driver = [{"on": {"event": "window.title", "title": "listening"},
                   "do": {"action": "say", "transcript": "open the pod bay",
                          "confidence": 0.75}}]
        result, lines = self.run_page(SPEECH_PAGE, driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["start", "result open the pod bay 0.75",
                                 "end"])
        self.assertEqual(self.events("dialog.open"), [])

    def test_remote_pages_may_not_listen(self):
        class Handler(QuietHandler):
            def do_GET(self):
                page = SPEECH_PAGE.replace(LOG, REMOTE_LOG).replace(
                    "quit();", "document.title = 'done';")
                self.answer(200, page.encode(), "text/html")

        server = self.serve(Handler)
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        result, _ = self.run_page("", {"main": url}, driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("error not-allowed", titles)
        self.assertNotIn("start", titles)

    def test_speech_recognition_needs_a_microphone(self):
        driver = [{"on": {"event": "desktop.start"},
                   "do": {"action": "remove_media_device",
                          "id": "default-microphone"}}]
        result, lines = self.run_page(SPEECH_PAGE, driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["error audio-capture", "end"])


if __name__ == "__main__":
    unittest.main()
