"""Real front-end libraries run in qv's pages: a small to-do list written
with each of jQuery, React, Vue and Preact renders, takes a click and
updates the DOM, in a Node page (the library's browser bundle by <script>),
in a page without Node served over loopback HTTP, and through require() in a
Node page. The packages are installed from npm at test time and kept under
.deps/npm/frameworks.

Each page reports by its title: the result as JSON, then "done"."""

import json
import os
import subprocess
import unittest

from qvtest import QuietHandler, QvTestCase, npm_modules

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEPS = os.path.join(ROOT, ".deps", "npm", "frameworks")
PACKAGES = ["jquery@4", "react@19", "react-dom@19", "vue@3", "preact@11",
            "express@5", "esbuild@0.28"]



def modules():
    """node_modules with the packages, installed once per machine."""
    return npm_modules("frameworks", PACKAGES)


# Shared by every page: report(result) and waitFor(condition, then).
HARNESS = r"""
function report(result) {
  if (window.__reported) return;
  window.__reported = true;
  document.title = JSON.stringify(result);
  setTimeout(function() { document.title = 'done'; }, 20);
}
window.onerror = function(message, source, line) {
  report({ok: false, error: String(message) + ' at ' + source + ':' + line});
};
function waitFor(condition, then, tries) {
  tries = tries === undefined ? 300 : tries;
  var met = false;
  try { met = condition(); } catch (e) {}
  if (met) {
    try { then(); } catch (e) { report({ok: false, error: String(e.stack)}); }
  } else if (tries === 0) {
    report({ok: false, error: 'timed out', html: document.body.innerHTML});
  } else {
    setTimeout(function() { waitFor(condition, then, tries - 1); }, 10);
  }
}
function checkList(root) {
  var items = root.querySelectorAll('#list li');
  var texts = Array.prototype.map.call(items, function(li) {
    return li.textContent;
  });
  return {ok: texts.join() === 'a,b,c,d' &&
              root.querySelector('#count').textContent === '4',
          texts: texts, html: root.innerHTML};
}
"""

# Each app: run(lib, root) renders a list a, b, c with a button that adds d
# and a count, clicks the button, and reports checkList(root).
APPS = {
    "jquery": {
        "bundle": "import $ from 'jquery'; window.__lib = {$: $};",
        "require": "(function() { var jq = require('jquery');"
                   " return {$: jq.fn ? jq : jq(window)}; })()",
        "run": r"""
function run(lib, root) {
  var $ = lib.$;
  var $root = $(root);
  $root.append('<ul id="list"></ul><button id="add">add</button>'
               + '<span id="count"></span>');
  ['a', 'b', 'c'].forEach(function(t) { $('#list').append($('<li>').text(t)); });
  $('#add').on('click', function() {
    $('#list').append($('<li class="new">').text('d'));
    $('#count').text($('#list li').length);
  });
  $('#add')[0].click();
  waitFor(function() { return $('#list li.new').length === 1; },
          function() { report(checkList(root)); });
}""",
    },
    "react": {
        "bundle": "import * as React from 'react';"
                  " import {createRoot} from 'react-dom/client';"
                  " window.__lib = {React: React, createRoot: createRoot};",
        "require": "({React: require('react'),"
                   " createRoot: require('react-dom/client').createRoot})",
        "run": r"""
function run(lib, root) {
  var h = lib.React.createElement;
  function App() {
    var state = lib.React.useState(['a', 'b', 'c']);
    var items = state[0];
    return h('div', null,
             h('ul', {id: 'list'}, items.map(function(t) {
               return h('li', {key: t}, t);
             })),
             h('button', {id: 'add', onClick: function() {
               state[1](items.concat('d'));
             }}, 'add'),
             h('span', {id: 'count'}, String(items.length)));
  }
  lib.createRoot(root).render(h(App));
  waitFor(function() { return root.querySelectorAll('li').length === 3; },
          function() {
            root.querySelector('#add').click();
            waitFor(function() {
              return root.querySelectorAll('li').length === 4;
            }, function() { report(checkList(root)); });
          });
}""",
    },
    "vue": {
        "bundle": "import * as Vue from 'vue/dist/vue.esm-bundler.js';"
                  " window.__lib = {Vue: Vue};",
        "require": "({Vue: require('vue')})",
        "run": r"""
function run(lib, root) {
  lib.Vue.createApp({
    setup: function() {
      var items = lib.Vue.ref(['a', 'b', 'c']);
      return {items: items, add: function() { items.value.push('d'); }};
    },
    template: '<ul id="list"><li v-for="t in items" :key="t">{{ t }}</li>'
              + '</ul><button id="add" @click="add">add</button>'
              + '<span id="count">{{ items.length }}</span>'
  }).mount(root);
  waitFor(function() { return root.querySelectorAll('li').length === 3; },
          function() {
            root.querySelector('#add').dispatchEvent(
                new MouseEvent('click', {bubbles: true}));
            waitFor(function() {
              return root.querySelectorAll('li').length === 4;
            }, function() { report(checkList(root)); });
          });
}""",
    },
    "preact": {
        "bundle": "import {h, render} from 'preact';"
                  " import {useState} from 'preact/hooks';"
                  " window.__lib = {h: h, render: render, useState: useState};",
        # Preact ships as ES modules only: a Node page imports it.
        "require": "Promise.all([import('preact'), import('preact/hooks')])"
                   ".then(function(m) { return {h: m[0].h, render: m[0].render,"
                   " useState: m[1].useState}; })",
        "run": r"""
function run(lib, root) {
  var h = lib.h;
  function App() {
    var state = lib.useState(['a', 'b', 'c']);
    return h('div', null,
             h('ul', {id: 'list'}, state[0].map(function(t) {
               return h('li', {key: t}, t);
             })),
             h('button', {id: 'add', onClick: function() {
               state[1](state[0].concat('d'));
             }}, 'add'),
             h('span', {id: 'count'}, String(state[0].length)));
  }
  lib.render(h(App), root);
  waitFor(function() { return root.querySelectorAll('li').length === 3; },
          function() {
            root.querySelector('#add').click();
            waitFor(function() {
              return root.querySelectorAll('li').length === 4;
            }, function() { report(checkList(root)); });
          });
}""",
    },
}


