"""The Node context acts for the first page with Node: code running from it
finds that page's frame, and passes the cross-origin checks that ordinary
page script meets."""

import functools
import http.server
import json
import os
import unittest

from qvtest import QvTestCase

# An http page without Node holding a cross-origin (data:) iframe.
REMOTE = b"""<html><head><title>remote</title></head><body>
<iframe id="inner" src="data:text/html,<title>inner</title>"></iframe>
</body></html>"""

# From Node code, the inner document is reachable; from page script it is
# not (the remote page's origin cannot reach the data: document).
PEEK = """module.exports = function(element) {
  var doc = element.contentDocument;
  return doc ? doc.title : null;
};
"""

PAGE = """<html><head><title>host</title></head><body>
<iframe id="remote" src="%(remote)s"></iframe>
<script>
var fs = require('fs'), path = require('path');
var peek = require('./peek.js');
window.addEventListener('load', function() {
  var remoteDoc = document.getElementById('remote').contentDocument;
  var inner = remoteDoc.getElementById('inner');
  var seen = {
    fromPage: inner.contentDocument ? inner.contentDocument.title : null,
    fromNode: peek(inner),
  };
  // A Node timer runs with the Node context entered: DOM made there
  // belongs to this page.
  setTimeout(function() {
    var div = window.document.createElement('div');
    div.id = 'made-by-node';
    window.document.body.appendChild(div);
    seen.nodeTimerDom = !!document.getElementById('made-by-node');
    fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                     JSON.stringify(seen));
    process.exit(0);
  }, 0);
});
</script></body></html>
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class NodeContextTest(QvTestCase):

    def setUp(self):
        super().setUp()
        site = self.make_app("site", {"remote.html": REMOTE})
        handler = functools.partial(QuietHandler, directory=site)
        self.server = self.serve(handler)

    def test_node_code_passes_cross_origin_checks(self):
        remote = "http://127.0.0.1:%d/remote.html" % self.server.server_address[1]
        root = self.make_app("app", {
            "package.json": json.dumps({"name": "node-context",
                                        "main": "index.html"}),
            "index.html": PAGE % {"remote": remote},
            "peek.js": PEEK,
        })
        result = self.run_qv([root], timeout=30, driver=None)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(root, "result.json")) as f:
            seen = json.load(f)
        self.assertEqual(seen, {"fromPage": None, "fromNode": "inner",
                                "nodeTimerDom": True})


class NodeMainTest(QvTestCase):
    """A "node-main" that throws or is missing is the application's
    uncaught exception: reported, and the application goes on."""

    def test_failing_main_module_is_an_uncaught_exception(self):
        page = ("<script>document.title = 'page:' + typeof require + ':' + "
                "(process.mainCaught || 'none');</script>")
        cases = [
            ("throws", "throw new Error('boom in main');",
             "page:function:none", "boom in main"),
            ("missing", None, "page:function:none", "Cannot find module"),
            ("caught", "process.on('uncaughtException', function(e) {\n"
                       "  process.mainCaught = e.message;\n});\n"
                       "throw new Error('boom');",
             "page:function:boom", None),
        ]
        for name, main, title, report in cases:
            with self.subTest(name):
                files = {"package.json": json.dumps({
                             "name": "node-main", "main": "index.html",
                             "node-main": "main.js"}),
                         "index.html": page}
                if main is not None:
                    files["main.js"] = main
                root = self.make_app("app-" + name, files)
                result = self.run_qv(
                    [root], timeout=30,
                    driver=[{"on": {"event": "window.title", "title": title},
                             "do": {"action": "close_window",
                                    "window": "$match"}}])
                self.assertEqual(result.code, 0, result)
                self.assertIn(title, [e["title"] for e in
                                      self.events("window.title")])
                if report:
                    self.assertIn("Uncaught node.js Error in node-main",
                                  result.stderr)
                    self.assertIn(report, result.stderr)
                else:
                    self.assertNotIn("node-main", result.stderr)


if __name__ == "__main__":
    unittest.main()
