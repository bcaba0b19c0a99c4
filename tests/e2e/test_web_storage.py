"""localStorage is the browser's: windows in different renderers share it
and hear each other's changes, it outlasts a run and a killed renderer,
and the manifest's quota bounds it."""

import json
import os
import re
import signal
import subprocess
import time
import unittest

from qvtest import QV_BIN, QvTestCase

# Sets "a", listens, then opens a second window in a renderer of its own,
# which reads "a" and sets "b"; the first window shows the event it heard
# and what its own cached area now says.
FIRST = """<html><head><title>first</title></head><body><script>
var gui = require('qv.gui');
localStorage.clear();
localStorage.setItem('a', '1');
sessionStorage.setItem('s', 'first');
addEventListener('storage', function(e) {
  document.title = 'heard:' + e.key + '=' + e.oldValue + '>' + e.newValue +
      '|' + localStorage.getItem('b') + '|' + (e.storageArea === localStorage)
      + '|' + /second\\.html$/.test(e.url);
  setTimeout(function() { gui.App.quit(); }, 100);
});
gui.Window.open('second.html', {'new-instance': true});
</script></body></html>"""

SECOND = """<html><head><title>second</title></head><body><script>
document.title = 'second saw ' + localStorage.getItem('a') + ',' +
    sessionStorage.getItem('s');
localStorage.setItem('b', '2');
</script></body></html>"""

# The first run stores a value and says so; the next shows what it finds.
PERSIST = """<html><head><title>start</title></head><body><script>
var found = localStorage.getItem('k');
if (found === null) {
  localStorage.setItem('k', 'kept\\u0000value');
  document.title = 'stored';
} else {
  document.title = 'found ' + JSON.stringify(found);
  setTimeout(function() { require('qv.gui').App.quit(); }, 50);
}
</script></body></html>"""

# Keys and values that are not well-formed text: lone surrogates (each
# its own key) and NUL. The first run stores them, the next reads them
# back from the file.
ODD = """<html><head><title>start</title></head><body><script>
var items = [['\\uD800', 'high'], ['\\uDBFF', 'other high'],
             ['\\uDC00x', 'lo\\uDFFFne'], ['a\\u0000b', 'n\\u0000ul'],
             ['\\uD83D\\uDE00', 'pair \\uD83D']];
var seen = items.map(function(item) {
  return localStorage.getItem(item[0]) === item[1];
});
if (localStorage.length === 0) {
  items.forEach(function(item) { localStorage.setItem(item[0], item[1]); });
  seen = items.map(function(item) {
    return localStorage.getItem(item[0]) === item[1];
  });
  document.title = 'stored ' + seen.join(',') + ' ' + localStorage.length;
} else {
  var keys = Object.keys(localStorage).sort().join('|');
  document.title = 'found ' + seen.join(',') + ' ' +
      (keys === items.map(function(i) { return i[0]; }).sort().join('|'));
}
</script></body></html>"""

# Fills the area to exactly the quota, then tries one more key.
QUOTA = """<html><head><title>start</title></head><body><script>
var units = %d / 2;
var outcome;
try {
  localStorage.setItem('x', 'a'.repeat(units - 1));
  outcome = 'filled';
  localStorage.setItem('y', '');
  outcome += ',over';
} catch (e) {
  outcome += ',' + e.name + ',' + (e instanceof DOMException) + ',' +
      localStorage.length;
}
document.title = outcome;
setTimeout(function() { require('qv.gui').App.quit(); }, 50);
</script></body></html>"""


