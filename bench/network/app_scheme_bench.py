#!/usr/bin/env python3
"""Reading the app's files through the "app" scheme against Node's fs and
file:, in one page.

In every round, after a warm-up round, the sides of each pair run one
after the other, the order alternating from round to round:
- 1,000 small files by synchronous XMLHttpRequest over app://, and by
  fetch() over app:// (64 at a time), against fs.readFileSync of the same
  files (target: at most 2.0 times fs, each);
- one 50 MB file by synchronous XMLHttpRequest against fs.readFileSync
  (target: at most 1.5 times);
- a page with 1,000 `<script src>` tags over app:// against the same page
  and scripts over file: (target: at most 1.2 times), timed inside the page
  from its first script to its last; two apps run alternately.
Medians of --rounds rounds.

  bench/network/app_scheme_bench.py [--qv build/out/qv] [--files 1000]
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import run_for_result, write_app
from paired import paired, summary

PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
var root = process.cwd(), count = %(count)d, rounds = %(rounds)d;
function viaXhr(name) {
  var xhr = new XMLHttpRequest();
  xhr.open('GET', 'app://bench/' + name, false);
  xhr.send();
  if (xhr.status !== 200) throw new Error(name + ': ' + xhr.status);
  return xhr.responseText.length;
}
function viaFs(name) {
  return fs.readFileSync(path.join(root, name), 'utf8').length;
}
function now() { return Number(process.hrtime.bigint()) / 1e6; }
function timeSync(fn) { var start = now(); fn(); return now() - start; }
function small(read) {
  return function() {
    for (var i = 0; i < count; ++i) read('files/' + i + '.txt');
  };
}
// 64 requests in flight at a time (a renderer may have 128).
async function fetchAll() {
  var start = now(), next = 0, total = 0;
  async function worker() {
    while (next < count) {
      var i = next++;
      var r = await fetch('app://bench/files/' + i + '.txt');
      if (!r.ok) throw new Error('fetch ' + i + ': ' + r.status);
      total += (await r.text()).length;
    }
  }
  await Promise.all(Array.from({length: 64}, worker));
  if (!total) throw new Error('fetch read nothing');
  return now() - start;
}
var pairs = {
  small_xhr: [function() { return timeSync(small(viaXhr)); },
              function() { return timeSync(small(viaFs)); }],
  small_fetch: [fetchAll, function() { return timeSync(small(viaFs)); }],
  big: [function() { return timeSync(function() { viaXhr('big.txt'); }); },
        function() { return timeSync(function() { viaFs('big.txt'); }); }],
};
(async function() {
  var result = {};
  for (var name in pairs) result[name] = {app: [], peer: []};
  for (var round = 0; round <= rounds; ++round) {
    for (var name in pairs) {
      var first = round %% 2 === 0;
      var a, b;
      if (first) { a = await pairs[name][0](); b = await pairs[name][1](); }
      else { b = await pairs[name][1](); a = await pairs[name][0](); }
      if (round === 0) continue;  // the warm-up round
      result[name].app.push(a);
      result[name].peer.push(b);
    }
  }
  fs.writeFileSync(path.join(root, 'result.json'), JSON.stringify(result));
  process.exit(0);
})().catch(function(e) {
  fs.writeFileSync(path.join(root, 'result.json'),
                   JSON.stringify({error: String(e && e.stack || e)}));
  process.exit(1);
});
</script></body></html>
"""

SCRIPTS_HEAD = """<html><head><script>var started = performance.now(),
  loaded = 0;</script>
"""
SCRIPTS_TAIL = """<script>
var ms = performance.now() - started;
if (loaded !== %d) throw new Error('scripts lost');
require('fs').writeFileSync(require('path').join(process.cwd(), 'result.json'),
                            JSON.stringify({ms: ms}));
process.exit(0);
</script></head><body></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--big-mb", type=int, default=50)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "app")
        os.makedirs(os.path.join(app, "files"))
        os.makedirs(os.path.join(app, "scripts"))
        for i in range(args.files):
            with open(os.path.join(app, "files", "%d.txt" % i), "w") as f:
                f.write("file %d " % i * 20)
            with open(os.path.join(app, "scripts", "%d.js" % i), "w") as f:
                f.write("loaded += 1; var s%d = %d;\n" % (i, i))
        for side, main in (("app", "app://bench/scripts.html"),
                           ("file", "scripts.html")):
            folder = os.path.join(tmp, "scripts-" + side)
            os.makedirs(folder)
            # A copy: a link out of the package is refused by app://.
            shutil.copytree(os.path.join(app, "scripts"),
                            os.path.join(folder, "scripts"))
            with open(os.path.join(folder, "scripts.html"), "w") as f:
                f.write(SCRIPTS_HEAD)
                for i in range(args.files):
                    f.write('<script src="scripts/%d.js"></script>\n' % i)
                f.write(SCRIPTS_TAIL % args.files)
            write_app(folder, "app-scheme-scripts-" + side, "", main=main)
            os.unlink(os.path.join(folder, "index.html"))
        with open(os.path.join(app, "big.txt"), "w") as f:
            chunk = "0123456789abcdef" * 4096
            for _ in range(args.big_mb * 1024 * 1024 // len(chunk)):
                f.write(chunk)
        write_app(app, "app-scheme-bench",
                  PAGE % {"count": args.files, "rounds": args.rounds},
                  main="app://bench/index.html")
        r = run_for_result(args.qv, app, tmp, 900)
        r["scripts"] = {"app": [], "peer": []}
        s = paired({side: (lambda side=side: run_for_result(
            args.qv, os.path.join(tmp, "scripts-" + side), tmp, 120)["ms"])
            for side in ("app", "file")}, args.rounds)
        r["scripts"] = {"app": s["app"], "peer": s["file"]}
    if "error" in r:
        sys.exit("the page failed: " + r["error"])

    def medians(name):
        return (statistics.median(r[name]["app"]),
                statistics.median(r[name]["peer"]))

    ok = True
    rows = (("small_xhr", "%d small files, sync XHR over app:// / fs" %
             args.files, 2.0),
            ("small_fetch", "%d small files, fetch over app:// / fs" %
             args.files, 2.0),
            ("big", "%d MB file, sync XHR over app:// / fs" % args.big_mb, 1.5),
            ("scripts", "%d <script src>, app:// / file:" % args.files, 1.2))
    for key, name, target in rows:
        app_ms, peer_ms = medians(key)
        print("%s: %.1f ms against %.1f ms" % (name, app_ms, peer_ms))
        ok &= summary(name, app_ms / peer_ms, target,
                      "app=%.1fms peer=%.1fms" % (app_ms, peer_ms))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
