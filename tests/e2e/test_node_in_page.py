"""Node in the pages of an app: which pages get it, what they see, and how
a page's process.exit() ends the app. Pages report through Node's fs (or,
without Node, through their title in the journal)."""

import json
import os
import subprocess
import unittest

from qvtest import GIVE_UP_MS, QV_OUT_DIR, QvTestCase

# Writes what the page sees to result.json in the app's folder (the
# renderer's current folder), then ends the app.
REPORT_PAGE = """<html><head><title>report</title></head><body><script>
var fs = require('fs');
fs.writeFileSync(require('path').join(process.cwd(), 'result.json'),
    JSON.stringify({
      require: typeof require, process: typeof process,
      Buffer: typeof Buffer, global: typeof global, root: typeof root,
      windowRequire: typeof window.require,
      quorvel: process.versions.quorvel,
      commit: process.versions['qv-commit-id'],
      chromium: process.versions.chromium,
      embedded: process.__quorvel,
      mainRan: global.mainRan || null,
      fsFromWindowRequire: window.require('fs') === fs,
    }));
process.exit(0);
</script></body></html>
"""

NO_NODE_PAGE = """<html><head><title>x</title></head><body><script>
document.title = 'seen:' + [typeof require, typeof process, typeof Buffer,
                            typeof global, typeof root].join(',');
</script></body></html>
"""