class WebStorageTest(QvTestCase):

    def app(self, name, files, **manifest):
        manifest = dict({"name": name, "main": "index.html"}, **manifest)
        return self.make_app(name, dict(
            {"package.json": json.dumps(manifest)}, **files))

    def titles(self, journal=None):
        return [e["title"] for e in self.events("window.title", journal)]

    def test_windows_in_two_renderers_share_storage_and_hear_changes(self):
        app = self.app("shared", {"index.html": FIRST, "second.html": SECOND})
        result = self.run_qv([app], driver=[], timeout=40)
        self.assertEqual(result.code, 0, result)
        titles = self.titles()
        # sessionStorage stays with its window.
        self.assertIn("second saw 1,null", titles)
        self.assertIn("heard:b=null>2|2|true|true", titles, result)

    def test_stored_value_survives_a_killed_renderer(self):
        app = self.app("persist", {"index.html": PERSIST})
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        journal = self.path("journal-bg.jsonl")
        env = dict(self.env)
        env["QV_JOURNAL"] = journal
        proc = subprocess.Popen([qv, app, "--enable-logging", "--v=1"],
                                env=env, cwd=self.tmp,
                                stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        deadline = time.time() + 30
        pid = None
        while time.time() < deadline and not (
                pid and "stored" in self.titles(journal)):
            if os.path.exists(log):
                with open(log) as f:
                    match = re.search(r"Renderer \d+ runs as pid (\d+)",
                                      f.read())
                pid = int(match.group(1)) if match else None
            time.sleep(0.05)
        self.assertIn("stored", self.titles(journal))
        # No quit, no unload: the renderer goes at once.
        os.kill(pid, signal.SIGKILL)
        proc.wait(timeout=30)
        result = self.run_qv([app], qv=qv, driver=[], timeout=30)
        self.assertEqual(result.code, 0, result)
        self.assertIn('found "kept\\u0000value"', self.titles())

    def test_quota_of_the_manifest_and_the_default(self):
        for quota_mb, manifest in ((5, {"dom_storage_quota": 5}),
                                   (10, {})):
            with self.subTest(quota_mb=quota_mb):
                app = self.app("quota%d" % quota_mb, {
                    "index.html": QUOTA % (quota_mb << 20)}, **manifest)
                result = self.run_qv([app], driver=[], timeout=40)
                self.assertEqual(result.code, 0, result)
                self.assertIn("filled,QuotaExceededError,true,1",
                              self.titles(), result)

    def test_odd_keys_and_values_survive_exactly(self):
        app = self.app("odd", {"index.html": ODD})
        qv = self.private_qv()
        for expected in ("stored true,true,true,true,true 5",
                         "found true,true,true,true,true true"):
            result = self.run_qv([app], qv=qv, timeout=30, driver=[
                {"on": {"event": "window.title", "title": expected},
                 "do": {"action": "close_window", "window": "$match"}}])
            self.assertEqual(result.code, 0, result)
            self.assertIn(expected, self.titles(), result)

    @unittest.skipIf(os.geteuid() == 0, "file modes do not bind root")
    def test_read_only_database_leaves_storage_in_memory(self):
        app = self.app("readonly", {"index.html": PERSIST})
        qv = self.private_qv()
        close_on_stored = [{"on": {"event": "window.title",
                                   "title": "stored"},
                            "do": {"action": "close_window",
                                   "window": "$match"}}]
        first = self.run_qv([app], qv=qv, timeout=30, driver=close_on_stored)
        self.assertEqual(first.code, 0, first)
        folders = [root for root, dirs, files in os.walk(self.tmp)
                   if "localstorage.db" in files]
        self.assertTrue(folders)
        for folder in folders:
            # Nothing new may be written: the file, its journal, the folder.
            for name in os.listdir(folder):
                os.chmod(os.path.join(folder, name), 0o444)
            os.chmod(folder, 0o555)
        try:
            result = self.run_qv([app, "--enable-logging"], qv=qv, timeout=30,
                                 driver=[{"on": {"event": "window.title"},
                                          "do": {"action": "close_window",
                                                 "window": "$match"},
                                          "once": True}])
        finally:
            for folder in folders:
                os.chmod(folder, 0o755)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            self.assertIn("kept in memory", f.read())

    def test_corrupt_database_leaves_storage_in_memory(self):
        app = self.app("corrupt", {"index.html": PERSIST})
        qv = self.private_qv()
        first = self.run_qv([app], qv=qv, timeout=30, driver=[
            {"on": {"event": "window.title", "title": "stored"},
             "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(first.code, 0, first)
        found = []
        for root, _, files in os.walk(self.tmp):
            found += [os.path.join(root, f) for f in files
                      if f.startswith("localstorage.db")]
        self.assertTrue(found)
        for path in found:
            with open(path, "wb") as f:
                f.write(b"this is not a database" * 100)
        result = self.run_qv([app, "--enable-logging"], qv=qv, timeout=30,
                             driver=[{"on": {"event": "window.title",
                                             "title": "stored"},
                                      "do": {"action": "close_window",
                                             "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        # The old value is gone with the file, the page still stores.
        self.assertIn("stored", self.titles())
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            self.assertIn("kept in memory", f.read())
