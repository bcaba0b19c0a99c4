"""Node's own callbacks in pages: a Node page uses process.env, timers, fs,
Buffer, vm, crypto, workers, WebAssembly and import() as plain Node does; a
page's unhandled rejection stays the page's (logged, never Node's fatal
'unhandledRejection'); a page without Node reaches none of it."""

import functools
import http.server
import json
import os
import unittest

from qvtest import GIVE_UP_MS, QvTestCase

# Each check answers a value; the page writes {name: value or "threw: ..."}
# to result.json in the app's folder, then ends the app.
CHECKS_PAGE = """<html><body><script>
var fs = require('fs');
var path = require('path');
var checks = {
  envHome: () => process.env.HOME,
  envWrite: () => { process.env.QV_PROBE = 42; return process.env.QV_PROBE; },
  envHas: () => 'QV_PROBE' in process.env,
  envKeys: () => Object.keys(process.env).includes('QV_PROBE'),
  envDelete: () => { delete process.env.QV_PROBE; return 'QV_PROBE' in process.env; },
  envJSON: () => JSON.parse(JSON.stringify(process.env)).HOME,
  hrtime: () => process.hrtime().length + typeof process.hrtime.bigint(),
  setImmediate: () => new Promise(r => global.setImmediate(r, 'ran')),
  nextTick: () => new Promise(r => process.nextTick(r, 'ran')),
  fsCallback: () => new Promise((resolve, reject) =>
      fs.readFile(path.join(process.cwd(), 'data.txt'), 'utf8',
                  (e, text) => e ? reject(e) : resolve(text))),
  fsPromise: () => fs.promises.readFile('data.txt', 'utf8'),
  buffer: () => Buffer.from('page').toString('hex'),
  vm: () => require('vm').runInNewContext('a * 2', {a: 21}),
  newFunction: () => new Function('return typeof process')(),
  crypto: () => new Promise((resolve, reject) => require('crypto').pbkdf2(
      'a', 'b', 1, 4, 'sha1', (e, key) => e ? reject(e) : resolve(key.length))),
  worker: () => new Promise((resolve, reject) => {
    var worker = new (require('worker_threads').Worker)(
        'require("worker_threads").parentPort.postMessage(process.env.HOME)',
        {eval: true});
    worker.on('message', m => { resolve(m === process.env.HOME); worker.terminate(); });
    worker.on('error', reject);
  }),
  wasm: () => WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]))
      .then(m => m instanceof WebAssembly.Module),
  importBuiltin: () => import('node:path').then(m => m.join('a', 'b')),
  importPackage: () => import('esm-dep').then(m => m.default),
  importRelative: () => import('./lib/local.mjs').then(m => m.name),
  importMissing: () => import('./lib/missing.mjs').then(() => 'loaded',
      e => e.name),
  importMissingPackage: () => import('no-such-package').then(() => 'loaded',
      e => e.code),
  importIsPagePromise: () => import('node:path') instanceof Promise,
};
(async () => {
  var seen = {};
  for (var name of Object.keys(checks)) {
    try { seen[name] = await checks[name](); }
    catch (e) { seen[name] = 'threw: ' + e; }
  }
  fs.writeFileSync(path.join(process.cwd(), 'result.json'), JSON.stringify(seen));
  process.exit(0);
})();
</script></body></html>
"""

EXPECTED = {
    "envWrite": "42", "envHas": True, "envKeys": True, "envDelete": False,
    "hrtime": "2bigint", "setImmediate": "ran", "nextTick": "ran",
    "fsCallback": "data", "fsPromise": "data", "buffer": "70616765",
    "vm": 42, "newFunction": "object", "crypto": 4, "worker": True,
    "wasm": True, "importBuiltin": os.path.join("a", "b"),
    "importPackage": "esm dep", "importRelative": "local",
    "importMissing": "TypeError",
    "importMissingPackage": "ERR_MODULE_NOT_FOUND", "importIsPagePromise": True,
}

REJECTING_PAGE = """<script>
// Node's own promises keep Node's tracker; the page's never reach it.
process.on('unhandledRejection', function(reason) {
  require('fs').appendFileSync('node-rejections.txt',
                               (reason && reason.code || reason) + ';');
});
require('fs').promises.readFile('/nonexistent-qv-file');
Promise.reject(new Error('page rejection'));
(async function failing() { throw new TypeError('async rejection'); })();
// Handled within the same task: never reported.
Promise.reject(new Error('handled rejection')).catch(function() {});
setTimeout(function() {
  require('fs').writeFileSync('after.txt', 'alive');
  process.exit(4);
}, 300);
</script>"""

