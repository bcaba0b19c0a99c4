"""What the renderer raises by itself: the manifest's injected scripts in
every frame, the window events of the qv.gui API ("document-start",
"document-end", "zoom", "new-win-policy"), and the App's "open" when a
second launch hands its command line over.

Pages report through Node's fs into files of the app's folder (the
renderer's current folder)."""

import json
import os
import re
import signal
import subprocess
import time
import unittest

from qvtest import GIVE_UP_MS, QV_BIN, QvTestCase, qv_gui_available

# Notes where an injected script ran: its phase and the frame's file.
INJECT = """require('fs').appendFileSync(process.cwd() + '/seen.txt',
    '%s ' + location.pathname.split('/').pop() + '\\n');
"""

# Names the window once the whole page, iframe included, has loaded.
INDEX = """<html><head><title>loading</title></head><body>
<script>require('fs').appendFileSync(process.cwd() + '/seen.txt',
                                     'page index.html\\n');
window.addEventListener('load', function() { document.title = 'done'; });
</script>
<iframe id="child" src="child.html"></iframe>
</body></html>"""

CHILD = "<html><body><p>child</p></body></html>"

# The user closes the window once the page says it is done (or a good
# while after it showed, should it never be), and then the one left.
CLOSE_WHEN_DONE = [
    {"on": {"event": "window.title", "title": "done"},
     "do": {"action": "close_window", "window": "$match", "delay_ms": 100}},
    {"on": {"event": "window.destroy"},
     "do": {"action": "close_window", "window": "active", "delay_ms": 100}},
    {"on": {"event": "window.show"},
     "do": {"action": "close_window", "window": "$match",
            "delay_ms": GIVE_UP_MS}}]

needs_qv_gui = unittest.skipUnless(qv_gui_available(),
                                   "this build has no qv.gui API")