class NodeInPageTest(QvTestCase):

    def run_app(self, manifest, files, driver=None, timeout=60):
        manifest = dict({"name": "node-in-page", "main": "index.html"},
                        **manifest)
        files = dict(files)
        files["package.json"] = json.dumps(manifest)
        root = self.make_app("app", files)
        return root, self.run_qv([root], driver=driver, timeout=timeout)

    def read_result(self, root):
        path = os.path.join(root, "result.json")
        self.assertTrue(os.path.exists(path), "the page wrote no result")
        with open(path) as f:
            return json.load(f)

    def test_file_page_gets_node(self):
        root, result = self.run_app({}, {"index.html": REPORT_PAGE})
        self.assertEqual(result.code, 0, result)
        seen = self.read_result(root)
        self.assertEqual(seen["require"], "function")
        self.assertEqual(seen["process"], "object")
        self.assertEqual(seen["Buffer"], "function")
        self.assertEqual(seen["global"], "object")
        self.assertIn(seen["root"], ("object", "string"))
        self.assertEqual(seen["windowRequire"], "function")
        self.assertEqual(seen["quorvel"], "0.12.2")
        self.assertEqual(seen["commit"],
                         "caedb6a-296de67-be948af-459755a-2bdc251-1764a45")
        self.assertEqual(seen["chromium"], "41.0.2272.76")
        self.assertEqual(seen["embedded"], 1)
        self.assertTrue(seen["fsFromWindowRequire"])

    def test_page_requires_its_own_modules(self):
        page = """<html><body><script>
var fs = require('fs');
fs.writeFileSync(process.cwd() + '/result.json', JSON.stringify({
  local: require('./lib/local.js'),
  packaged: require('dep'),
  mainModule: process.mainModule.filename,
}));
process.exit(0);
</script></body></html>"""
        root, result = self.run_app({"main": "sub/index.html"}, {
            "sub/index.html": page,
            "sub/lib/local.js": "module.exports = 'local';",
            "node_modules/dep/index.js": "module.exports = 'dep';",
        })
        self.assertEqual(result.code, 0, result)
        seen = self.read_result(root)
        self.assertEqual(seen["local"], "local")
        self.assertEqual(seen["packaged"], "dep")
        # Absolute on this platform, naming the page.
        self.assertEqual(seen["mainModule"],
                         os.path.join(root, "sub", "index.html"))

    def test_node_main_runs_before_the_page(self):
        root, result = self.run_app(
            {"node-main": "main.js"},
            {"index.html": REPORT_PAGE,
             "main.js": "global.mainRan = require('path').basename("
                        "__filename);\n"})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.read_result(root)["mainRan"], "main.js")

    def test_js_flags_reach_v8_before_the_pages(self):
        # From the command line or the manifest; gc() in the page and in
        # Node's main module, which ran before it.
        page = ("<script>document.title = 'gc:' + typeof gc + ',' + "
                "global.mainGc;</script>")
        main = "global.mainGc = typeof gc;\n"
        cases = [([], {}, "gc:undefined,undefined"),
                 (["--js-flags=--expose-gc"], {}, "gc:function,function"),
                 ([], {"js-flags": "--expose-gc --no-such-flag"},
                  "gc:function,function")]
        for args, manifest, expected in cases:
            with self.subTest(args=args, manifest=manifest):
                manifest = dict({"name": "js-flags", "main": "index.html",
                                 "node-main": "main.js"}, **manifest)
                root = self.make_app("flags", {
                    "package.json": json.dumps(manifest),
                    "index.html": page, "main.js": main})
                result = self.run_qv(args + [root], driver=[
                    {"on": {"event": "window.title", "title": expected},
                     "do": {"action": "close_window", "window": "$match"}}])
                self.assertEqual(result.code, 0, result)
                titles = [e["title"] for e in self.events("window.title")]
                self.assertIn(expected, titles, result)

    def test_snapshot_starts_every_context(self):
        # Made with the V8 qv embeds; a file V8 refuses, or none, leaves
        # the renderer starting as usual, with a line saying why.
        script = self.path("snap.js")
        with open(script, "w") as f:
            f.write("globalThis.fromSnapshot = 6 * 7;\n"
                    "function snapName() { return 'snap'; }\n")
        blob = self.path("snap.bin")
        subprocess.run([os.path.join(QV_OUT_DIR, "qv_mksnapshot"), script,
                        blob], check=True, timeout=60)
        with open(blob, "rb") as f:
            good = f.read()
        page = ("<script>document.title = 'snap:' + [typeof fromSnapshot, "
                "typeof snapName === 'function' ? snapName() : 'none', "
                "global.fromSnapshot, typeof require('path').join]"
                ".join(',');</script>")
        cases = [(good, "snap:number,snap,42,function", None),
                 (b"not a snapshot" * 64,
                  "snap:undefined,none,,function", "V8 refuses it"),
                 (None, "snap:undefined,none,,function", "cannot be read")]
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        for index, (data, expected, logged) in enumerate(cases):
            with self.subTest(expected=expected, logged=logged):
                files = {"package.json": json.dumps({
                    "name": "snapshot", "main": "index.html",
                    "snapshot": "s.bin"}), "index.html": page}
                root = self.make_app("snap%d" % index, files)
                if data is not None:
                    with open(os.path.join(root, "s.bin"), "wb") as f:
                        f.write(data)
                result = self.run_qv([root, "--enable-logging"], qv=qv,
                                     driver=[
                    {"on": {"event": "window.title", "title": expected},
                     "do": {"action": "close_window", "window": "$match"}}])
                self.assertEqual(result.code, 0, result)
                titles = [e["title"] for e in self.events("window.title")]
                self.assertIn(expected, titles, result)
                if logged:
                    with open(log) as f:
                        self.assertIn(logged, f.read())

    def test_process_exit_in_page_is_the_apps_exit_code(self):
        _, result = self.run_app(
            {}, {"index.html": "<script>process.exit(3)</script>"})
        self.assertEqual(result.code, 3, result)

    def test_exit_handlers_run_on_process_exit(self):
        page = ("<script>process.on('exit', function(code) {"
                "  require('fs').writeFileSync('exit.txt', 'exit ' + code);"
                "}); process.exit(5);</script>")
        root, result = self.run_app({}, {"index.html": page})
        self.assertEqual(result.code, 5, result)
        with open(os.path.join(root, "exit.txt")) as f:
            self.assertEqual(f.read(), "exit 5")

    def test_quitting_runs_the_pages_exit_handlers_once(self):
        # The user closes the last window once the page has its handler
        # (it says so in its title; a slow renderer, as in the sanitized
        # build, may take longer than any fixed delay); the app quits, and
        # before the renderer goes the page's exit handlers run, once.
        page = ("<script>process.on('exit', function(code) {"
                "  require('fs').appendFileSync('exit.txt', 'exit ' + code + ';');"
                "}); document.title = 'handler set';</script>")
        driver = [{"on": {"event": "window.title", "title": "handler set"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 100}}]
        root, result = self.run_app({}, {"index.html": page}, driver=driver)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(root, "exit.txt")) as f:
            self.assertEqual(f.read(), "exit 0;")

    def test_uncaught_node_errors_reach_the_browser(self):
        # A Node callback's error goes to the browser, which logs it; the
        # renderer lives on. With a listener of the page's own, nothing goes.
        page = """<script>
        %s
        process.nextTick(function() { throw new Error('node boom'); });
        setTimeout(function() {
          require('fs').writeFileSync('after.txt', 'alive');
          process.exit(4);
        }, 200);
        </script>"""
        for own_listener, reported in (("", True),
                                       ("process.on('uncaughtException',"
                                        " function() {});", False)):
            qv = self.private_qv("bin-%d" % int(reported))
            root = self.make_app("app-%d" % int(reported), {
                "package.json": json.dumps({"name": "errors",
                                            "main": "index.html"}),
                "index.html": page % own_listener})
            result = self.run_qv([root, "--enable-logging"], qv=qv,
                                 driver=None)
            self.assertEqual(result.code, 4, result)
            with open(os.path.join(root, "after.txt")) as f:
                self.assertEqual(f.read(), "alive")
            with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
                log = f.read()
            self.assertEqual("Uncaught node.js Error: Error: node boom" in log,
                             reported, log[-3000:])

    def test_nodejs_false_page_sees_no_node(self):
        # The user closes the window once the page set its title (or, if
        # it never does, a while after it showed).
        expected = "seen:" + ",".join(["undefined"] * 5)
        driver = [{"on": {"event": "window.title", "title": expected},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 100}},
                  {"on": {"event": "window.show"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": GIVE_UP_MS}}]
        root, result = self.run_app({"nodejs": False},
                                    {"index.html": NO_NODE_PAGE},
                                    driver=driver)
        self.assertEqual(result.code, 0, result)
        titles = [e.get("title") for e in self.events("window.title")]
        seen = [t for t in titles if t and t.startswith("seen:")]
        self.assertEqual(seen, [expected], titles)
        self.assertFalse(os.path.exists(os.path.join(root, "result.json")))


if __name__ == "__main__":
    unittest.main()
