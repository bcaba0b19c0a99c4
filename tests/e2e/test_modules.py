"""Module scripts in real apps: a code-split app as a bundler emits it
(esbuild from npm, installed at test time under .deps/npm/modules) over
app://, file:// and loopback HTTP, with an import map, a module cycle and a
missing module; a Node page importing an ES-module package and a CommonJS
package from node_modules and node: built-ins; a page without Node that
must not reach Node's loader.

Each page reports by its title: the result as JSON, then "done"."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import unittest

from qvtest import QuietHandler, QvTestCase

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEPS = os.path.join(ROOT, ".deps", "npm", "modules")
PACKAGES = ["esbuild@0.28"]

_esbuild = None


def esbuild():
    """The esbuild executable, installed once per machine."""
    global _esbuild
    if _esbuild is None:
        marker = os.path.join(DEPS, "installed-" + "-".join(PACKAGES))
        if not os.path.exists(marker):
            os.makedirs(DEPS, exist_ok=True)
            subprocess.run(["npm", "install", "--no-audit", "--no-fund",
                            "--prefix", DEPS] + PACKAGES, check=True,
                           stdout=subprocess.DEVNULL, timeout=600)
            open(marker, "w").close()
        _esbuild = os.path.join(DEPS, "node_modules", ".bin", "esbuild")
    return _esbuild


# The app's sources: esbuild bundles src/main.js with code splitting, so
# the output is ES modules: dist/main.js, a chunk for the dynamic import of
# lazy.js, and a shared chunk for store.js (which both import). "greeting"
# stays external and resolves through the page's import map.
APP_SOURCES = {
    "src/store.js": """
export const items = ['a', 'b'];
export function add(item) { items.push(item); }
""",
    "src/view.js": """
export function render(items) {
  const list = document.getElementById('list');
  list.replaceChildren(...items.map((text) => {
    const li = document.createElement('li');
    li.textContent = text;
    return li;
  }));
}
""",
    "src/lazy.js": """
import {add} from './store.js';
export function addExtra() { add('c'); add('d'); }
""",
    "src/main.js": """
import {hello} from 'greeting';
import {items} from './store.js';
import {render} from './view.js';
render(items);
const started = document.readyState;
document.getElementById('more').addEventListener('click', async () => {
  const lazy = await import('./lazy.js');
  lazy.addExtra();
  render(items);
  window.report({hello, started, main: import.meta.url.split('/').slice(-2).join('/')});
});
window.addEventListener('load', () => document.getElementById('more').click());
""",
}

APP_FILES = {
    "index.html": """<!doctype html><html><head><title>start</title>
<script type="importmap">{"imports": {"greeting": "./lib/greeting.js"}}</script>
<script>
window.moduleErrors = [];
document.addEventListener('error', (e) => {
  if (e.target.localName === 'script') moduleErrors.push(e.target.getAttribute('src'));
}, true);
window.report = function(result) {
  result.items = Array.from(document.querySelectorAll('#list li'), (li) => li.textContent);
  result.cycle = window.cycle;
  result.moduleErrors = moduleErrors;
  result.noModule = window.noModuleRan || false;
  result.scheme = location.protocol;
  document.title = JSON.stringify(result);
  setTimeout(() => { document.title = 'done'; }, 20);
};
</script>
<script type="module" src="dist/main.js"></script>
<script type="module" src="cycle/a.js"></script>
<script type="module" src="missing/module.js"></script>
<script nomodule>window.noModuleRan = true;</script>
</head><body><ul id="list"></ul><button id="more">more</button></body></html>
""",
    "lib/greeting.js": "export const hello = 'hello from the import map';\n",
    "cycle/a.js": """import {b} from './b.js';
export const a = 'a';
window.cycle = b();
""",
    "cycle/b.js": """import {a} from './a.js';
