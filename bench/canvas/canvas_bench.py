#!/usr/bin/env python3
"""Canvas drawing in a page against cairo directly, in one run: 10,000
rectangles filled in 16 colours on a 1,000 x 1,000 canvas, then
getImageData of the whole canvas. The page's time over the C++ program's
(bench/canvas/cairo_canvas_bench.cc, built into build/out/bench). Target:
at most 3.0. Medians of --runs runs of each.

  bench/canvas/canvas_bench.py [--qv build/out/qv] [--runs 5]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import run_for_result, write_app

PAGE = r"""<html><body><script>
var fs = require('fs'), path = require('path');
var seed = 1;
function nextInt(bound) {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  return (seed >>> 16) % bound;
}
var colours = [];
for (var c = 0; c < 16; c++)
  colours.push('rgb(' + c * 16 + ', ' + (255 - c * 16) + ', ' + c * 8 + ')');
var start = performance.now();
var canvas = document.createElement('canvas');
canvas.width = 1000;
canvas.height = 1000;
var ctx = canvas.getContext('2d');
for (var i = 0; i < 10000; i++) {
  ctx.fillStyle = colours[i % 16];
  ctx.fillRect(nextInt(1000), nextInt(1000), 1 + nextInt(50), 1 + nextInt(50));
}
var data = ctx.getImageData(0, 0, 1000, 1000).data;
var ms = performance.now() - start;
var sum = 0;
for (var j = 0; j < data.length; j += 4099) sum += data[j];
fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                 JSON.stringify({ms: ms, sum: sum}));
require('qv.gui').Window.get().close(true);
</script></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    native = os.path.join(os.path.dirname(args.qv), "bench", "cairo_canvas_bench")
    if not os.path.exists(native):
        sys.exit("build the baseline first: ninja -C build cairo_canvas_bench")
    page_ms, cairo_ms = [], []
    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "canvas-bench", PAGE)
        for _ in range(args.runs):
            result = run_for_result(args.qv, app, os.path.join(tmp, "home"), 60)
            page_ms.append(result["ms"])
            out = subprocess.run([native], check=True, capture_output=True,
                                 text=True).stdout.split()
            cairo_ms.append(float(out[0]))
            if int(out[1]) != result["sum"]:
                sys.exit("the page and cairo drew different pixels "
                         "(%s against %s)" % (result["sum"], out[1]))
    page, direct = statistics.median(page_ms), statistics.median(cairo_ms)
    print("page=%.1fms cairo=%.1fms ratio=%.2f target=3.0"
          % (page, direct, page / direct))


if __name__ == "__main__":
    main()
