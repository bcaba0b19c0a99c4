#!/usr/bin/env python3
"""The page engine's DOM against jsdom and Node's EventTarget, in one run.

1. A table workload: build 10,000 rows with createElement / appendChild /
   textContent, className on every other row, querySelectorAll('tr.odd td'),
   then replace the table through innerHTML with 1 MB of HTML. In a qv page
   and in jsdom under the same Node 18 (qv run as plain Node); median of
   repeated runs; target: qv at most 0.5 times jsdom's time.
2. new Event + dispatchEvent through three levels (a listener on each)
   against Node 18's own EventTarget with three listeners; target: at most
   3.0 times.
3. Replacing 1,000 rows through innerHTML 1,000 times: the renderer's
   resident memory at the end at most 1.2 times what it was after 100.

  bench/dom/dom_bench.py [--qv build/out/qv] [--runs 7]

jsdom comes from npm (cached under .deps/npm/bench-dom/).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import run_for_result, write_app

NPM_DIR = os.path.join(ROOT, ".deps", "npm", "bench-dom")

# The workload, as the body of a function of `document`; it answers its
# phases' times in milliseconds.
WORKLOAD = r"""
const now = () => performance.now();
const t0 = now();
const table = document.createElement('table');
const tbody = document.createElement('tbody');
table.appendChild(tbody);
document.body.appendChild(table);
for (let i = 0; i < 10000; i++) {
  const tr = document.createElement('tr');
  if (i % 2) tr.className = 'odd';
  for (let j = 0; j < 3; j++) {
    const td = document.createElement('td');
    td.textContent = 'cell ' + i + ' ' + j;
    tr.appendChild(td);
  }
  tbody.appendChild(tr);
}
const t1 = now();
const cells = document.querySelectorAll('tr.odd td').length;
if (cells !== 15000) throw new Error('querySelectorAll found ' + cells);
const t2 = now();
let html = '<table><tbody>';
let row = 0;
while (html.length < 1e6) html += '<tr class="r' + (row++ % 7) + '"><td>some text ' + row + '</td><td>more &amp; more</td><td><b>x</b></td></tr>';
html += '</tbody></table>';
document.body.innerHTML = html;
const t3 = now();
if (document.body.firstChild.rows.length !== row) throw new Error('innerHTML rows');
document.body.textContent = '';
return [t1 - t0, t2 - t1, t3 - t2, t3 - t0];
"""

EVENTS = r"""
const N = 200000;
return function(makeTargets, Event) {
  const [leaf, count] = makeTargets();
  for (let i = 0; i < 20000; i++) leaf.dispatchEvent(new Event('x', {bubbles: true}));
  const start = performance.now();
  for (let i = 0; i < N; i++) leaf.dispatchEvent(new Event('x', {bubbles: true}));
  const ms = performance.now() - start;
  if (count() !== (N + 20000) * 3) throw new Error('listeners ran ' + count());
  return ms;
};
"""

MEMORY = r"""
let rows = '';
for (let i = 0; i < 1000; i++) rows += '<tr><td>' + i + '</td><td>row ' + i + '</td></tr>';
const table = document.createElement('table');
document.body.appendChild(table);
let after100 = 0;
for (let i = 1; i <= 1000; i++) {
  table.innerHTML = rows;
  if (i === 100) { if (typeof gc === 'function') gc(); after100 = process.memoryUsage().rss; }
}
if (typeof gc === 'function') gc();
const end = process.memoryUsage().rss;
table.remove();
return [after100, end];
"""

PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><script>
const fs = require('fs'), path = require('path');
const runs = %(runs)d;
const workload = new Function('document', %(workload)s);
const times = [];
for (let i = 0; i < runs; i++) times.push(workload(document));
const events = new Function(%(events)s)()(() => {
  const a = document.createElement('div'), b = document.createElement('div'), c = document.createElement('div');
  a.append(b); b.append(c);
  let n = 0; const f = () => n++;
  a.addEventListener('x', f); b.addEventListener('x', f); c.addEventListener('x', f);
  return [c, () => n];
}, Event);
const memory = new Function('document', %(memory)s)(document);
fs.writeFileSync(path.join(%(folder)s, 'result.json'), JSON.stringify({times, events, memory}));
process.exit(0);
</script></body></html>
"""

PEER = """
const {JSDOM} = require(%(jsdom)s);
const runs = %(runs)d;
const workload = new Function('document', %(workload)s);
const times = [];
for (let i = 0; i < runs; i++) {
  const dom = new JSDOM('<!DOCTYPE html><html><head></head><body></body></html>');
  times.push(workload(dom.window.document));
}
const events = new Function(%(events)s)()(() => {
  const t = new EventTarget();
  let n = 0;
  for (let i = 0; i < 3; i++) t.addEventListener('x', () => n++);
  return [t, () => n];
}, Event);
process.stdout.write(JSON.stringify({times, events}));
"""


def ensure_jsdom():
    module = os.path.join(NPM_DIR, "node_modules", "jsdom")
    if not os.path.isdir(module):
        os.makedirs(NPM_DIR, exist_ok=True)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix",
                        NPM_DIR, "jsdom@22"], check=True, timeout=600,
                       stdout=subprocess.DEVNULL)
    return module


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    jsdom = ensure_jsdom()

    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "app")
        write_app(app, "dom-bench", PAGE % {
            "runs": args.runs, "workload": json.dumps(WORKLOAD),
            "events": json.dumps(EVENTS), "memory": json.dumps(MEMORY),
            "folder": json.dumps(app)})
        ours = run_for_result(args.qv, app, tmp, 900)
        peer_file = os.path.join(tmp, "peer.js")
        with open(peer_file, "w") as f:
            f.write(PEER % {"jsdom": json.dumps(jsdom), "runs": args.runs,
                            "workload": json.dumps(WORKLOAD),
                            "events": json.dumps(EVENTS)})
        peer = json.loads(subprocess.run([args.qv, peer_file], check=True,
                                         capture_output=True, timeout=900,
                                         cwd=tmp).stdout)

    names = ["build 10,000 rows", "querySelectorAll", "innerHTML 1 MB", "total"]
    for i, name in enumerate(names):
        q = median([t[i] for t in ours["times"]])
        j = median([t[i] for t in peer["times"]])
        print("%-18s qv %8.1f ms  jsdom %8.1f ms  ratio %.2f%s" % (
            name, q, j, q / j, " (target <= 0.5)" if name == "total" else ""))
    print("dispatch, 3 levels: qv %.1f ms, Node EventTarget %.1f ms, ratio %.2f "
          "(target <= 3.0)" % (ours["events"], peer["events"],
                               ours["events"] / peer["events"]))
    after100, end = ours["memory"]
    print("innerHTML x1000: RSS %.1f MiB after 100, %.1f MiB at the end, "
          "ratio %.2f (target <= 1.2)" % (after100 / 2**20, end / 2**20,
                                          end / after100))


if __name__ == "__main__":
    main()
