#!/usr/bin/env python3
"""The page engine's DOM against jsdom and Node 18, in one run.

1. A DOM workload (build a 10,000-row table with createElement, appendChild
   and textContent, set className on every other row, querySelectorAll
   'tr.odd td', then replace the table through innerHTML with 1 MB of HTML)
   in a qv page and in jsdom under the Node 18 qv embeds. Target: qv at most
   0.5 times jsdom's time.
2. Event dispatch through three levels (new Event + dispatchEvent, one
   listener per level) against Node 18's EventTarget with three listeners.
   Target: at most 3.0 times Node's.
3. innerHTML replacing 1,000 rows, 1,000 times: the renderer's resident
   memory at the end against after the first 100. Target: at most 1.2.
4. An idle page's CPU over two seconds. Target: under 2% of one core.

Medians of --runs paired runs.

  bench/dom/dom_bench.py [--qv build/out/qv] [--runs 5]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from node18 import node18, node18_env, npm_package
from page_app import run_for_result, write_app

# Shared by both sides: |document| is the page's or jsdom's.
WORKLOAD = r"""
function makeHtml() {
  var parts = ['<table><tbody>'];
  for (var i = 0, size = 0; size < 1 << 20; ++i) {
    var row = '<tr class="r' + i + '"><td>cell ' + i + '</td><td>' + i * 7 +
              '</td><td><a href="#' + i + '">link</a></td></tr>';
    parts.push(row);
    size += row.length;
  }
  parts.push('</tbody></table>');
  return parts.join('');
}
var HTML = makeHtml();
function workload(document) {
  var holder = document.createElement('div');
  document.body.appendChild(holder);
  var table = document.createElement('table');
  var body = document.createElement('tbody');
  table.appendChild(body);
  for (var i = 0; i < 10000; ++i) {
    var tr = document.createElement('tr');
    for (var j = 0; j < 3; ++j) {
      var td = document.createElement('td');
      td.textContent = 'row ' + i + ' cell ' + j;
      tr.appendChild(td);
    }
    body.appendChild(tr);
  }
  holder.appendChild(table);
  var rows = body.children;
  for (var k = 1; k < rows.length; k += 2)
    rows[k].className = 'odd';
  var cells = holder.querySelectorAll('tr.odd td').length;
  holder.innerHTML = HTML;
  var after = holder.getElementsByTagName('tr').length;
  document.body.removeChild(holder);
  if (cells !== 15000 || after < 1000) throw new Error('wrong DOM ' + cells);
}
function dispatchTree(document, count) {
  var a = document.createElement('div');
  var b = document.createElement('div');
  var c = document.createElement('div');
  a.appendChild(b); b.appendChild(c); document.body.appendChild(a);
  var heard = 0;
  var listen = function() { ++heard; };
  [a, b, c].forEach(function(n) { n.addEventListener('x', listen); });
  for (var i = 0; i < count; ++i)
    c.dispatchEvent(new Event('x', {bubbles: true}));
  document.body.removeChild(a);
  if (heard !== 3 * count) throw new Error('wrong dispatch ' + heard);
}
function ms(fn) {
  var start = process.hrtime.bigint();
  fn();
  return Number(process.hrtime.bigint() - start) / 1e6;
}
"""

PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
%(workload)s
function rss() {
  return +/VmRSS:\\s+(\\d+)/.exec(fs.readFileSync('/proc/self/status',
                                                 'utf8'))[1];
}
workload(document);  // warm-up
var result = {dom_ms: ms(function() { workload(document); }),
              dispatch_ms: ms(function() { dispatchTree(document, %(events)d); })};
var rows = [];
for (var i = 0; i < 1000; ++i)
  rows.push('<div class="row"><span>' + i + '</span><b>text ' + i + '</b></div>');
rows = rows.join('');
var box = document.createElement('div');
document.body.appendChild(box);
for (var n = 1; n <= 1000; ++n) {
  box.innerHTML = rows;
  if (n === 100) result.rss_100_kb = rss();
}
result.rss_1000_kb = rss();
box.remove();
var cpu = process.cpuUsage();
setTimeout(function() {
  var used = process.cpuUsage(cpu);
  result.idle_cpu_ms = (used.user + used.system) / 1000;
  fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                   JSON.stringify(result));
  process.exit(0);
}, 2000);
</script></body></html>
"""

JSDOM_SIDE = """
const { JSDOM } = require(process.argv[2] + '/jsdom');
%(workload)s
const dom = new JSDOM('<!doctype html><html><body></body></html>');
workload(dom.window.document);
const domMs = ms(() => workload(dom.window.document));
const target = new EventTarget();
let heard = 0;
for (let i = 0; i < 3; ++i) target.addEventListener('x', () => { ++heard; });
const dispatchMs = ms(() => {
  for (let i = 0; i < %(events)d; ++i) target.dispatchEvent(new Event('x'));
});
console.log(JSON.stringify({dom_ms: domMs, dispatch_ms: dispatchMs}));
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--events", type=int, default=100000)
    args = parser.parse_args()
    node = node18()
    modules = npm_package("bench", "jsdom@24")

    qv_runs, node_runs = [], []
    with tempfile.TemporaryDirectory() as tmp:
        fill = {"workload": WORKLOAD, "events": args.events}
        app = write_app(os.path.join(tmp, "app"), "dom-bench", PAGE % fill)
        script = os.path.join(tmp, "jsdom_side.js")
        with open(script, "w") as f:
            f.write(JSDOM_SIDE % fill)
        for _ in range(args.runs):
            qv_runs.append(run_for_result(args.qv, app, tmp, timeout=300))
            out = subprocess.run([node, script, modules], env=node18_env(),
                                 check=True, stdout=subprocess.PIPE,
                                 timeout=300)
            node_runs.append(json.loads(out.stdout))

    def median(runs, key):
        return statistics.median(r[key] for r in runs)

    rows = [
        ("DOM workload, qv / jsdom", median(qv_runs, "dom_ms"),
         median(node_runs, "dom_ms"), 0.5),
        ("event dispatch, qv / Node EventTarget", median(qv_runs, "dispatch_ms"),
         median(node_runs, "dispatch_ms"), 3.0),
        ("innerHTML loop RSS, 1000th / 100th", median(qv_runs, "rss_1000_kb"),
         median(qv_runs, "rss_100_kb"), 1.2),
    ]
    for name, mine, theirs, target in rows:
        ratio = mine / theirs
        print("%-40s %10.1f %10.1f  ratio %.2f (target <= %.1f) %s" %
              (name, mine, theirs, ratio, target,
               "ok" if ratio <= target else "MISSED"))
    idle = median(qv_runs, "idle_cpu_ms") / 2000 * 100
    print("%-40s %9.2f%% of a core (target < 2%%) %s" %
          ("idle page CPU", idle, "ok" if idle < 2 else "MISSED"))


if __name__ == "__main__":
    main()
