"""Responses of a server are kept in the data folder's "Cache", and
App.clearCache() empties it (and the renderer's own cache) before it
returns."""

import http.server
import json
import os
import unittest

from qvtest import QvTestCase, qv_gui_available

PAGE = """<html><head><title>cached</title></head><body><script>
var fs = require('fs'), path = require('path');
var gui = require('qv.gui');
var cache = path.join(gui.App.dataPath, 'Cache');
function entries() {
  return fs.existsSync(cache) ? fs.readdirSync(cache).filter(function(name) {
    return !/\\.tmp$/.test(name);
  }).length : 0;
}
var xhr = new XMLHttpRequest();
xhr.open('GET', '/data.txt', false);
xhr.send();
var before = entries();
gui.App.clearCache();
fs.writeFileSync(%(result)s, JSON.stringify({
  body: xhr.responseText, before: before, after: entries()}));
process.exit(0);
</script></body></html>"""


class CachingHandler(http.server.BaseHTTPRequestHandler):
    page = b""

    def do_GET(self):
        body = self.page if self.path == "/" else b"cached body"
        self.send_response(200)
        self.send_header("Content-Type",
                         "text/html" if self.path == "/" else "text/plain")
        self.send_header("Cache-Control", "max-age=3600")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


@unittest.skipUnless(qv_gui_available(), "needs qv.gui in qv.pak")
class HttpCacheTest(QvTestCase):

    def test_clear_cache_empties_the_cache_folder(self):
        result_file = self.path("result.json")
        CachingHandler.page = (PAGE % {"result": json.dumps(result_file)}
                               ).encode()
        server = self.serve(CachingHandler)
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        app = self.make_app("app", {"package.json": json.dumps({
            "name": "http-cache", "main": origin + "/",
            "node-remote": origin + "/*"})})
        result = self.run_qv([app], driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        with open(result_file) as f:
            seen = json.load(f)
        self.assertEqual(seen["body"], "cached body")
        self.assertGreater(seen["before"], 0)
        self.assertEqual(seen["after"], 0)


if __name__ == "__main__":
    unittest.main()