def page(head, body_script):
    return ("<!doctype html><html><head><title>start</title>%s</head>"
            "<body><div id='root'></div><script>%s\n%s</script></body></html>"
            % (head, HARNESS, body_script))


class FrameworksTest(QvTestCase):

    @classmethod
    def setUpClass(cls):
        cls.node_modules = modules()
        cls.bundles = {}
        esbuild = os.path.join(cls.node_modules, ".bin", "esbuild")
        for name, app in APPS.items():
            entry = os.path.join(DEPS, "entry-%s.js" % name)
            with open(entry, "w") as f:
                f.write(app["bundle"])
            out = subprocess.run(
                [esbuild, entry, "--bundle", "--format=iife",
                 "--define:process.env.NODE_ENV=\"production\"",
                 "--define:__VUE_OPTIONS_API__=true",
                 "--define:__VUE_PROD_DEVTOOLS__=false",
                 "--define:__VUE_PROD_HYDRATION_MISMATCH_DETAILS__=false",
                 "--log-level=error"],
                check=True, stdout=subprocess.PIPE, cwd=DEPS, timeout=120)
            cls.bundles[name] = out.stdout

    def result(self, run):
        self.assertEqual(run.code, 0, run)
        titles = [e["title"] for e in self.events("window.title")]
        reports = [t for t in titles if t.startswith("{")]
        self.assertEqual(len(reports), 1, (titles, run))
        return json.loads(reports[0])

    def run_page(self, manifest, files, link_modules=False):
        manifest = dict(manifest,
                        name="frameworks-%d" % getattr(self, "runs", 0))
        files = dict(files, **{"package.json": json.dumps(manifest)})
        app = self.make_app("app-%d" % getattr(self, "runs", 0), files)
        if link_modules:
            os.symlink(self.node_modules, os.path.join(app, "node_modules"))
        return self.result(self.run_qv([app], timeout=60, driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": "$match"}}]))

    def check(self, name, result):
        self.assertTrue(result.get("ok"), (name, result))

    def test_bundles_by_script_in_a_node_page(self):
        for name, app in APPS.items():
            with self.subTest(name):
                result = self.run_page({"main": "index.html"}, {
                    "lib.js": self.bundles[name],
                    "index.html": page("<script src='lib.js'></script>",
                                       app["run"] + "\nrun(window.__lib,"
                                       " document.getElementById('root'));")})
                self.check(name, result)

    def test_bundles_in_a_page_without_node(self):
        served = {}

        class Handler(QuietHandler):
            def do_GET(self):
                body = served.get(self.path.split("?")[0])
                if body is None:
                    self.send_error(404)
                    return
                self.answer(200, body, "text/html" if
                            self.path.endswith(".html") else
                            "text/javascript")

        server = self.serve(Handler)
        for name, app in APPS.items():
            with self.subTest(name):
                served["/%s.js" % name] = self.bundles[name]
                served["/%s.html" % name] = page(
                    "<script src='%s.js'></script>" % name,
                    "document.title = 'node:' + typeof require;\n" +
                    app["run"] + "\nrun(window.__lib,"
                    " document.getElementById('root'));").encode()
                url = "http://127.0.0.1:%d/%s.html" % (server.server_port,
                                                       name)
                result = self.run_page({"main": url}, {})
                self.check(name, result)
                titles = [e["title"] for e in self.events("window.title")]
                self.assertIn("node:undefined", titles)

    def test_require_in_a_node_page(self):
        for name, app in APPS.items():
            with self.subTest(name):
                result = self.run_page({"main": "index.html"}, {
                    "index.html": page("", app["run"] + "\nPromise.resolve(" +
                                       app["require"] + ").then(function(lib)"
                                       " { run(lib, document.getElementById("
                                       "'root')); }, function(e) { report("
                                       "{ok: false, error: String(e)}); });")},
                    link_modules=True)
                self.check(name, result)

    def test_a_node_page_fetches_json_from_its_own_express_server(self):
        script = r"""
var express = require('express');
var server = express()
    .get('/todos.json', function(req, res) {
      res.json([{title: 'a'}, {title: 'b'}, {title: 'c'}]);
    })
    .listen(0, '127.0.0.1', function() {
      var url = 'http://127.0.0.1:' + server.address().port + '/todos.json';
      fetch(url).then(function(response) { return response.json(); })
          .then(function(todos) {
            var list = document.createElement('ul');
            list.id = 'list';
            todos.concat({title: 'd'}).forEach(function(todo) {
              var li = document.createElement('li');
              li.textContent = todo.title;
              list.appendChild(li);
            });
            var count = document.createElement('span');
            count.id = 'count';
            count.textContent = list.children.length;
            var root = document.getElementById('root');
            root.append(list, count);
            server.close();
            report(checkList(root));
          }, function(e) { report({ok: false, error: String(e)}); });
    });
"""
        result = self.run_page({"main": "index.html"},
                               {"index.html": page("", script)},
                               link_modules=True)
        self.check("express", result)


if __name__ == "__main__":
    unittest.main()
