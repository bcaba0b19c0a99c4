"""A to-do list app written the way pages use MutationObserver and
requestAnimationFrame: additions are batched into one animation frame, an
observer keeps a status line up to date from the records it gets, and
selectors read the list. It runs in a page with Node (a folder app) and in
a page without Node served over loopback HTTP."""

import functools
import http.server
import json
import subprocess
import unittest

from qvtest import QvTestCase

RUN_TIMEOUT = 60

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>todo</title>
<style>li[data-state=done] { text-decoration: line-through; }</style></head>
<body>
<ul id="todos"></ul>
<p id="status">empty</p>
<script>
  const list = document.getElementById('todos');
  const status = document.getElementById('status');
  const log = [];
  const pending = [];
  let frames = 0;
  let scheduled = false;

  function add(text) {
    pending.push(text);
    if (!scheduled) {
      scheduled = true;
      requestAnimationFrame(flush);
    }
  }

  function flush(time) {
    frames++;
    scheduled = false;
    const fragment = document.createDocumentFragment();
    for (const text of pending.splice(0)) {
      const li = document.createElement('li');
      li.textContent = text;
      li.dataset.state = 'open';
      fragment.appendChild(li);
    }
    list.appendChild(fragment);
  }

  new MutationObserver((records) => {
    for (const r of records) {
      log.push(r.type === 'childList'
          ? `+${r.addedNodes.length} -${r.removedNodes.length}`
          : `${r.attributeName} was ${r.oldValue}`);
    }
    const all = list.querySelectorAll('li').length;
    const done = list.querySelectorAll('li[data-state="done"]').length;
    status.textContent = `${all} items, ${done} done`;
  }).observe(list, {childList: true, subtree: true, attributeOldValue: true,
                    attributeFilter: ['data-state']});

  add('milk');
  add('bread');
  add('eggs');

  function report() {
    document.title = 'todo:' + JSON.stringify({
      frames,
      log,
      status: status.textContent,
      open: Array.from(list.querySelectorAll('li:not([data-state=done])'),
                       (li) => li.textContent),
      firstDone: list.querySelector('li:nth-child(1)').matches('[data-state$=ne]'),
      node: typeof require,
    });
    setTimeout(() => { document.title = 'todo-done'; }, 0);
  }

  // Two frames later the user ticks the second item and deletes the first.
  requestAnimationFrame(() => requestAnimationFrame(() => {
    list.children[1].dataset.state = 'done';
    list.firstElementChild.remove();
    setTimeout(report, 50);
  }));
</script>
</body></html>
"""

DONE_DRIVER = [{"on": {"event": "window.title", "title": "todo-done"},
                "do": {"action": "close_window", "window": "$match"}}]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class ObserverAppTest(QvTestCase):

    def outcome(self, manifest):
        app = self.make_app("app-%s" % manifest["name"],
                            {"package.json": json.dumps(manifest)})
        try:
            self.run_qv([app], driver=DONE_DRIVER, timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("the app did not finish within %d s" % RUN_TIMEOUT)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("todo:")]
        self.assertTrue(titles, "the app reported nothing")
        return json.loads(titles[-1][len("todo:"):])

    def check(self, result, node_type):
        self.assertEqual(result["frames"], 1,
                         "three additions are one animation frame")
        self.assertEqual(result["log"],
                         ["+3 -0", "data-state was open", "+0 -1"])
        self.assertEqual(result["status"], "2 items, 1 done")
        self.assertEqual(result["open"], ["eggs"])
        self.assertTrue(result["firstDone"])
        self.assertEqual(result["node"], node_type)

    def test_in_a_node_page(self):
        root = self.make_app("todo-page", {"index.html": PAGE})
        self.check(self.outcome({"name": "todo-node",
                                 "main": "file://%s/index.html" % root}),
                   "function")

    def test_in_a_web_page(self):
        site = self.make_app("todo-site", {"index.html": PAGE})
        server = self.serve(functools.partial(QuietHandler, directory=site))
        self.check(self.outcome({
            "name": "todo-web",
            "main": "http://127.0.0.1:%d/index.html" %
                    server.server_address[1]}), "undefined")


if __name__ == "__main__":
    unittest.main()
