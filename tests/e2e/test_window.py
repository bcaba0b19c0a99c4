"""Shell windows seen through the desktop journal: the manifest's window,
closing, renderer exits and the single-instance hand-over."""

import json
import os
import re
import signal
import subprocess
import time
import unittest

from qvtest import QvTestCase, QV_BIN

PAGE = "<html><head><title>Page title</title></head><body>hi</body></html>"


class WindowTest(QvTestCase):

    def app(self, window=None, **manifest):
        manifest.setdefault("name", "win-app")
        manifest.setdefault("main", "index.html")
        if window is not None:
            manifest["window"] = window
        return self.make_app("app", {"package.json": json.dumps(manifest),
                                     "index.html": PAGE})

    def start(self, args, qv=None, journal="journal-bg.jsonl", extra_env=None):
        """Starts qv in the background, with no driver."""
        env = dict(self.env)
        env["QV_JOURNAL"] = self.path(journal)
        env.update(extra_env or {})
        proc = subprocess.Popen([qv or QV_BIN] + list(args), env=env,
                                cwd=self.tmp, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        return proc

    def wait_for(self, predicate, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.05)
        self.fail("timed out waiting")

    def test_window_follows_manifest_and_page_title(self):
        app = self.app(window={"title": "Manifest title", "width": 500,
                               "height": 300})
        # The user closes the window once the page has named it.
        close_on_page_title = [{
            "on": {"event": "window.title", "title": "Page title"},
            "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_qv([app], driver=close_on_page_title)
        self.assertEqual(result.code, 0, result)
        resize = self.events("window.resize")[-1]
        self.assertEqual(resize["client"], [500, 300])
        # A native frame makes the window larger than its contents.
        self.assertGreater(resize["width"], 500)
        self.assertGreater(resize["height"], 300)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("Manifest title", titles)
        self.assertEqual(titles[-1], "Page title")
        self.assertTrue(self.events("window.show"))
        self.assertTrue(self.events("window.destroy") or
                        self.events("window.close"))

    def test_script_titles_reach_the_window_whole(self):
        app = self.make_app("titled", {
            "package.json": json.dumps({"name": "titled",
                                        "main": "index.html"}),
            "index.html": "<head></head><script>document.title = 'first';"
                          "document.title = 'second';</script>"})
        result = self.run_qv([app], driver=[{
            "on": {"event": "window.title", "title": "second"},
            "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        # Each title the page set, never the empty steps in between.
        self.assertEqual(titles[-2:], ["first", "second"])
        self.assertNotIn("", titles)

    def test_frameless_window_has_no_insets(self):
        app = self.app(window={"frame": False, "width": 320, "height": 200})
        self.assertEqual(self.run_qv([app]).code, 0)
        create = self.events("window.create")[0]
        self.assertFalse(create["frame"])
        resize = self.events("window.resize")[-1]
        self.assertEqual([resize["width"], resize["height"]], [320, 200])

    def test_killed_renderer_ends_the_app_with_its_code(self):
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        proc = self.start([self.app(), "--enable-logging", "--v=1"], qv=qv)

        def renderer_pid():
            if not os.path.exists(log):
                return None
            with open(log) as f:
                match = re.search(r"Renderer \d+ runs as pid (\d+)", f.read())
            return int(match.group(1)) if match else None

        pid = self.wait_for(renderer_pid)
        os.kill(pid, signal.SIGKILL)
        self.assertEqual(proc.wait(timeout=30), signal.SIGKILL)

    def hung_app(self, name, script, setup="", files=None):
        """An app whose page takes its Window object, runs |setup|, is named
        "ready", then runs |script|."""
        page = ("<html><head><title>start</title></head><body><script>"
                "var gui = require('qv.gui'); var win = gui.Window.get();"
                "%s document.title = 'ready';"
                "setTimeout(function() { %s }, 100);"
                "</script></body></html>" % (setup, script))
        return self.make_app(name, dict({
            "package.json": json.dumps({"name": name, "main": "index.html"}),
            "index.html": page}, **(files or {})))

    def test_hung_renderer_does_not_keep_the_app(self):
        # A busy page, and one that opens an alert again each time the close
        # cancels it: neither ever takes "close".
        for name, script in (("busy", "for (;;) {}"),
                             ("alerts", "for (;;) alert('again');")):
            with self.subTest(name):
                app = self.hung_app(name, script)
                journal = "journal-%s.jsonl" % name
                driver = self.path("driver-%s.json" % name)
                with open(driver, "w") as f:
                    json.dump([{"on": {"event": "window.title",
                                       "title": "ready"},
                                "do": {"action": "close_window",
                                       "window": "$match",
                                       "delay_ms": 300}}], f)
                proc = self.start([app], journal=journal,
                                  extra_env={"QV_DRIVER": driver})
                # Timed from the close, not from a start that load slows.
                self.wait_for(lambda: self.events("window.close_request",
                                                  self.path(journal)),
                              timeout=40)
                asked = time.time()
                self.assertEqual(proc.wait(timeout=40), 0)
                self.assertTrue(self.events("window.destroy",
                                            self.path(journal)))
                # The close waits five seconds for the page, then goes on.
                self.assertLess(time.time() - asked, 15)

    def test_hung_window_closes_and_its_renderer_ends(self):
        # The hung page opened a second window first, in a renderer of its
        # own, which keeps the application running.
        app = self.hung_app(
            "hung-two", "for (;;) {}",
            setup="gui.Window.open('second.html', {'new-instance': true});",
            files={"second.html": "<html><head><title>second</title></head>"
                                  "<body>still here</body></html>"})
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        journal = self.path("journal-bg.jsonl")
        driver = self.path("driver-bg.json")
        with open(driver, "w") as f:
            json.dump([{"on": {"event": "window.title", "title": "ready"},
                        "do": {"action": "close_window", "window": "$match",
                               "delay_ms": 300}}], f)
        proc = self.start([app, "--enable-logging", "--v=1"], qv=qv,
                          extra_env={"QV_DRIVER": driver})

        def renderer_pids():
            if not os.path.exists(log):
                return None
            with open(log) as f:
                pids = re.findall(r"Renderer \d+ runs as pid (\d+)", f.read())
            return [int(p) for p in pids] if len(pids) >= 2 else None

        hung_pid = self.wait_for(renderer_pids)[0]
        self.wait_for(lambda: [e for e in self.events("window.destroy",
                                                     journal)
                               if e["window"] == 1], timeout=20)

        def renderer_gone():
            try:
                with open("/proc/%d/stat" % hung_pid) as f:
                    return f.read().split(") ")[1].startswith("Z")
            except OSError:
                return True

        self.wait_for(renderer_gone, timeout=5)
        self.assertIsNone(proc.poll())
        titles = [e["title"] for e in self.events("window.title", journal)]
        self.assertIn("second", titles)
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(timeout=30), 0)

    def test_page_that_takes_close_decides_however_long_it_takes(self):
        # Past the five-second bound the page still keeps its window: it
        # took the event.
        app = self.hung_app("slow", "", setup=(
            "win.on('close', function() {"
            "  document.title = 'refused';"
            "  setTimeout(function() {"
            "    document.title = 'closing'; win.close(true);"
            "  }, 6500);"
            "});"))
        started = time.time()
        result = self.run_qv([app], timeout=45, driver=[
            {"on": {"event": "window.title", "title": "ready"},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 100}}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"]]
        self.assertEqual(titles[-2:], ["refused", "closing"])
        self.assertGreater(time.time() - started, 6.5)

    def test_terminate_signal_closes_in_order(self):
        proc = self.start([self.app()])
        journal = self.path("journal-bg.jsonl")
        self.wait_for(lambda: self.events("window.show", journal))
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(timeout=30), 0)

    def test_second_launch_hands_over(self):
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        app = self.app()
        first = self.start([app, "--enable-logging", "--v=1"], qv=qv)
        self.wait_for(lambda: self.events("window.show",
                                          self.path("journal-bg.jsonl")))
        # The second launch hands over what it was started with, here the
        # runtime's own switches too (as a launcher may pass them); the
        # instance leaves those out as whole arguments only.
        second = self.run_qv([app, "extra arg", "--flag", "--no-sandbox",
                              "--process-per-tab",
                              "--allow-file-access-from-files",
                              "--no-sandboxed"], driver=None)
        self.assertEqual(second.code, 0, second)
        self.assertEqual(self.events("window.show"), [])

        def handed_over():
            with open(log) as f:
                match = re.search(r"Second launch: (.*)", f.read())
            return match and match.group(1)

        text = self.wait_for(handed_over)
        self.assertIn('"extra arg"', text)
        self.assertIn("--flag", text)
        self.assertIn("--no-sandboxed", text)
        for switch in ("--no-sandbox", "--process-per-tab",
                       "--allow-file-access-from-files"):
            self.assertNotIn(switch + " ", text + " ")
        first.send_signal(signal.SIGTERM)
        self.assertEqual(first.wait(timeout=30), 0)

    def test_single_instance_false_runs_separately(self):
        app = self.app(**{"single-instance": False})
        first = self.start([app])
        self.wait_for(lambda: self.events("window.show",
                                          self.path("journal-bg.jsonl")))
        second = self.run_qv([app])
        self.assertEqual(second.code, 0, second)
        self.assertTrue(self.events("window.show"))
        first.send_signal(signal.SIGTERM)
        self.assertEqual(first.wait(timeout=30), 0)

    def test_different_apps_do_not_meet(self):
        first = self.start([self.app()])
        self.wait_for(lambda: self.events("window.show",
                                          self.path("journal-bg.jsonl")))
        other = self.make_app("other", {
            "package.json": json.dumps({"name": "other-app",
                                        "main": "index.html"}),
            "index.html": PAGE})
        result = self.run_qv([other])
        self.assertEqual(result.code, 0, result)
        self.assertTrue(self.events("window.show"))
        first.send_signal(signal.SIGTERM)
        self.assertEqual(first.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
