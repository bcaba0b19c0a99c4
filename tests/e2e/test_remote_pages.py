"""A page served over HTTP gets Node only when the manifest's "node-remote"
patterns match its URL."""

import functools
import http.server
import json
import os
import re
import unittest

from qvtest import QvTestCase

PAGE = b"""<html><head><title>remote</title></head><body><script>
document.title = 'node:' + typeof require;
</script></body></html>"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class RemotePagesTest(QvTestCase):

    def setUp(self):
        super().setUp()
        site = self.make_app("site", {"index.html": PAGE})
        handler = functools.partial(QuietHandler, directory=site)
        self.server = self.serve(handler)
        self.port = self.server.server_address[1]

    def page_sees(self, node_remote):
        manifest = {"name": "remote",
                    "main": "http://127.0.0.1:%d/index.html" % self.port}
        if node_remote is not None:
            manifest["node-remote"] = node_remote
        app = self.make_app("app-%d" % getattr(self, "runs", 0),
                            {"package.json": json.dumps(manifest)})
        close_once_named = [{
            "on": {"event": "window.title"},
            "do": {"action": "close_window", "window": "$match",
                   "delay_ms": 50}}]
        driver = [dict(rule, on={"event": "window.title", "title": title})
                  for rule in close_once_named
                  for title in ("node:function", "node:undefined")]
        self.bins = getattr(self, "bins", 0) + 1
        self.qv = self.private_qv("bin-%d" % self.bins)
        result = self.run_qv([app, "--enable-logging", "--v=1"], qv=self.qv,
                             driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        return [e["title"] for e in self.events("window.title")][-1]

    def test_node_only_for_matching_patterns(self):
        origin = "http://127.0.0.1:%d" % self.port
        cases = [
            (origin + "/*", "node:function"),
            ("http://example.com/* " + origin + "/index.html",
             "node:function"),
            (None, "node:undefined"),
            ("http://example.com/*", "node:undefined"),
            ("not a [pattern", "node:undefined"),
        ]
        for node_remote, expected in cases:
            with self.subTest(node_remote=node_remote):
                self.assertEqual(self.page_sees(node_remote), expected)

    def renderer_launches(self, qv):
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            return [line.split(" ") for line in re.findall(
                r"Launched child \d+: (.*--type=renderer.*)", f.read())]

    def test_remote_first_page_gets_a_renderer_without_node(self):
        # The window shows a remote page first; then the user types the
        # app's own page into the address field, which needs Node.
        app = self.make_app("app", {
            "package.json": json.dumps({
                "name": "remote-first",
                "main": "http://127.0.0.1:%d/index.html" % self.port}),
            "local.html": "<script>document.title = 'local:' + "
                          "typeof require;</script>"})
        driver = [
            {"on": {"event": "window.title", "title": "node:undefined"},
             "do": {"action": "type_text", "window": "$match",
                    "field": "Address", "key": "ENTER",
                    "text": "file://" + os.path.join(app, "local.html")}},
            {"on": {"event": "window.title", "title": "local:function"},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 50}}]
        qv = self.private_qv()
        result = self.run_qv([app, "--enable-logging", "--v=1"], qv=qv,
                             driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("node:undefined", titles)
        self.assertEqual(titles[-1], "local:function", titles)
        launches = self.renderer_launches(qv)
        self.assertEqual(len(launches), 2, launches)
        self.assertNotIn("--nodejs", launches[0])
        self.assertFalse(any(a.startswith("--working-directory")
                             for a in launches[0]), launches[0])
        self.assertIn("--nodejs", launches[1])

    def test_remote_first_page_keeps_node_when_remote_pages_may_get_it(self):
        # A page matching no pattern may still navigate to one that does.
        self.page_sees("http://example.com/*")
        launches = self.renderer_launches(self.qv)
        self.assertIn("--nodejs", launches[0])


if __name__ == "__main__":
    unittest.main()
