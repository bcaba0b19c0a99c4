#!/usr/bin/env python3
"""Layout and painting of a styled page of 1,000 elements: qv's whole path
against litehtml alone.

qv: the page asks `capturePage(..., 'png')` and times until its callback
has the encoded picture: the request to the browser, the renderer's
layout of the DOM (written out for litehtml), its painting, the bitmap's
trip back, the PNG encoding and the answer. Each run first changes the
document, so that it is laid out again:
  - page:   an attribute no rule matches, on the root (the whole page is
            laid out and painted as at first);
  - change: one element's text and width (relayout after a one-element
            change).
litehtml alone: bench/layout/litehtml_paint_bench parses the same HTML,
lays it out, paints it with cairo and encodes the PNG.

Both run in this one invocation; the medians of the repeated runs give
  ratio=<qv page / litehtml> target=2.0
  relayout_ratio=<qv change / litehtml> target=2.0

  bench/layout/layout_bench.py [--runs N] [--qv build/out/qv]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from page_app import run_for_result  # noqa: E402

WIDTH, HEIGHT = 800, 600

STYLE = """
body { font-family: "DejaVu Sans"; font-size: 14px; color: #222; }
.section { margin: 4px 0; padding: 4px; border: 1px solid #888;
           background-color: #eef; }
.section h2 { font-size: 16px; margin: 0 0 2px 0; color: #004; }
.item { display: inline-block; width: 60px; height: 18px; margin: 1px;
        padding: 1px 3px; border: 1px solid #446; background-color: #ccf; }
.note { float: right; width: 120px; padding: 2px; background-color: #ffc;
        border-left: 3px solid #cc0; }
.row { overflow: hidden; }
.row p { margin: 2px 0; }
ul.list { margin: 2px 0 2px 20px; }
.hot { color: #a00; font-weight: bold; }
"""


def page_body():
    """1,000 styled elements: 40 sections of a heading, a floated note, a
    paragraph with spans, a list and inline-block items."""
    parts, count = [], 0
    for s in range(40):
        parts.append('<div class="section" id="s%d"><h2>Section %d</h2>' % (s, s))
        parts.append('<div class="row"><div class="note">Note %d</div>' % s)
        parts.append('<p>Text of section %d with <span class="hot">some</span>'
                     ' words <em>in</em> it.</p></div>' % s)
        parts.append('<ul class="list"><li>one</li><li>two</li></ul>')
        count += 10
        for i in range(15):
            parts.append('<span class="item">i%d</span>' % i)
            count += 1
        parts.append('</div>')
    assert count == 1000, count
    return "".join(parts)


BENCH_JS = """
const gui = require('qv.gui');
const fs = require('fs');
const path = require('path');
const win = gui.Window.get();
const runs = %(runs)d, warmup = 3;
const target = document.getElementById('s20').querySelector('p');
const results = {page: [], change: []};

function capture() {
  return new Promise((resolve) => {
    const start = performance.now();
    win.capturePage(() => resolve(performance.now() - start), 'png');
  });
}

async function main() {
  for (let i = 0; i < warmup + runs; i++) {
    document.documentElement.setAttribute('data-run', String(i));
    const page = await capture();
    target.firstChild.data = 'Changed text ' + i + ' ';
    target.style.width = (300 + (i %% 7) * 10) + 'px';
    const change = await capture();
    if (i >= warmup) {
      results.page.push(page);
      results.change.push(change);
    }
  }
  fs.writeFileSync(path.join(process.cwd(), 'result.json'), JSON.stringify(results));
  win.close(true);
}
window.addEventListener('load', () => setTimeout(main, 100));
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--litehtml", default=os.path.join(
        ROOT, "build", "out", "bench", "litehtml_paint_bench"))
    args = parser.parse_args()

    body = page_body()
    html = ("<!DOCTYPE html><html><head><title>layout</title><style>%s"
            "</style></head><body>%s%%s</body></html>" % (STYLE, body))
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "page.html")
        with open(plain, "w") as f:
            f.write(html % "")
        alone = json.loads(subprocess.run(
            [args.litehtml, plain, str(WIDTH), str(HEIGHT), str(args.runs + 3)],
            check=True, stdout=subprocess.PIPE, timeout=300).stdout)[3:]

        app = os.path.join(tmp, "app")
        os.makedirs(app)
        with open(os.path.join(app, "package.json"), "w") as f:
            json.dump({"name": "layout-bench", "main": "index.html",
                       "window": {"width": WIDTH, "height": HEIGHT,
                                  "toolbar": False, "frame": False}}, f)
        with open(os.path.join(app, "index.html"), "w") as f:
            f.write(html % '<script src="bench.js"></script>')
        with open(os.path.join(app, "bench.js"), "w") as f:
            f.write(BENCH_JS % {"runs": args.runs})
        home = os.path.join(tmp, "home")
        os.makedirs(home)
        result = run_for_result(args.qv, app, home, timeout=300)

    base = statistics.median(alone)
    page = statistics.median(result["page"])
    change = statistics.median(result["change"])
    print("runs: %d, %d elements, %dx%d" % (args.runs, 1000, WIDTH, HEIGHT))
    print("litehtml alone median %.2f ms" % base)
    print("qv page median %.2f ms, one-element change median %.2f ms" %
          (page, change))
    print("ratio=%.3f target=2.0" % (page / base))
    print("relayout_ratio=%.3f target=2.0" % (change / base))


if __name__ == "__main__":
    main()
