"""What the browser tells each renderer on its command line, seen in the
child-launch lines of the log."""

import json
import os
import re
import unittest
import urllib.parse

from qvtest import QuietHandler, QvTestCase


class RendererSwitchesTest(QvTestCase):

    def renderer_command_line(self, manifest, *args, files=None):
        manifest.setdefault("main", "index.html")
        app = self.make_app("app-%d" % getattr(self, "runs", 0), dict({
            "package.json": json.dumps(manifest),
            "index.html": "<title>t</title>"}, **(files or {})))
        qv = self.private_qv("bin-%d" % getattr(self, "runs", 0))
        # The user closes the window once its page is up, so that the
        # renderer has been launched whatever the machine's load.
        result = self.run_qv([app, "--enable-logging", "--v=1"] + list(args),
                             qv=qv, driver=[
                                 {"on": {"event": "window.title",
                                         "title": "t"},
                                  "do": {"action": "close_window",
                                         "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            match = re.search(r"Launched child \d+: (.*--type=renderer.*)",
                              f.read())
        self.assertIsNotNone(match)
        return match.group(1).split(" "), app

    def test_node_switches_follow_the_manifest(self):
        argv, app = self.renderer_command_line({
            "name": "n", "node-main": "main.js", "snapshot": "s.bin",
            "dom_storage_quota": 20}, files={"main.js": "exports.ok = 1;"})
        for switch in ("--nodejs", "--working-directory=" + app,
                       "--node-main=main.js", "--snapshot=s.bin",
                       "--ds-quota=20", "--extension-process"):
            self.assertIn(switch, argv)
        # Every process carries the switches it appends to itself.
        for switch in ("--no-sandbox", "--process-per-tab",
                       "--allow-file-access-from-files"):
            self.assertIn(switch, argv)

    def test_no_node_switches_without_node(self):
        argv, _ = self.renderer_command_line({
            "name": "n", "nodejs": False, "extension": False,
            "node-main": "main.js", "dom_storage_quota": 20})
        for arg in argv:
            for name in ("--nodejs", "--working-directory", "--node-main",
                         "--snapshot", "--ds-quota", "--extension-process"):
                self.assertFalse(arg.startswith(name), arg)

    def test_dom_storage_quota_that_does_not_fit_is_ignored(self):
        argv, _ = self.renderer_command_line({"name": "n",
                                              "dom_storage_quota": 4096})
        self.assertFalse(any(a.startswith("--ds-quota") for a in argv), argv)

    def run_remote_page(self, manifest):
        """Runs a remote page that loads a script and an XHR and reports
        navigator.userAgent; answers (user agents the server saw, the
        page's)."""
        seen = []
        page = (b"<title>p</title><script src='s.js'></script><script>"
                b"var x = new XMLHttpRequest();"
                b"x.open('GET', '/report?' + encodeURIComponent("
                b"navigator.userAgent), false); x.send();"
                b"document.title = 'done';</script>")

        class Handler(QuietHandler):
            def do_GET(self):
                seen.append((self.path, self.headers.get("User-Agent")))
                body = page if self.path == "/" else b"1;"
                self.answer(200, body, "text/html")

        server = self.serve(Handler)
        manifest["main"] = "http://127.0.0.1:%d/" % server.server_port
        app = self.make_app("remote-%d" % len(seen), {
            "package.json": json.dumps(manifest)})
        result = self.run_qv([app], timeout=30, driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        report = [p for p, _ in seen if p.startswith("/report?")]
        self.assertEqual(len(report), 1, seen)
        return ([agent for _, agent in seen],
                urllib.parse.unquote(report[0][len("/report?"):]))

    def test_user_agent_placeholders_reach_requests_and_the_page(self):
        agents, in_page = self.run_remote_page({
            "name": "app", "version": "1.0",
            "user-agent": "%name/%ver (%osinfo) qv/%qvver"})
        self.assertRegex(in_page, r"^app/1\.0 \(X11; \S+ \S+\) qv/0\.12\.2$")
        # The document, its script and its XMLHttpRequest.
        self.assertEqual(agents, [in_page] * 3)

    def test_without_user_agent_the_page_sees_the_networks(self):
        # No agent, or one that would break the header line (refused).
        for extra in ({}, {"user-agent": "bad\r\nX-Injected: 1"},
                      {"user-agent": "%name", "name": "tab\there"}):
            with self.subTest(extra=extra):
                manifest = {"name": "plain"}
                manifest.update(extra)
                agents, in_page = self.run_remote_page(manifest)
                self.assertEqual(agents, [in_page] * 3)
                self.assertIn("Mozilla/5.0", in_page)


if __name__ == "__main__":
    unittest.main()
