"""A page served over HTTP gets Node only when the manifest's "node-remote"
patterns match its URL."""

import functools
import http.server
import json
import os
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
        result = self.run_qv([app], driver=driver, timeout=30)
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


if __name__ == "__main__":
    unittest.main()
