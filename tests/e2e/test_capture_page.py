"""Window.capturePage: the renderer paints the page (the browser holds no
copy of its pixels), the browser encodes it, and the page's callback gets
the picture in the format and data type it asked for.

Pages report through Node's fs into result.json and close their window."""

import base64
import json
import os
import struct
import unittest
import zlib

from qvtest import QvTestCase, qv_gui_available

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
WIDTH, HEIGHT = 320, 240


def make_png(width, height, rgb):
    """A solid-colour RGB PNG."""
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body +
                struct.pack(">I", zlib.crc32(body) & 0xffffffff))
    row = b"\x00" + bytes(rgb) * width
    return (PNG_SIGNATURE +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0,
                                       0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height)) +
            chunk(b"IEND", b""))


def decode_png(data, alpha=False):
    """(width, height, rows of (r, g, b) tuples, channels) of an 8-bit RGB
    or RGBA, non-interlaced PNG; (r, g, b, a) with |alpha|."""
    assert data.startswith(PNG_SIGNATURE), data[:8]
    pos = 8
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(
                ">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xff
            elif kind == 2:
                line[i] = (line[i] + b) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xff
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xff
        take = channels if alpha else 3
        rows.append([tuple(line[x * channels:x * channels + take])
                     for x in range(width)])
        previous = line
    return width, height, rows, channels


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

BODY = """<h1>Captured page</h1>
<p>Some text in reading order, wrapped to the width of the view.</p>
<img src="red.png">
"""


def page(script, body=BODY, head=""):
    return ("<html><head><title>capture</title>%s</head><body>%s<script>%s\n"
            "window.addEventListener('load', function() {"
            " setTimeout(function() {\n%s\n}, 0); });"
            "</script></body></html>" % (head, body, PRELUDE, script))


STYLED_HEAD = """<link rel="stylesheet" href="boxes.css">
<style>
#box { position: absolute; left: 30px; top: 40px; width: 100px;
       height: 50px; background-color: red; border: 2px solid blue; }
</style>"""

STYLED_BODY = """<div id="box"></div>
<div style="position: absolute; left: 200px; top: 10px; width: 20px;
            height: 20px; background: #00ff00"></div>
<p class="sheet">From the linked sheet</p>
"""

CAPTURE = """
win.capturePage(function(uri) { done({uri: uri}); }, 'png');
"""


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class CapturePageTest(QvTestCase):

    def run_app(self, script, body=BODY, head="", window=None, extra=None):
        manifest = {"name": "capture-page", "main": "index.html",
                    "window": {"width": WIDTH, "height": HEIGHT,
                               "toolbar": False}}
        manifest["window"].update(window or {})
        manifest.update(extra or {})
        self.root = self.make_app("app", {
            "package.json": json.dumps(manifest),
            "index.html": page(script, body, head),
            "inject.css": "body { background-color: rgb(0, 0, 128); }"
                          " div { background-color: rgb(0, 128, 0); }"
                          " p { text-transform: lowercase !important; }",
            "boxes.css": ".sheet { position: absolute; left: 250px;"
                         " top: 100px; width: 40px; height: 30px;"
                         " margin: 0; background-color: #ffff00;"
                         " color: #ffff00; text-transform: uppercase; }",
        })
        with open(os.path.join(self.root, "red.png"), "wb") as f:
            f.write(make_png(40, 30, (255, 0, 0)))
        result = self.run_qv([self.root], driver=None, timeout=40)
        self.assertEqual(result.code, 0, result)
        full = os.path.join(self.root, "result.json")
        self.assertTrue(os.path.exists(full), result)
        with open(full) as f:
            return json.load(f)

    def test_zoom_levels_that_are_no_number_leave_capture_working(self):
        value = self.run_app("""
var levels = [];
win.zoomLevel = 1;
[NaN, Infinity, -Infinity, 1e300, 'x'].forEach(function(level) {
  win.zoomLevel = level;
  levels.push(win.zoomLevel);
});
win.capturePage(function(uri) { done({levels: levels, uri: uri}); }, 'png');
""")
        # What is no number is ignored; the rest is held within the range.
        self.assertEqual(value["levels"], [1, 8.800000190734863,
                                           -7.599999904632568,
                                           8.800000190734863,
                                           8.800000190734863])
        self.assertTrue(value["uri"].startswith("data:image/png;base64,"))

    def test_png_is_the_painted_page_at_content_size(self):
        value = self.run_app("""
win.capturePage(function(uri) { done({uri: uri}); }, 'png');
""")
        prefix = "data:image/png;base64,"
        self.assertTrue(value["uri"].startswith(prefix + "iVBORw0KGgo"),
                        value["uri"][:40])
        width, height, rows, channels = decode_png(
            base64.b64decode(value["uri"][len(prefix):]))
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        # Transparency discarded: an RGB image.
        self.assertEqual(channels, 3)
        # The heading's text darkens the top left; the image shows red.
        dark = [p for row in rows[:60] for p in row[:160] if max(p) < 128]
        self.assertTrue(dark, "no text painted in the top left")
        red = [p for row in rows for p in row
               if p[0] > 200 and p[1] < 60 and p[2] < 60]
        self.assertGreaterEqual(len(red), 40 * 30 // 2)
        # The rest of the page is a white background.
        self.assertEqual(rows[-1][-1], (255, 255, 255))

    def capture_rows(self, body, head, window=None, extra=None):
        value = self.run_app(CAPTURE, body, head, window, extra)
        prefix = "data:image/png;base64,"
        width, height, rows, _ = decode_png(
            base64.b64decode(value["uri"][len(prefix):]))
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        return rows

    def test_css_paints_boxes_where_the_style_sheets_put_them(self):
        rows = self.capture_rows(STYLED_BODY, STYLED_HEAD)
        blue, red, white = (0, 0, 255), (255, 0, 0), (255, 255, 255)
        # The box: a 2px blue border around 100x50 of red, at (30, 40).
        for (x, y), colour in [((30, 40), blue), ((31, 41), blue),
                               ((133, 93), blue), ((31, 60), blue),
                               ((80, 42), red), ((32, 42), red),
                               ((131, 91), red), ((29, 40), white),
                               ((30, 39), white), ((134, 93), white),
                               ((133, 94), white)]:
            self.assertEqual(rows[y][x], colour, (x, y))
        # The inline style attribute's green square.
        self.assertEqual(rows[10][200], (0, 255, 0))
        self.assertEqual(rows[29][219], (0, 255, 0))
        self.assertEqual(rows[30][219], white)
        # The <link rel=stylesheet> sheet, loaded through the frame.
        self.assertEqual(rows[100][250], (255, 255, 0))
        self.assertEqual(rows[129][289], (255, 255, 0))
        self.assertEqual(rows[100][290], white)

    def test_transparent_window_capture_keeps_alpha_where_nothing_paints(self):
        body = ('<div style="position: absolute; left: 30px; top: 40px;'
                ' width: 50px; height: 20px; background: rgba(255, 0, 0, 1)">'
                '</div><div style="position: absolute; left: 100px;'
                ' top: 40px; width: 20px; height: 20px;'
                ' background: rgba(0, 0, 255, 0.5)"></div>')
        value = self.run_app(CAPTURE, body,
                             window={"transparent": True, "frame": False})
        prefix = "data:image/png;base64,"
        width, height, rows, channels = decode_png(
            base64.b64decode(value["uri"][len(prefix):]), alpha=True)
        self.assertEqual(channels, 4)
        self.assertEqual(rows[5][5][3], 0, "no background: transparent")
        self.assertEqual(rows[200][300][3], 0)
        self.assertEqual(rows[50][50], (255, 0, 0, 255))
        r, g, b, a = rows[50][110]
        self.assertTrue(120 <= a <= 135 and b > 240 and r < 10, (r, g, b, a))
        # A page background fills the window again.
        value = self.run_app(CAPTURE, body,
                             head="<style>html { background: white }</style>",
                             window={"transparent": True, "frame": False})
        _, _, rows, _ = decode_png(
            base64.b64decode(value["uri"][len(prefix):]), alpha=True)
        self.assertEqual(rows[5][5], (255, 255, 255, 255))

    def test_inject_css_changes_computed_styles_below_the_page_sheets(self):
        script = """
var box = document.getElementById('box');
var sheet = document.querySelector('.sheet');
done({body: getComputedStyle(document.body).backgroundColor,
      box: getComputedStyle(box).backgroundColor,
      left: box.getBoundingClientRect().left,
      transform: getComputedStyle(sheet).textTransform});
"""
        value = self.run_app(script, STYLED_BODY, STYLED_HEAD,
                             extra={"inject-css": "inject.css"})
        # The user's sheet where the page says nothing; the page's rule
        # over the user's; the user's !important over the page's rule.
        self.assertEqual(value["body"], "rgb(0, 0, 128)")
        self.assertEqual(value["box"], "rgb(255, 0, 0)")
        self.assertEqual(value["left"], 30)
        self.assertEqual(value["transform"], "lowercase")
        value = self.run_app(script, STYLED_BODY, STYLED_HEAD)
        self.assertEqual(value["body"], "rgba(0, 0, 0, 0)")
        self.assertEqual(value["transform"], "uppercase")

    def test_inject_css_sheet_paints_over_the_page(self):
        navy = (0, 0, 128)
        rows = self.capture_rows(STYLED_BODY, STYLED_HEAD,
                                 extra={"inject-css": "inject.css"})
        self.assertEqual(rows[200][10], navy)
        self.assertEqual(rows[60][80], (255, 0, 0))
        # A sheet outside the package is refused: the page stays white.
        rows = self.capture_rows(STYLED_BODY, STYLED_HEAD,
                                 extra={"inject-css": "../inject.css"})
        self.assertEqual(rows[200][10], (255, 255, 255))

    def test_formats_data_types_and_captures_in_a_row(self):
        # Four captures asked for at once: each callback runs once, with
        # its own picture.
        value = self.run_app("""
var results = [];
var calls = [0, 0, 0, 0];
function record(i) {
  return function(data) {
    calls[i]++;
    results[i] = Buffer.isBuffer(data)
        ? {buffer: data.slice(0, 8).toString('hex')}
        : {text: data.slice(0, 30)};
    if (calls.every(function(n) { return n > 0; }))
      setTimeout(function() { done({results: results, calls: calls}); },
                 300);
  };
}
win.capturePage(record(0), 'png');
win.capturePage(record(1), 'PNG');
win.capturePage(record(2), 'gif');
win.capturePage(record(3), {format: 'png', datatype: 'buffer'});
""")
        self.assertEqual(value["calls"], [1, 1, 1, 1])
        results = value["results"]
        self.assertTrue(
            results[0]["text"].startswith("data:image/png;base64,iVBORw0K"))
        for jpeg in results[1:3]:
            self.assertTrue(
                jpeg["text"].startswith("data:image/jpeg;base64,/9j/"), jpeg)
        self.assertEqual(results[3]["buffer"], PNG_SIGNATURE.hex())

    def test_capture_follows_the_window_size(self):
        value = self.run_app("""
var before = [innerWidth, innerHeight];
win.on('resize', function() {
  setTimeout(function() {
    win.capturePage(function(uri) {
      done({before: before, after: [innerWidth, innerHeight], uri: uri});
    }, 'png');
  }, 50);
});
win.resizeTo(%d, %d);
""" % (WIDTH + 100, HEIGHT + 60))
        self.assertEqual(value["before"], [WIDTH, HEIGHT])
        after = value["after"]
        self.assertGreater(after[0], WIDTH)
        self.assertGreater(after[1], HEIGHT)
        width, height, _, _ = decode_png(
            base64.b64decode(value["uri"].split(",", 1)[1]))
        self.assertEqual([width, height], after)


if __name__ == "__main__":
    unittest.main()
