#!/usr/bin/env python3
"""Reading files through the "app" scheme against Node's fs, in one page.

A page loads 1,000 small files with XMLHttpRequest over app:// and again
with fs.readFileSync (target: at most 3.0 times fs), then a 50 MB file both
ways (target: app:// at no less than a third of fs's speed).

  bench/network/app_scheme_bench.py [--qv build/out/qv] [--files 1000]
"""

import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import run_for_result, write_app

PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
var root = process.cwd(), count = %(count)d;
function viaApp(name) {
  var xhr = new XMLHttpRequest();
  xhr.open('GET', 'app://bench/' + name, false);
  xhr.send();
  if (xhr.status !== 200) throw new Error(name + ': ' + xhr.status);
  return xhr.responseText.length;
}
function viaFs(name) {
  return fs.readFileSync(path.join(root, name), 'utf8').length;
}
function time(fn) {
  var start = process.hrtime.bigint();
  fn();
  return Number(process.hrtime.bigint() - start) / 1e6;
}
var small = function(read) { return function() {
  for (var i = 0; i < count; ++i) read('files/' + i + '.txt');
}; };
var result = {
  small_app_ms: time(small(viaApp)),
  small_fs_ms: time(small(viaFs)),
  big_app_ms: time(function() { viaApp('big.txt'); }),
  big_fs_ms: time(function() { viaFs('big.txt'); }),
};
fs.writeFileSync(path.join(root, 'result.json'), JSON.stringify(result));
process.exit(0);
</script></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--big-mb", type=int, default=50)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "app")
        os.makedirs(os.path.join(app, "files"))
        for i in range(args.files):
            with open(os.path.join(app, "files", "%d.txt" % i), "w") as f:
                f.write("file %d " % i * 20)
        with open(os.path.join(app, "big.txt"), "w") as f:
            chunk = "0123456789abcdef" * 4096
            for _ in range(args.big_mb * 1024 * 1024 // len(chunk)):
                f.write(chunk)
        write_app(app, "app-scheme-bench", PAGE % {"count": args.files},
                  main="app://bench/index.html")
        r = run_for_result(args.qv, app, tmp, 600)

    print("%d small files: app:// %.1f ms, fs %.1f ms, ratio %.2f "
          "(target <= 3.0)" % (args.files, r["small_app_ms"], r["small_fs_ms"],
                               r["small_app_ms"] / r["small_fs_ms"]))
    mb = float(args.big_mb)
    app_speed = mb / (r["big_app_ms"] / 1000.0)
    fs_speed = mb / (r["big_fs_ms"] / 1000.0)
    print("%d MB file: app:// %.0f MB/s, fs %.0f MB/s, app/fs %.2f "
          "(target >= 0.33)" % (args.big_mb, app_speed, fs_speed,
                                app_speed / fs_speed))


if __name__ == "__main__":
    main()
