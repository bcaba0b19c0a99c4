#!/usr/bin/env python3
"""Synchronous calls from a page against a raw socketpair round trip between
two processes (bench/api/socketpair_round_trip.c, the floor of any
synchronous call), and 10,000 asynchronous calls.

Measured in one page, after a warm-up:
- `win.x` (a qv.gui Window property: one synchronous call to the browser's
  UI thread and back) and `document.cookie` (one synchronous call answered
  by the browser's IO thread): the median latency of one read, and the CPU
  time the renderer and the browser spent per read (the renderer's from
  process.cpuUsage(), the browser's from its threads' schedstat);
- 10,000 `setBadgeLabel` calls, then one synchronous call, which the browser
  answers only after it has handled every message before it.
The raw round trip moves 64 bytes, about what a small call puts on the wire.
Each qv run and raw run alternate, after a warm-up; medians of --runs rounds.
Targets: latency at most 2.0 times raw, CPU at most 1.5 times raw, for
both calls; the async calls handled within one second.

  bench/api/qv_gui_bench.py [--out build/out] [--runs 5]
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
from paired import median, paired, summary

PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
var win = require('qv.gui').Window.get();
function now() { return Number(process.hrtime.bigint()) / 1e3; }
function browserCpuUs() {
  var dir = '/proc/' + process.ppid + '/task', total = 0;
  fs.readdirSync(dir).forEach(function(t) {
    try {
      total += Number(fs.readFileSync(dir + '/' + t + '/schedstat', 'utf8')
                        .split(' ')[0]);
    } catch (e) {}
  });
  return total / 1e3;
}
function measure(read, count) {
  var sink = 0;
  for (var i = 0; i < count / 10; ++i) sink += read();  // warm up
  var lat = new Float64Array(count);
  var cpu = process.cpuUsage(), browser = browserCpuUs();
  for (var i = 0; i < count; ++i) {
    var start = now();
    sink += read();
    lat[i] = now() - start;
  }
  var used = process.cpuUsage(cpu), browserUsed = browserCpuUs() - browser;
  lat.sort();
  return {median_us: lat[count >> 1],
          cpu_us: (used.user + used.system + browserUsed) / count,
          renderer_cpu_us: (used.user + used.system) / count,
          browser_cpu_us: browserUsed / count, sink: sink};
}
document.cookie = 'a=b';
var result = {
  gui: measure(function() { return win.x; }, %(reads)d),
  cookie: measure(function() { return document.cookie.length; }, %(reads)d),
};
var start = now();
for (var i = 0; i < %(calls)d; ++i) win.setBadgeLabel(i);
var sent = now();
var sink = win.x;
var handled = now();
result.async_send_ms = (sent - start) / 1e3;
result.async_handled_ms = (handled - start) / 1e3;
fs.writeFileSync(path.join(process.cwd(), 'result.json'), JSON.stringify(result));
process.exit(0);
</script></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "out"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--reads", type=int, default=20000)
    parser.add_argument("--calls", type=int, default=10000)
    args = parser.parse_args()
    raw_tool = os.path.join(args.out, "bench", "socketpair_round_trip")
    if not os.path.exists(raw_tool):
        sys.exit("build %s first (ninja socketpair_round_trip)" % raw_tool)

    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "qv-gui-bench",
                        PAGE % {"reads": args.reads, "calls": args.calls})
        s = paired({
            "qv": lambda: run_for_result(os.path.join(args.out, "qv"), app,
                                         tmp, 300),
            "raw": lambda: json.loads(subprocess.run(
                [raw_tool, str(args.reads), "64"], check=True,
                capture_output=True, text=True).stdout),
        }, args.runs)

    raw_lat = median(r["median_us"] for r in s["raw"])
    raw_cpu = median(r["cpu_us"] for r in s["raw"])
    print("raw socketpair round trip: %.2f us, %.2f us CPU" % (raw_lat, raw_cpu))
    ok = True
    for key, name in (("gui", "qv.gui win.x"), ("cookie", "document.cookie")):
        lat = median(r[key]["median_us"] for r in s["qv"])
        cpu = median(r[key]["cpu_us"] for r in s["qv"])
        print("%s: %.2f us, %.2f us CPU (renderer %.2f, browser %.2f)" % (
            name, lat, cpu, median(r[key]["renderer_cpu_us"] for r in s["qv"]),
            median(r[key]["browser_cpu_us"] for r in s["qv"])))
        ok &= summary("sync %s latency" % name, lat / raw_lat, 2.0,
                      "qv=%.2fus raw=%.2fus" % (lat, raw_lat))
        ok &= summary("sync %s CPU" % name, cpu / raw_cpu, 1.5,
                      "qv=%.2fus raw=%.2fus" % (cpu, raw_cpu))
    handled = median(r["async_handled_ms"] for r in s["qv"])
    print("%d async calls: sent in %.0f ms, handled in %.0f ms" % (
        args.calls, median(r["async_send_ms"] for r in s["qv"]), handled))
    ok &= summary("async calls handled ms/1000", handled / 1000.0, 1.0,
                  "handled=%.0fms" % handled)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