export const b = () => a + 'b';
""",
}

APP_EXPECTED = {
    "hello": "hello from the import map", "started": "interactive",
    "main": "dist/main.js", "items": ["a", "b", "c", "d"], "cycle": "ab",
    "moduleErrors": ["missing/module.js"], "noModule": False,
}

NODE_PAGE = """<!doctype html><html><head><title>start</title></head><body>
<script type="module">
import {shout, loads} from 'esm-pkg';
import cjs, {kind} from 'cjs-pkg';
import path from 'node:path';
import {join} from 'path';
import {local} from './local.js';
const again = await import('esm-pkg');
const fs = await import('node:fs');
document.title = JSON.stringify({
  shout: shout('hi'), loads, cjs: cjs.kind, kind, join: path.join('a', 'b'),
  sameJoin: join === path.join, sameNamespace: again.shout === shout,
  readsFiles: fs.readFileSync('data.txt', 'utf8'), local,
  defaultIsModule: (await import('node:path')).default === path,
});
setTimeout(() => { document.title = 'done'; }, 20);
</script></body></html>
"""

NODE_FILES = {
    "index.html": NODE_PAGE,
    "data.txt": "data",
    "local.js": "export const local = 'local module';\n",
    # "exports" picks the ES module for import; the CommonJS file would
    # answer differently.
    "node_modules/esm-pkg/package.json": json.dumps({
        "name": "esm-pkg", "type": "module",
        "exports": {".": {"import": "./index.js", "require": "./index.cjs"}}}),
    "node_modules/esm-pkg/index.js": """
