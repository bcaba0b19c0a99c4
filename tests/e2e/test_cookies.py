"""document.cookie reads and writes the app's cookie store, which lives in
the data folder's "cookies" file and so outlasts a run."""

import functools
import http.server
import json
import os
import signal
import sqlite3
import subprocess
import time
import unittest

from qvtest import QV_BIN, QvTestCase

# Shows the cookies it found (sorted, the store's order is not the point),
# writes a persistent and a session cookie when they are missing, shows
# what it reads back, then says it is done.
PAGE = b"""<html><head><title>cookies</title></head><body><script>
function seen() { return document.cookie.split('; ').sort().join(','); }
var before = seen();
if (before.indexOf('k=v') < 0) {
  document.cookie = 'k=v; max-age=3600';
  document.cookie = 's=1';
}
document.title = 'before=' + before + '|after=' + seen();
document.title = "done";
</script></body></html>"""


class CookieHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # One cookie scripts may read, one they may not.
        self.send_header("Set-Cookie", "h=1; Max-Age=3600; Path=/")
        self.send_header("Set-Cookie", "ho=secret; HttpOnly; Path=/")
        super().end_headers()

    def log_message(self, *args):
        pass


class CookiesTest(QvTestCase):

    def setUp(self):
        super().setUp()
        site = self.make_app("site", {"index.html": PAGE})
        handler = functools.partial(CookieHandler, directory=site)
        self.server = self.serve(handler)

    def page_saw(self, app):
        """Runs |app| once; the cookies its page showed in its title."""
        driver = [{"on": {"event": "window.title", "title": "done"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 50}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        shown = [e["title"] for e in self.events("window.title")
                 if e["title"].startswith("before=")]
        self.assertEqual(len(shown), 1, result)
        return shown[0]

    def cookie_files(self):
        found = []
        for root, _, files in os.walk(self.home):
            found += [os.path.join(root, f) for f in files if f == "cookies"]
        return found

    def test_http_page_cookies_outlast_the_run(self):
        app = self.make_app("http-app", {"package.json": json.dumps({
            "name": "cookie-http",
            "main": "http://127.0.0.1:%d/index.html"
                    % self.server.server_address[1]})})
        # The server's cookie is there before the script runs; the HttpOnly
        # one never shows.
        self.assertEqual(self.page_saw(app), "before=h=1|after=h=1,k=v,s=1")
        self.assertTrue(self.cookie_files())
        # Same app, same folders: the persistent and the session cookie
        # are both back before the page writes anything.
        self.assertEqual(self.page_saw(app),
                         "before=h=1,k=v,s=1|after=h=1,k=v,s=1")

    def test_app_scheme_page_has_cookies(self):
        app = self.make_app("app-app", {
            "package.json": json.dumps({"name": "cookie-app",
                                        "main": "app://host/index.html"}),
            "index.html": PAGE})
        self.assertEqual(self.page_saw(app), "before=|after=k=v,s=1")
        self.assertEqual(self.page_saw(app), "before=k=v,s=1|after=k=v,s=1")


# Writes cookies without pause, over a fixed set of names (the store keeps
# at most 180 a host). Once a burst of writes has returned, the page was
# told they succeeded: it records how many values it wrote (through Node,
# atomically) and goes on.
SLOTS = 50
WRITER = b"""<html><head><title>writer</title></head><body><script>
var fs = require('fs');
var n = 0;
function burst() {
  for (var i = 0; i < 20; ++i) {
    document.cookie = 'c' + (n %% %d) + '=' + n + '; max-age=3600';
    ++n;
  }
  fs.writeFileSync('written.tmp', String(n));
  fs.renameSync('written.tmp', 'written.txt');
  if (n == 20) document.title = 'writing';
  setTimeout(burst, 0);
}
burst();
</script></body></html>""" % SLOTS


class CookieDurabilityTest(QvTestCase):

    def stored_values(self, folder):
        db = sqlite3.connect(os.path.join(folder, "cookies"))
        try:
            return {name: int(value) for name, value in
                    db.execute("SELECT name, value FROM cookies")}
        finally:
            db.close()

    def test_acknowledged_writes_survive_a_terminate_signal(self):
        data = os.path.join(self.env["XDG_CONFIG_HOME"], "durable")
        for run in range(16):
            with self.subTest(run=run):
                app = self.make_app("app-%d" % run, {
                    "package.json": json.dumps({"name": "durable",
                                                "main": "index.html"}),
                    "index.html": WRITER})
                journal = self.path("journal-term-%d.jsonl" % run)
                env = dict(self.env, QV_JOURNAL=journal)
                proc = subprocess.Popen([QV_BIN, app], env=env, cwd=app,
                                        stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                self.addCleanup(lambda p=proc: p.poll() is None and p.kill())
                deadline = time.time() + 20
                while not any(e["title"] == "writing" for e in
                              self.events("window.title", journal)):
                    self.assertLess(time.time(), deadline)
                    time.sleep(0.02)
                time.sleep(0.05 * (run % 8))
                proc.send_signal(signal.SIGTERM)
                self.assertEqual(proc.wait(timeout=30), 0)
                with open(os.path.join(app, "written.txt")) as f:
                    written = int(f.read())
                stored = self.stored_values(data)
                # Each name holds at least the last value written to it
                # before the page was told so.
                behind = {}
                for slot in range(SLOTS):
                    acknowledged = [v for v in range(written)
                                    if v % SLOTS == slot]
                    if acknowledged and stored.get("c%d" % slot, -1) < \
                            acknowledged[-1]:
                        behind["c%d" % slot] = (stored.get("c%d" % slot),
                                                acknowledged[-1])
                self.assertEqual(behind, {}, "of %d written" % written)


if __name__ == "__main__":
    unittest.main()