class RendererEventsTest(QvTestCase):

    def run_app(self, manifest, files, args=(), qv=None,
                driver=CLOSE_WHEN_DONE):
        manifest = dict({"name": "renderer-events", "main": "index.html"},
                        **manifest)
        files = dict(files)
        files["package.json"] = json.dumps(manifest)
        root = self.make_app("app", files)
        return root, self.run_qv([root] + list(args), qv=qv, driver=driver)

    def read(self, root, name):
        path = os.path.join(root, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read()

    def titles(self):
        return [e.get("title") for e in self.events("window.title")]

    # Injected scripts ----------------------------------------------------

    def test_inject_scripts_run_once_per_frame(self):
        root, result = self.run_app(
            {"inject-js-start": "start.js", "inject-js-end": "lib/end.js"},
            {"index.html": INDEX, "child.html": CHILD,
             "start.js": INJECT % "start", "lib/end.js": INJECT % "end"})
        self.assertEqual(result.code, 0, result)
        # Start scripts run before the page's own; an iframe's document
        # loads after its parent's was parsed, before the parent's load.
        self.assertEqual(self.read(root, "seen.txt").splitlines(), [
            "start index.html", "page index.html", "end index.html",
            "start child.html", "end child.html"])
        self.assertIn("done", self.titles())

    def test_missing_or_outside_inject_files_only_warn(self):
        qv = self.private_qv()
        outside = self.write("outside.js", INJECT % "outside")
        root, result = self.run_app(
            {"inject-js-start": "../outside.js",
             "inject-js-end": "missing.js"},
            {"index.html": INDEX, "child.html": CHILD},
            args=["--enable-logging"], qv=qv)
        self.assertEqual(result.code, 0, result)
        self.assertTrue(os.path.exists(outside))
        # The page loaded on, and only its own script ran.
        self.assertIn("done", self.titles())
        self.assertEqual(self.read(root, "seen.txt").splitlines(),
                         ["page index.html"])
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            log = f.read()
        missing = os.path.join(root, "missing.js")
        # Once for each frame's document end.
        self.assertEqual(
            log.count("Failed to load js script file: " + missing), 2,
            log[-3000:])
        self.assertIn('Refused to inject the script "../outside.js"', log)

    @needs_qv_gui
    def test_window_open_carries_inject_scripts_to_the_new_window(self):
        page = """<html><body><script>
require('qv.gui').Window.open('b.html', {'inject-js-start': 'start.js',
                                         'inject-js-end': '../end.js'});
</script></body></html>"""
        b = """<html><head><title>done</title></head><body></body></html>"""
        outside = self.write("end.js", INJECT % "outside")
        root, result = self.run_app({}, {"index.html": page, "b.html": b,
                                         "start.js": INJECT % "start"})
        self.assertEqual(result.code, 0, result)
        self.assertTrue(os.path.exists(outside))
        # Only the new window has them, and only the name inside the
        # package is run.
        self.assertEqual(self.read(root, "seen.txt").splitlines(),
                         ["start b.html"])

    @needs_qv_gui
    def test_clear_cache_clears_the_renderers_cache(self):
        qv = self.private_qv()
        page = """<html><body><script>
require('qv.gui').App.clearCache();
document.title = 'done';
</script></body></html>"""
        root, result = self.run_app({}, {"index.html": page},
                                    args=["--enable-logging"], qv=qv)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            log = f.read()
        self.assertEqual(log.count("Resource cache cleared ("), 1,
                         log[-3000:])

    # Windows a page opens ------------------------------------------------

    def test_window_open_makes_a_second_window(self):
        page = """<html><head><title>first</title></head><body><script>
var w = window.open('second.html');
require('fs').writeFileSync(process.cwd() + '/opened.txt',
                            String(w !== null));
document.title = 'opened';
</script></body></html>"""
        second = """<html><head><title>second</title></head><body><script>
document.title = 'done';
</script></body></html>"""
        # Both windows close once the second one's page has run.
        driver = [{"on": {"event": "window.title", "title": "done"},
                   "do": [{"action": "close_window", "window": "$match"},
                          {"action": "close_window", "window": 1}]},
                  {"on": {"event": "window.show"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": GIVE_UP_MS}}]
        root, result = self.run_app({}, {"index.html": page,
                                         "second.html": second},
                                    driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.read(root, "opened.txt"), "true")
        self.assertEqual(len(self.events("window.show")), 2)
        self.assertIn("done", self.titles())

    # The qv.gui window events (run once the API is built in) -------------

    @needs_qv_gui
    def test_document_events_carry_the_frame_element(self):
        # The first window opens b.html and listens on its Window object:
        # b's top frame gives null, its iframe the iframe element.
        page = """<html><body><script>
var gui = require('qv.gui');
var fs = require('fs');
function note(text) {
  fs.appendFileSync(process.cwd() + '/events.txt', text + '\\n');
}
var b = gui.Window.open('b.html');
b.on('document-start', function(e) { note('start ' + (e ? e.id : null)); });
var ends = 0;
b.on('document-end', function(e) {
  note('end ' + (e ? e.id : null));
  if (++ends === 2) {
    b.close(true);
    document.title = 'done';
  }
});
</script></body></html>"""
        b = """<html><body><iframe id="inner" src="child.html"></iframe>
</body></html>"""
        root, result = self.run_app({}, {"index.html": page, "b.html": b,
                                         "child.html": CHILD})
        self.assertEqual(result.code, 0, result)
        # The iframe's document loads after its parent's end.
        self.assertEqual(self.read(root, "events.txt").splitlines(), [
            "start null", "end null", "start inner", "end inner"])

    @needs_qv_gui
    def test_zoom_event_has_the_single_precision_level(self):
        page = """<html><body><script>
var win = require('qv.gui').Window.get();
win.on('zoom', function(level) {
  require('fs').writeFileSync(process.cwd() + '/zoom.txt', String(level));
  document.title = 'done';
});
win.zoomLevel = 0.1;
</script></body></html>"""
        root, result = self.run_app({}, {"index.html": page})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.read(root, "zoom.txt"), "0.10000000149011612")

    @needs_qv_gui
    def test_new_win_policy_decides_how_window_open_goes(self):
        page = """<html><body><script>
var fs = require('fs');
var win = require('qv.gui').Window.get();
var answers = [
  function(policy) { policy.ignore(); },
  function(policy) { policy.forceCurrent(); },
];
var seen = [];
win.on('new-win-policy', function(frame, url, policy) {
  seen.push(String(frame) + ' ' + url.split('/').pop());
  answers.shift()(policy);
});
var ignored = window.open('other.html');
var current = window.open('other.html');
fs.writeFileSync(process.cwd() + '/policy.json', JSON.stringify({
  seen: seen, ignored: ignored === null, current: current === window}));
</script></body></html>"""
        other = """<html><head><title>done</title></head></html>"""
        root, result = self.run_app({}, {"index.html": page,
                                         "other.html": other})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(json.loads(self.read(root, "policy.json")), {
            "seen": ["null other.html", "null other.html"],
            "ignored": True, "current": True})
        # Neither answer opened a window; the page itself went on.
        self.assertEqual(len(self.events("window.show")), 1)
        self.assertIn("done", self.titles())

    @needs_qv_gui
    def test_second_launch_raises_open_once(self):
        page = """<html><body><script>
require('qv.gui').App.on('open', function(text) {
  require('fs').appendFileSync(process.cwd() + '/open.txt', text + '\\n');
});
require('fs').writeFileSync(process.cwd() + '/ready.txt', '');
</script></body></html>"""
        root = self.make_app("app", {
            "package.json": json.dumps({"name": "open-events",
                                        "main": "index.html"}),
            "index.html": page})
        env = dict(self.env)
        env["QV_JOURNAL"] = self.path("journal-first.jsonl")
        first = subprocess.Popen([QV_BIN, root], env=env, cwd=self.tmp,
                                 stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: first.poll() is None and first.kill())
        deadline = time.time() + 20
        # The page loads asynchronously: its listener is there once it ran.
        while not os.path.exists(os.path.join(root, "ready.txt")):
            self.assertLess(time.time(), deadline, "the page did not load")
            time.sleep(0.05)
        second = self.run_qv([root, "extra", "--foo"], driver=None)
        self.assertEqual(second.code, 0, second)
        open_file = os.path.join(root, "open.txt")
        deadline = time.time() + 20
        while not os.path.exists(open_file):
            self.assertLess(time.time(), deadline, "no open event")
            time.sleep(0.05)
        time.sleep(0.5)
        lines = self.read(root, "open.txt").splitlines()
        self.assertEqual(len(lines), 1, lines)
        # The engine's order: switches, then the positional arguments.
        self.assertTrue(re.search(r"--foo .*app extra$", lines[0]), lines)
        first.send_signal(signal.SIGTERM)
        self.assertEqual(first.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