NO_NODE_PAGE = b"""<html><body><script>
// Every interface's constructor is this page's own Function.
var reached = [Event, EventTarget, Node, Element, self.URL].filter(Boolean)
    .map(function(i) { return i.constructor('return typeof process')(); });
var seen = [typeof process, typeof require, typeof Buffer, typeof global,
            reached.every(function(t) { return t === 'undefined'; }),
            Function('return typeof require')()];
Promise.all([
  import('fs').then(function() { return 'imported'; },
                    function(e) { return e.name; }),
  WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]))
      .then(function() { return 'wasm'; }, function(e) { return '' + e; }),
]).then(function(more) {
  document.title = 'seen:' + seen.concat(more).join(',');
});
</script></body></html>"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class NodeCallbacksTest(QvTestCase):

    def run_app(self, name, files, qv=None, args=(), driver=None):
        files = dict(files)
        files["package.json"] = json.dumps({"name": name,
                                            "main": "index.html"})
        root = self.make_app(name, files)
        return root, self.run_qv([root] + list(args), qv=qv, driver=driver,
                                 timeout=60)

    def test_node_page_uses_nodes_callbacks(self):
        root, result = self.run_app("callbacks", {
            "index.html": CHECKS_PAGE,
            "data.txt": "data",
            "lib/local.mjs": "export const name = 'local';",
            "node_modules/esm-dep/package.json": json.dumps(
                {"name": "esm-dep", "type": "module", "exports": "./main.js"}),
            "node_modules/esm-dep/main.js": "export default 'esm dep';",
        })
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(root, "result.json")) as f:
            seen = json.load(f)
        self.assertEqual(seen["envHome"], self.home)
        self.assertEqual(seen["envJSON"], self.home)
        for name, value in EXPECTED.items():
            with self.subTest(check=name):
                self.assertEqual(seen[name], value)

    def test_unhandled_rejection_stays_the_pages(self):
        # Logged as the page's, the renderer goes on; Node never hears it
        # as an uncaught exception.
        qv = self.private_qv()
        root, result = self.run_app("rejections",
                                    {"index.html": REJECTING_PAGE}, qv=qv,
                                    args=["--enable-logging"])
        self.assertEqual(result.code, 4, result)
        with open(os.path.join(root, "after.txt")) as f:
            self.assertEqual(f.read(), "alive")
        with open(os.path.join(root, "node-rejections.txt")) as f:
            self.assertEqual(f.read(), "ENOENT;")
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            log = f.read()
        self.assertIn("Uncaught (in promise) Error: page rejection", log)
        self.assertIn("Uncaught (in promise) TypeError: async rejection", log)
        self.assertNotIn("handled rejection", log)
        self.assertNotIn("Uncaught node.js", log)

    def test_node_calls_a_page_that_is_gone(self):
        # The page navigates away; a Node timer it set still calls its
        # function, which reads process.env through the old page.
        root, result = self.run_app("released", {
            "index.html": """<script>
var fs = require('fs');
global.setTimeout(function() {
  fs.writeFileSync(process.cwd() + '/late.txt', 'env:' + process.env.HOME);
}, 300);
setTimeout(function() { location.href = 'next.html'; }, 50);
</script>""",
            "next.html": """<script>
setTimeout(function() { process.exit(7); }, 800);
</script>"""})
        self.assertEqual(result.code, 7, result)
        with open(os.path.join(root, "late.txt")) as f:
            self.assertEqual(f.read(), "env:" + self.home)

    def test_page_without_node_reaches_no_node(self):
        site = self.make_app("site", {"index.html": NO_NODE_PAGE})
        server = self.serve(functools.partial(QuietHandler, directory=site))
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        expected = ("seen:undefined,undefined,undefined,undefined,true,"
                    "undefined,TypeError,wasm")
        driver = [{"on": {"event": "window.title", "title": expected},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 100}},
                  {"on": {"event": "window.show"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": GIVE_UP_MS}}]
        app = self.make_app("remote", {"package.json": json.dumps(
            {"name": "remote", "main": url})})
        result = self.run_qv([app], driver=driver, timeout=60)
        self.assertEqual(result.code, 0, result)
        titles = [e.get("title") for e in self.events("window.title")]
        self.assertIn(expected, titles)


if __name__ == "__main__":
    unittest.main()
