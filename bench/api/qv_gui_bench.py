#!/usr/bin/env python3
"""A synchronous qv.gui call from a page against the raw synchronous IPC
round trip, in one run; and 10,000 asynchronous calls from a page.

The sync call is a Window property read (win.width: one CallObjectMethodSync
"GetSize" to the browser and back); its median over many reads is compared
with the median sync round trip of bench/ipc/ipc_bench (target: at most
3.0 times). The async part sends 10,000 CallObjectMethod messages
("SetBadgeLabel") and then one sync call, which the browser answers only
after it has handled every message before it (target: under one second).

  bench/api/qv_gui_bench.py [--out build/out] [--ipc-bench build/bench/ipc/ipc_bench]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import run_for_result, write_app

PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
var win = require('qv.gui').Window.get();
function now() { return Number(process.hrtime.bigint()) / 1e3; }
var reads = [], sink = 0;
for (var i = 0; i < 200; ++i) sink += win.width;  // warm up
for (var i = 0; i < %(reads)d; ++i) {
  var start = now();
  sink += win.width;
  reads.push(now() - start);
}
reads.sort(function(a, b) { return a - b; });
var start = now();
for (var i = 0; i < %(calls)d; ++i) win.setBadgeLabel(i);
var sent = now();
sink += win.width;
var handled = now();
fs.writeFileSync(path.join(process.cwd(), 'result.json'), JSON.stringify({
  sync_median_us: reads[reads.length >> 1],
  async_send_ms: (sent - start) / 1e3,
  async_handled_ms: (handled - start) / 1e3,
  sink: sink,
}));
process.exit(0);
</script></body></html>
"""


def raw_round_trip_us(ipc_bench):
    """The sync round trip ipc_bench measures between two processes."""
    out = subprocess.run([ipc_bench, "--benchmark_filter=RoundTrip"],
                         check=True, capture_output=True, text=True).stdout
    match = re.search(r"IPC sync ([0-9.]+) us", out)
    if not match:
        sys.exit("ipc_bench reported no sync round trip")
    return float(match.group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "out"))
    parser.add_argument("--ipc-bench", default=os.path.join(
        ROOT, "build", "bench", "ipc", "ipc_bench"))
    parser.add_argument("--reads", type=int, default=5000)
    parser.add_argument("--calls", type=int, default=10000)
    args = parser.parse_args()

    raw_us = raw_round_trip_us(args.ipc_bench)
    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "qv-gui-bench",
                        PAGE % {"reads": args.reads, "calls": args.calls})
        r = run_for_result(os.path.join(args.out, "qv"), app, tmp, 300)

    print("sync qv.gui call: %.1f us, raw sync IPC: %.1f us, ratio %.2f "
          "(target <= 3.0)" % (r["sync_median_us"], raw_us,
                               r["sync_median_us"] / raw_us))
    print("%d async calls: sent in %.0f ms, handled in %.0f ms "
          "(target < 1000)" % (args.calls, r["async_send_ms"],
                               r["async_handled_ms"]))


if __name__ == "__main__":
    main()