globalThis.esmPkgLoads = (globalThis.esmPkgLoads || 0) + 1;
export const loads = globalThis.esmPkgLoads;
export const shout = (text) => text.toUpperCase() + '!';
""",
    "node_modules/esm-pkg/index.cjs": "exports.shout = () => 'commonjs';\n",
    "node_modules/cjs-pkg/package.json": json.dumps(
        {"name": "cjs-pkg", "main": "main.js"}),
    "node_modules/cjs-pkg/main.js": "exports.kind = 'cjs';\n",
}

NODE_EXPECTED = {
    "shout": "HI!", "loads": 1, "cjs": "cjs", "kind": "cjs",
    "join": os.path.join("a", "b"), "sameJoin": True, "sameNamespace": True,
    "readsFiles": "data", "local": "local module", "defaultIsModule": True,
}

WEB_PAGE = """<!doctype html><html><head><title>start</title>
<script>
window.errors = [];
window.addEventListener('error', (e) => {
  errors.push([e.error && e.error.name, e.message, e.filename.split('/').pop()]);
});
document.addEventListener('error', (e) => {
  if (e.target.localName === 'script') errors.push(['element', e.target.getAttribute('src')]);
}, true);
</script>
<script type="module" src="static_fs.js"></script>
<script type="module">
const results = {require: typeof require, process: typeof process};
for (const specifier of ['fs', 'node:fs', 'esm-pkg', 'node:path']) {
  try {
    await import(specifier);
    results[specifier] = 'loaded';
  } catch (e) {
    results[specifier] = e.name;
  }
}
results.errors = errors;
results.staticRan = window.staticRan || false;
document.title = JSON.stringify(results);
setTimeout(() => { document.title = 'done'; }, 20);
</script></head><body></body></html>
"""

WEB_FILES = {
    "index.html": WEB_PAGE,
    "static_fs.js": "import fs from 'node:fs';\nwindow.staticRan = true;\n",
    # Served too: a bare specifier must still not reach it.
    "node_modules/esm-pkg/package.json": NODE_FILES[
        "node_modules/esm-pkg/package.json"],
    "node_modules/esm-pkg/index.js": NODE_FILES["node_modules/esm-pkg/index.js"],
}


class RecordingHandler(http.server.SimpleHTTPRequestHandler):
    paths = None

    def do_GET(self):
        if self.paths is not None:
            self.paths.append(self.path)
        super().do_GET()

    def log_message(self, *args):
        pass


DONE_DRIVER = [{"on": {"event": "window.title", "title": "done"},
                "do": {"action": "close_window", "window": "$match"}}]


class ModulesTest(QvTestCase):

    @classmethod
    def setUpClass(cls):
        cls.esbuild = esbuild()

    def result(self, run):
        self.assertEqual(run.code, 0, run)
        titles = [e["title"] for e in self.events("window.title")]
        reports = [t for t in titles if t.startswith("{")]
        self.assertEqual(len(reports), 1, (titles, run))
        return json.loads(reports[0])

    def run_app(self, name, main, files):
        files = dict(files, **{"package.json": json.dumps(
            {"name": name, "main": main})})
        return self.result(self.run_qv([self.make_app(name, files)],
                                       timeout=60, driver=DONE_DRIVER))

    def built_app(self, name):
        """The app's folder, with the bundler's output under dist/."""
        root = self.make_app(name, dict(APP_FILES, **APP_SOURCES))
        subprocess.run([self.esbuild, "src/main.js", "--bundle", "--splitting",
                        "--format=esm", "--outdir=dist",
                        "--external:greeting", "--log-level=error"],
                       check=True, cwd=root, timeout=120)
        emitted = sorted(os.listdir(os.path.join(root, "dist")))
        # main.js, lazy's chunk and the shared chunk.
        self.assertEqual(len(emitted), 3, emitted)
        with open(os.path.join(root, "dist", "main.js")) as f:
            self.assertIn("import(", f.read())
        return root

    def check_app(self, result, scheme):
        self.assertEqual(result.pop("scheme"), scheme)
        self.assertEqual(result, APP_EXPECTED)

    def test_bundled_app_over_app_and_file_urls(self):
        for scheme, main in (("app:", "app://host/index.html"),
                             ("file:", None)):
            with self.subTest(scheme):
                root = self.built_app("bundled-" + scheme[:-1])
                if main is None:
                    main = "file://" + os.path.join(root, "index.html")
                with open(os.path.join(root, "package.json"), "w") as f:
                    json.dump({"name": "bundled", "main": main}, f)
                run = self.run_qv([root], timeout=60, driver=DONE_DRIVER)
                self.check_app(self.result(run), scheme)

    def test_bundled_app_over_http(self):
        site = self.built_app("bundled-site")
        server = self.serve(functools.partial(RecordingHandler,
                                              directory=site))
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        self.check_app(self.run_app("bundled-http", url, {}), "http:")

    def test_node_page_imports_packages_and_builtins(self):
        self.assertEqual(self.run_app("node-imports", "index.html",
                                      NODE_FILES), NODE_EXPECTED)

    def test_page_without_node_never_reaches_nodes_loader(self):
        site = self.make_app("no-node-site", WEB_FILES)
        paths = []
        handler = type("Handler", (RecordingHandler,), {"paths": paths})
        server = self.serve(functools.partial(handler, directory=site))
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        result = self.run_app("no-node", url, {})
        # node: is no scheme to fetch: the graph fails, as a missing module.
        self.assertEqual(result.pop("errors"), [["element", "static_fs.js"]])
        self.assertEqual(result, {
            "require": "undefined", "process": "undefined", "fs": "TypeError",
            "node:fs": "TypeError", "esm-pkg": "TypeError",
            "node:path": "TypeError", "staticRan": False})
        self.assertEqual(sorted(p for p in paths if p != "/favicon.ico"),
                         ["/index.html", "/static_fs.js"])

    def test_cross_origin_modules_need_cors(self):
        class Other(QuietHandler):
            def do_GET(self):
                body = b"export const where = 'other origin';\n"
                cors = self.path.startswith("/cors/")
                self.answer(200, body, "text/javascript",
                            {"Access-Control-Allow-Origin": "*"} if cors
                            else None)

        other = self.serve(Other)
        base = "http://127.0.0.1:%d" % other.server_address[1]
        page = """<!doctype html><title>start</title><script type="module">
const results = [];
for (const path of ['/cors/a.js', '/plain/a.js']) {
  results.push(await import('%s' + path).then((m) => m.where, (e) => e.name));
}
document.title = JSON.stringify({results});
setTimeout(() => { document.title = 'done'; }, 20);
</script>""" % base
        site = self.make_app("cors-site", {"index.html": page})
        server = self.serve(functools.partial(RecordingHandler,
                                              directory=site))
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        self.assertEqual(self.run_app("cors", url, {}),
                         {"results": ["other origin", "TypeError"]})


if __name__ == "__main__":
    unittest.main()
