"""Pages and their resources served by the browser: the "app" scheme under
the package root, and the built-in "qv" pages."""

import json
import os
import unittest

from qvtest import QvTestCase

# Names the window after what the page could load.
PAGE = """<html><head><title>first</title>
<script src="js/a.js"></script>
<script src="%s"></script>
</head><body><script>
document.title = ['loaded', window.fromA, window.secret || 'safe',
                  location.protocol].join(':');
</script></body></html>"""


EXPECTED = "loaded:A:safe:app:"


class AppSchemeTest(QvTestCase):

    def final_title(self, result):
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertTrue(titles)
        return titles[-1]

    def close_when_titled(self, title):
        # A page that shows anything else keeps its window until the run
        # times out, which fails the test as well.
        return [{"on": {"event": "window.title", "title": title},
                 "do": {"action": "close_window", "window": "$match"}}]

    def run_app(self, outside_src):
        # A script outside the package that a page must never reach.
        self.write("secret.js", "window.secret = 'LEAKED';")
        app = self.make_app("pkg/app", {
            "package.json": json.dumps({"name": "app-scheme",
                                        "main": "app://host/index.html"}),
            "index.html": PAGE % outside_src,
            "js/a.js": "window.fromA = 'A';"})
        return self.run_qv([app], timeout=30,
                           driver=self.close_when_titled(EXPECTED))

    def test_page_and_scripts_load_through_the_scheme(self):
        title = self.final_title(self.run_app("js/none.js"))
        self.assertEqual(title, EXPECTED)

    def test_resources_outside_the_root_are_refused(self):
        for src in ("../../secret.js", "/%2e%2e/%2e%2e/secret.js",
                    "..%2F..%2Fsecret.js", "%2E%2E/%2E%2E/secret.js"):
            with self.subTest(src):
                title = self.final_title(self.run_app(src))
                self.assertEqual(title, EXPECTED)

    def test_folder_listing_answers_like_a_file(self):
        page = """<script>
function get(url) {
  var x = new XMLHttpRequest();
  x.open('GET', url, false);
  x.send();
  return [x.status, x.statusText, /a\\.js/.test(x.responseText)].join(',');
}
document.title = get('js/') + ';' + get('js/a.js');
</script>"""
        expected = "200,OK,true;200,OK,false"
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "app-listing",
                                        "main": "app://host/index.html"}),
            "index.html": page, "js/a.js": "1;"})
        result = self.run_qv([app], timeout=30,
                             driver=self.close_when_titled(expected))
        self.assertEqual(self.final_title(result), expected)

    def test_large_bodies_reach_xhr_fetch_and_scripts_whole(self):
        # Bodies of known size from 256 KiB up cross in shared memory; each
        # reader gets every byte, and a page's changes to its ArrayBuffer
        # stay its own.
        def text(n):
            return "".join("line %d\n" % i for i in range(n))
        page = """<script>
function text(n) {
  var s = '';
  for (var i = 0; i < n; ++i) s += 'line ' + i + '\\n';
  return s;
}
// 256 KiB exactly: the smallest shared body.
var big = text(300000), edge = 'e'.repeat(262144);
function xhr(url) {
  var x = new XMLHttpRequest();
  x.open('GET', url, false);
  x.send();
  return x;
}
var out = [];
out.push(xhr('big.txt').responseText === big);
out.push(xhr('edge.txt').responseText === edge);
try { xhr('escape.txt'); out.push('leaked'); }
catch (e) { out.push(e.name); }
out.push(window.fromBig === 299999);
(async function() {
  var response = await new Promise(function(resolve) {
    var x = new XMLHttpRequest();
    x.open('GET', 'big.txt');
    x.responseType = 'arraybuffer';
    x.onload = function() { resolve(x.response); };
    x.send();
  });
  var bytes = new Uint8Array(response);
  bytes[0] = 88;
  out.push(bytes.length === big.length && bytes[0] === 88);
  out.push(xhr('big.txt').responseText === big);
  var r = await fetch('big.txt');
  out.push((await r.text()) === big);
  var buffer = await (await fetch('edge.txt')).arrayBuffer();
  new Uint8Array(buffer).fill(0);
  out.push((await (await fetch('edge.txt')).text()) === edge);
  try { await fetch('escape.txt'); out.push('leaked'); }
  catch (e) { out.push(e.name); }
  document.title = out.join(',');
})();
</script>"""
        self.write("outside.txt", text(300000))
        app = self.make_app("pkg/app", {
            "package.json": json.dumps({"name": "app-bodies",
                                        "main": "app://host/index.html"}),
            "index.html": "<script src='big.js'></script>" + page,
            "big.txt": text(300000),
            "edge.txt": "e" * 262144,
            "big.js": "".join("window.fromBig = %d;\n" % i
                              for i in range(300000))})
        os.symlink(os.path.join(self.tmp, "outside.txt"),
                   os.path.join(app, "escape.txt"))
        expected = ("true,true,NetworkError,true,true,true,true,true,"
                    "TypeError")
        result = self.run_qv([app], timeout=60,
                             driver=self.close_when_titled(expected))
        self.assertEqual(self.final_title(result), expected)

    def test_fifos_are_refused_without_blocking(self):
        # A FIFO as the window icon and as a page's script, under "app" and
        # "file": opening one for reading would wait for a writer forever.
        for scheme, main in (("app", "app://host/index.html"),
                             ("file", "index.html")):
            with self.subTest(scheme):
                app = self.make_app("fifo-" + scheme, {
                    "package.json": json.dumps({
                        "name": "fifos", "main": main,
                        "window": {"icon": "icon.png"}}),
                    "index.html": PAGE % "js/pipe.js",
                    "js/a.js": "window.fromA = 'A';"})
                os.mkfifo(os.path.join(app, "icon.png"))
                os.mkfifo(os.path.join(app, "js", "pipe.js"))
                result = self.run_qv(
                    [app, "--enable-logging"], timeout=30,
                    driver=self.close_when_titled(
                        "loaded:A:safe:%s:" % scheme))
                self.assertEqual(self.final_title(result),
                                 "loaded:A:safe:%s:" % scheme)
                self.assertIn("Failed to read icon file", result.stderr)

    def test_qv_version_page(self):
        app = self.make_app("app", {"package.json": '{"name": "v"}'})
        result = self.run_qv([app, "--url=qv:version"],
                             driver=self.close_when_titled("quorvel versions"))
        self.assertIn("quorvel versions",
                      [e["title"] for e in self.events("window.title")])
        self.assertEqual(result.code, 0, result)


if __name__ == "__main__":
    unittest.main()
