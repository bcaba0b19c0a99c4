#!/usr/bin/env python3
"""Printing a 20-page styled document: the whole road (window.print() in a
Node page, the print dialog answered by the desktop driver, the PDF in
shared memory, the utility process's page metafiles, the spooler writing
the model's printer file) against the engine laying out the same document
and cairo writing the same pages straight into a PDF in one process
(bench/printing/print_direct). Both run in one invocation; target: the
road at most 3.0 times the direct PDF.

  bench/printing/print_bench.py [--qv build/out/qv] [--runs 5]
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
from page_app import write_app

# A4 at 300 dpi, content 0.4 inch from each edge (the printer's defaults).
PAPER_W, PAPER_H, MARGIN = 595.2, 841.92, 28.8

STYLE = """<style>
body { font-family: 'DejaVu Sans'; color: #222; }
h1 { color: #204080; border-bottom: 2px solid #204080; }
h2 { color: #804020; margin-top: 12px; }
p { margin: 4px 0; line-height: 1.4; }
table { border-collapse: collapse; }
td { border: 1px solid #999; padding: 2px 6px; }
.note { background: #eef; border-left: 4px solid #66a; padding: 4px; }
</style>"""


def document(pages):
    parts = ["<h1>Benchmark report</h1>"]
    # About 2.2 sections fill a page.
    for section in range(pages * 9 // 4 - 1):
        parts.append("<h2>Section %d</h2>" % section)
        for line in range(6):
            parts.append("<p>Paragraph %d.%d: the quick brown fox jumps over "
                         "the lazy dog, again and again, to fill a line or "
                         "two of this page.</p>" % (section, line))
        parts.append("<table><tr><td>a %d</td><td>b</td><td>c</td></tr>"
                     "<tr><td>1</td><td>2</td><td>3</td></tr></table>"
                     % section)
        parts.append("<p class=note>Note %d</p>" % section)
    return "<html><head>%s</head><body>%s" % (STYLE, "".join(parts))


PAGE_SCRIPT = """<script>
const fs = require('fs'), path = require('path');
const out = %(out)s, runs = %(runs)d, times = [];
function once(i) {
  const file = out.replace('{job}', String(i + 1));
  const start = process.hrtime.bigint();
  window.print();
  const wait = setInterval(() => {
    if (!fs.existsSync(file)) return;
    clearInterval(wait);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (i + 1 < runs) {
      setTimeout(() => once(i + 1), 3000);  // past the scripted-print throttle
    } else {
      fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                       JSON.stringify({times}));
      process.exit(0);
    }
  }, 1);
}
window.addEventListener('load', () => setTimeout(() => once(0), 200));
</script></body></html>"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--pages", type=int, default=20)
    args = parser.parse_args()
    direct = os.path.join(os.path.dirname(args.qv), "bench", "print_direct")

    with tempfile.TemporaryDirectory() as tmp:
        html = document(args.pages)
        out = os.path.join(tmp, "printed-{job}.pdf")
        printers = os.path.join(tmp, "printers.json")
        with open(printers, "w") as f:
            json.dump({"printers": [{"name": "Bench", "dpi": 300,
                                     "output": out}]}, f)
        driver = os.path.join(tmp, "driver.json")
        with open(driver, "w") as f:
            json.dump([{"on": {"event": "dialog.open", "kind": "print"},
                        "do": {"action": "answer_dialog", "dialog": "$match",
                               "answer": {}}}], f)
        app = write_app(os.path.join(tmp, "app"), "printbench",
                        html + PAGE_SCRIPT % {"out": json.dumps(out),
                                              "runs": args.runs})
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp,
                   QV_PRINTERS=printers, QV_DRIVER=driver, TMPDIR=tmp)
        subprocess.run([args.qv, app], env=env, timeout=60 + 10 * args.runs,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        result_file = os.path.join(app, "result.json")
        if not os.path.exists(result_file):
            sys.exit("the page wrote no result")
        with open(result_file) as f:
            road = statistics.median(json.load(f)["times"])
        pages = int(subprocess.run(["pdfinfo", out.replace("{job}", "1")],
                                   stdout=subprocess.PIPE, text=True)
                    .stdout.split("Pages:")[1].split()[0])

        html_file = os.path.join(tmp, "doc.html")
        with open(html_file, "w") as f:
            f.write(html + "</body></html>")
        direct_times = []
        for i in range(args.runs):
            line = subprocess.run(
                [direct, html_file, os.path.join(tmp, "direct.pdf"),
                 str(PAPER_W), str(PAPER_H), str(MARGIN)],
                stdout=subprocess.PIPE, text=True, check=True).stdout
            fields = dict(kv.split("=") for kv in line.split())
            direct_times.append(float(fields["ms"]))
            direct_pages = int(fields["pages"])
        direct_ms = statistics.median(direct_times)

    print("whole road: %.1f ms for %d pages; direct PDF: %.1f ms for %d pages"
          % (road, pages, direct_ms, direct_pages))
    print("print ratio=%.2f target=3.0" % (road / direct_ms))


if __name__ == "__main__":
    main()
