"""Page loads as the browser runs them: asynchronous, with progress from the
bytes received, stopped by the toolbar's Stop or a closed window, and
bounded against servers that never stop sending.

A loopback server plays the slow and the endless servers; it records what
it sent and when the browser hung up."""

import http.server
import json
import os
import signal
import subprocess
import threading
import time
import unittest

from qvtest import QV_BIN, SANITIZED, QvTestCase, qv_gui_available

DRIP_SLICES = 8
DRIP_SLICE = 32 * 1024
HANG_SECONDS = 30


class LoadServer(http.server.BaseHTTPRequestHandler):
    """/drip: a page sent in slices; /hang: a page that takes far longer
    than any test; /endless: a body without end; /page?html: the HTML in
    the query. Each request's fate is recorded in |log|."""
    protocol_version = "HTTP/1.0"
    log = None
    sent = None
    pages = None

    def record(self, what):
        type(self).log.append((time.time(), self.path, what))

    def do_GET(self):
        self.record("request")
        try:
            if self.path.startswith("/drip"):
                self.drip()
            elif self.path.startswith("/hang"):
                self.hang()
            elif self.path.startswith("/endless"):
                self.endless()
            else:
                body = type(self).pages.get(self.path.split("?")[0],
                                            "<title>none</title>").encode()
                self.head(len(body))
                self.wfile.write(body)
                self.record("done")
        except OSError:
            self.record("aborted")

    def head(self, length=None):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()
        self.wfile.flush()

    def drip(self):
        self.head(DRIP_SLICES * DRIP_SLICE)
        for i in range(DRIP_SLICES):
            chunk = ("<p>%d</p>" % i).encode()
            self.wfile.write(chunk + b" " * (DRIP_SLICE - len(chunk)))
            self.wfile.flush()
            time.sleep(0.2)
        self.record("done")

    def hang(self):
        self.head(10 * 1024 * 1024)
        self.wfile.write(b"<title>slow</title>")
        deadline = time.time() + HANG_SECONDS
        while time.time() < deadline:
            self.wfile.write(b" " * 1024)
            self.wfile.flush()
            time.sleep(0.1)
        self.record("done")

    def endless(self):
        self.head()
        block = b"<p>" + b"x" * (64 * 1024 - 3)
        key = self.path
        while True:
            self.wfile.write(block)
            type(self).sent[key] = type(self).sent.get(key, 0) + len(block)

    def log_message(self, *args):
        pass


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class PageLoadingTest(QvTestCase):
    def setUp(self):
        super().setUp()
        self.server_class = type("Server", (LoadServer,),
                                 {"log": [], "sent": {}, "pages": {}})
        server = self.serve(self.server_class)
        self.origin = "http://127.0.0.1:%d" % server.server_address[1]

    def fates(self, path_prefix):
        return [(t, what) for t, path, what in self.server_class.log
                if path.startswith(path_prefix)]

    def app(self, main, files=None, **manifest):
        package = {"name": "loading", "main": main}
        package.update(manifest)
        files = dict(files or {})
        files["package.json"] = json.dumps(package)
        return self.make_app("app", files)

    def test_progress_rises_in_the_order_of_the_load(self):
        events_file = self.path("events.json")
        page = """<html><body><script>
var seen = [];
var win = require('qv.gui').Window.open(%(url)s);
win.on('loading', function() { seen.push('loading'); });
win.on('progress', function(p) { seen.push(p); });
win.on('loaded', function() {
  seen.push('loaded');
  require('fs').writeFileSync(%(out)s, JSON.stringify(seen));
  process.exit(0);
});
</script></body></html>""" % {"url": json.dumps(self.origin + "/drip"),
                              "out": json.dumps(events_file)}
        result = self.run_qv([self.app("index.html", {"index.html": page})],
                             driver=None, timeout=40)
        self.assertEqual(result.code, 0, result)
        with open(events_file) as f:
            seen = json.load(f)
        self.assertEqual(seen[0], "loading", seen)
        self.assertEqual(seen[-1], "loaded", seen)
        progress = [float(p) for p in seen if p not in ("loading", "loaded")]
        self.assertEqual(progress, sorted(progress), seen)
        self.assertEqual(progress[-1], 1.0, seen)
        self.assertLessEqual(progress[0], 0.15, seen)
        # The slices show as they arrive, not as fixed steps.
        between = {p for p in progress if 0.15 < p < 0.9}
        self.assertGreaterEqual(len(between), DRIP_SLICES // 2, seen)
        # Progress is text in the stream's default format.
        self.assertIn("1", seen)

    def test_stop_interrupts_a_slow_load(self):
        def on(match, actions):
            event = {"event": "toolbar.state"}
            event.update(match)
            return {"on": event, "do": actions, "once": True}

        close = {"action": "close_window", "window": "$match",
                 "delay_ms": 2000}
        rules = [
            on({"mode": "stop"}, [{"action": "click_button",
                                   "button": "Stop", "delay_ms": 300},
                                  close]),
            {"on": {"event": "window.show"},
             "do": dict(close, delay_ms=20000), "once": True},
        ]
        started = time.time()
        result = self.run_qv([self.app(self.origin + "/hang")], driver=rules,
                             timeout=40)
        self.assertEqual(result.code, 0, result)
        self.assertLess(time.time() - started, HANG_SECONDS / 2)
        states = self.events("toolbar.state")
        modes = [s["mode"] for s in states]
        self.assertIn("stop", modes, states)
        # Loading ended: the button is Reload again after the Stop.
        self.assertIn("reload", modes[modes.index("stop"):], states)
        # The browser hung up on the server well before the page was sent.
        fates = [what for _, what in self.fates("/hang")]
        self.assertIn("aborted", fates, self.server_class.log)
        self.assertNotIn("done", fates)

    def test_window_closes_during_a_slow_load(self):
        # A page with a Window object (so the page's side answers the
        # close) goes on to a page that takes long to come; the user closes
        # the window meanwhile. The renderer is not stuck in the load.
        page = """<html><body><script>
require('qv.gui').Window.get();
setTimeout(function() { location.href = %s; }, 0);
</script></body></html>""" % json.dumps(self.origin + "/hang")
        rules = [{"on": {"event": "window.show"},
                  "do": {"action": "close_window", "window": "$match",
                         "delay_ms": 1500},
                  "once": True}]
        started = time.time()
        result = self.run_qv([self.app("index.html", {"index.html": page})],
                             driver=rules, timeout=40)
        self.assertEqual(result.code, 0, result)
        self.assertLess(time.time() - started, HANG_SECONDS / 2)
        self.assertTrue(self.fates("/hang"), "the slow page was never asked")

    def test_window_stop_ends_a_navigation_the_page_started(self):
        # While the next page loads, this one keeps running (its timer
        # fires) and stops the load: it stays, and says so in its title.
        self.server_class.pages["/first"] = """<title>first</title><script>
location.href = '/hang';
setTimeout(function() {
  window.stop();
  setTimeout(function() { document.title = 'stayed ' + location.pathname; },
             200);
}, 500);
</script>"""
        rules = [{"on": {"event": "window.title", "title": "stayed /first"},
                  "do": {"action": "close_window", "window": "$match"}}]
        started = time.time()
        result = self.run_qv([self.app(self.origin + "/first")], driver=rules,
                             timeout=40)
        self.assertEqual(result.code, 0, result)
        self.assertLess(time.time() - started, HANG_SECONDS / 2)
        self.assertIn("stayed /first",
                      [e["title"] for e in self.events("window.title")])
        self.assertIn("aborted", [w for _, w in self.fates("/hang")])

    def run_sampling(self, main, started, until, files=None, **manifest):
        """Runs the app until |until()|, sampling the browser's resident
        memory; then quits it with SIGTERM. Gives (the resident size when
        |started()| first held, the peak) in KiB."""
        env = dict(self.env)
        env["QV_JOURNAL"] = self.journal = self.path("journal-rss.jsonl")
        proc = subprocess.Popen([QV_BIN, self.app(main, files, **manifest)],
                                env=env, cwd=self.tmp,
                                stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        samples = []
        deadline = time.time() + 40
        while not until():
            self.assertLess(time.time(), deadline, "the load never ended")
            self.assertIsNone(proc.poll(), "qv ended early")
            rss = rss_kib(proc.pid)
            if rss and (samples or started()):
                samples.append(rss)
            time.sleep(0.05)
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(timeout=30), 0)
        self.assertTrue(samples)
        return samples[0], max(samples)

    def test_endless_responses_never_grow_the_browser(self):
        # A synchronous XMLHttpRequest gets the engine's error past its
        # bound; the page then navigates to the endless body itself, which
        # is refused past the document bound.
        self.server_class.pages["/xhr"] = """<title>xhr</title><script>
var result;
try {
  var xhr = new XMLHttpRequest();
  xhr.open('GET', '/endless/xhr', false);
  xhr.send();
  result = 'loaded ' + xhr.responseText.length;
} catch (e) {
  result = e.name;
}
location.href = '/report?' + encodeURIComponent(result);
</script>"""
        self.server_class.pages["/report"] = (
            "<title>report</title><script>"
            "location.href = '/endless/page';</script>")

        def page_refused():
            return ("aborted" in [w for _, w in self.fates("/endless/page")])

        first, peak = self.run_sampling(
            self.origin + "/xhr", lambda: self.fates("/endless/xhr"),
            page_refused)
        reports = [p for _, p, w in self.server_class.log
                   if p.startswith("/report") and w == "request"]
        self.assertEqual(reports, ["/report?NetworkError"])
        sent = self.server_class.sent
        self.assertGreater(sent.get("/endless/xhr", 0), 256 << 20)
        self.assertGreater(sent.get("/endless/page", 0), 64 << 20)
        # Hundreds of megabytes went by; the browser held a few at a time
        # (an ASan build's quarantine holds what was freed: not measured).
        if not SANITIZED:
            self.assertLess(peak - first, 96 * 1024, (first, peak))

    def test_endless_asynchronous_bodies_fail_in_the_page(self):
        # An asynchronous XMLHttpRequest and a fetch whose body is read
        # whole both end in their network error once the page has held its
        # bound of one answer; the server sees each connection dropped.
        self.server_class.pages["/async"] = """<title>async</title><script>
function report(what) { location.href = '/report?' + what; }
var xhr = new XMLHttpRequest();
xhr.open('GET', '/endless/axhr');
xhr.onload = function () { report('xhr-loaded'); };
xhr.onerror = function () {
  fetch('/endless/fetch').then(function (r) { return r.arrayBuffer(); })
      .then(function () { report('xhr-error,fetch-loaded'); },
            function (e) { report('xhr-error,fetch-' + e.name); });
};
xhr.send();
</script>"""
        self.server_class.pages["/report"] = "<title>report</title>"

        def reported():
            return any(p.startswith("/report") for _, p, w in
                       self.server_class.log if w == "request")

        self.run_sampling(self.origin + "/async",
                          lambda: self.fates("/endless/axhr"), reported)
        reports = [p for _, p, w in self.server_class.log
                   if p.startswith("/report") and w == "request"]
        self.assertEqual(reports, ["/report?xhr-error,fetch-TypeError"])
        sent = self.server_class.sent
        for path in ("/endless/axhr", "/endless/fetch"):
            self.assertGreater(sent.get(path, 0), 512 << 20, path)
            self.assertLess(sent.get(path, 0), 768 << 20, path)

    def test_a_large_package_file_loads_by_synchronous_xhr(self):
        size = 200 * 1000 * 1000
        root = self.path("app")
        os.makedirs(root)
        with open(os.path.join(root, "big.txt"), "wb") as f:
            f.truncate(size)  # A sparse file of NULs, 200 MB long.
        page = """<html><body><script>
var xhr = new XMLHttpRequest();
xhr.open('GET', 'big.txt', false);
xhr.send();
document.title = 'length ' + xhr.response.length;
</script></body></html>"""
        expected = "length %d" % size
        result = self.run_qv(
            [self.app("app://host/index.html", {"index.html": page})],
            timeout=60,
            driver=[{"on": {"event": "window.title", "title": expected},
                     "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn(expected, titles)


if __name__ == "__main__":
    unittest.main()
