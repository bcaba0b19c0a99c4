"""URLs of schemes that belong to other programs ("mailto:", "smb:",
custom ones) are handed to the OS shell only when a page with Node asks
(or, once pages get input, within a user gesture): a remote frame inside
the app's page gets nothing opened, however it asks, and the web's own
schemes are never handed over."""

import functools
import http.server
import json
import unittest

from qvtest import QvTestCase


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


ATTACK_PAGE = """<html><body>
<iframe src="smb://evil.example/share"></iframe>
<iframe src="javascript:void(0)"></iframe>
<iframe src="about:config"></iframe>
<script>
setTimeout(function() { window.open('qvtest-top:from-remote', '_top'); }, 100);
setTimeout(function() { location.href = 'ssh://evil.example/'; }, 200);
</script></body></html>"""

APP_PAGE = """<html><head><title>app</title></head><body>
<iframe src="%s/attack.html"></iframe>
<script>
// The page with Node asks last, once the remote frame has tried.
setTimeout(function() { location.href = 'qvtest-ok:from-node'; }, 1500);
setTimeout(function() { document.title = 'done'; }, 2500);
</script></body></html>"""


class ExternalProtocolsTest(QvTestCase):

    def test_only_the_node_page_hands_urls_over(self):
        site = self.make_app("site", {"attack.html": ATTACK_PAGE})
        server = self.serve(functools.partial(QuietHandler, directory=site))
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "external",
                                        "main": "index.html"}),
            "index.html": APP_PAGE % origin})
        driver = [{"on": {"event": "window.title", "title": "done"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 50}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        self.assertIn("done", [e["title"] for e in self.events("window.title")])
        self.assertEqual(
            [e.get("url") for e in self.events("shell.open_external")],
            ["qvtest-ok:from-node"])

    def test_a_window_the_browser_opens_onto_such_a_url_hands_it_over(self):
        # The app's own command line names the URL (as the address field
        # would): no page asks, the browser does.
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "external",
                                        "main": "index.html"}),
            "index.html": "<title>app</title>"})
        # The user closes the window once the URL was handed over (never,
        # should the browser keep it: the run then times out).
        result = self.run_qv([app, "--url=qvtest-cli:from-browser"],
                             timeout=30, driver=[
                                 {"on": {"event": "shell.open_external"},
                                  "do": {"action": "close_window",
                                         "window": 1}}])
        self.assertEqual(result.code, 0, result)
        self.assertEqual(
            [e.get("url") for e in self.events("shell.open_external")],
            ["qvtest-cli:from-browser"])


if __name__ == "__main__":
    unittest.main()
