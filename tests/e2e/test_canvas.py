"""Canvas in the real executable: its pixels in the page's painting (page
capture), and origin-clean tracking: drawing an image of another origin
taints a canvas in an ordinary frame (toDataURL and getImageData throw) but
not in a Node frame."""

import base64
import json
import os
import unittest
import urllib.parse

from qvtest import QuietHandler, QvTestCase, png_bytes, qv_gui_available
from test_capture_page import decode_png

PRELUDE = """
var gui = require('qv.gui');
var win = gui.Window.get();
var fs = require('fs');
var path = require('path');
function done(value) {
  fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                   JSON.stringify(value));
  win.close(true);
}
"""


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class CanvasTest(QvTestCase):

    def run_app(self, body, script, timeout=40):
        manifest = {"name": "canvas", "main": "index.html",
                    "window": {"width": 300, "height": 200,
                               "toolbar": False}}
        html = ("<html><head><title>canvas</title></head><body "
                "style='margin:0'>%s<script>%s\n%s</script></body></html>"
                % (body, PRELUDE, script))
        self.root = self.make_app("app", {
            "package.json": json.dumps(manifest), "index.html": html})
        self.run_qv([self.root], timeout=timeout, driver=None)
        with open(os.path.join(self.root, "result.json")) as f:
            return json.load(f)

    def test_canvas_pixels_appear_in_the_captured_page(self):
        script = """
var ctx = document.getElementById('c').getContext('2d');
ctx.fillStyle = 'rgb(0, 0, 255)';
ctx.fillRect(0, 0, 60, 40);
ctx.fillStyle = 'rgb(255, 0, 0)';
ctx.fillRect(60, 0, 60, 40);
setTimeout(function() {
  win.capturePage(function(uri) { done({uri: uri}); }, 'png');
}, 200);
"""
        value = self.run_app('<canvas id="c" width="120" height="40"></canvas>',
                             script)
        prefix = "data:image/png;base64,"
        self.assertTrue(value["uri"].startswith(prefix))
        _, _, rows, _ = decode_png(base64.b64decode(value["uri"][len(prefix):]))
        self.assertEqual(rows[20][30], (0, 0, 255))
        self.assertEqual(rows[20][90], (255, 0, 0))
        # Past the canvas: the page's white.
        self.assertEqual(rows[20][150], (255, 255, 255))

    def test_cross_origin_images_taint_ordinary_frames_only(self):
        reports = []

        class Handler(QuietHandler):
            def do_GET(self):
                url = urllib.parse.urlparse(self.path)
                if url.path == "/dot.png":
                    self.answer(200, png_bytes(4, 4), "image/png")
                elif url.path == "/report":
                    reports.append(urllib.parse.unquote(url.query))
                    self.answer(204, b"", "text/plain")
                else:
                    self.answer(200, FRAME.encode(), "text/html")

        server = self.serve(Handler)
        port = server.server_address[1]
        # The frame's page is served by 127.0.0.1 and draws from localhost:
        # another origin.
        FRAME = """<script>
function report(what) { fetch('/report?' + encodeURIComponent(what)); }
var img = new Image();
img.onload = function() {
  var c = document.createElement('canvas');
  var ctx = c.getContext('2d');
  ctx.drawImage(img, 0, 0);
  try { c.toDataURL(); report('exported'); }
  catch (e) { report(e.name + ': ' + e.message); }
  try { ctx.getImageData(0, 0, 1, 1); report('read'); }
  catch (e) { report(e.name + ': ' + e.message); }
};
img.onerror = function() { report('image error'); };
img.src = 'http://localhost:%d/dot.png';
</script>""" % port
        script = """
var img = new Image();
img.onload = function() {
  var c = document.createElement('canvas');
  var ctx = c.getContext('2d');
  ctx.drawImage(img, 0, 0);
  var result = {};
  try { result.url = c.toDataURL().slice(0, 22); } catch (e) { result.url = e.name; }
  try { result.pixel = Array.from(ctx.getImageData(1, 1, 1, 1).data); }
  catch (e) { result.pixel = e.name; }
  var frame = document.createElement('iframe');
  frame.src = 'http://127.0.0.1:%d/frame.html';
  document.body.appendChild(frame);
  setTimeout(function() { done(result); }, 1500);
};
img.onerror = function() { done({error: 'image'}); };
img.src = 'http://127.0.0.1:%d/dot.png';
""" % (port, port)
        result = self.run_app("", script)
        self.assertEqual(result, {"url": "data:image/png;base64,",
                                  "pixel": [255, 0, 0, 255]})
        self.assertEqual(sorted(reports), [
            "SecurityError: Tainted canvases may not be exported.",
            "SecurityError: The canvas has been tainted by cross-origin data."])


if __name__ == "__main__":
    unittest.main()
