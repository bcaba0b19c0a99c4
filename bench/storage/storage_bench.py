#!/usr/bin/env python3
"""localStorage in a qv page against SQLite itself, in one run.

The page stores 10,000 items with localStorage.setItem ("key<i>" ->
"value<i>" and 32 bytes of padding) and then reads each back with getItem;
every setItem is committed to the browser's database before it returns.
The peer (sqlite_storage_peer, built beside qv) inserts and then selects
the same 10,000 rows with prepared statements in one transaction. Each
side runs --rounds rounds on fresh storage; the medians are compared.
Target: qv at most 5.0 times SQLite's time.

  bench/storage/storage_bench.py [--qv build/out/qv] [--rounds 5]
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
from page_app import run_for_result, write_app

COUNT = 10000
TARGET = 5.0

PAGE = r"""<html><body><script>
var count = %(count)d, rounds = %(rounds)d, padding = 'v'.repeat(32);
var times = [];
for (var r = 0; r < rounds; ++r) {
  localStorage.clear();
  var start = performance.now();
  for (var i = 0; i < count; ++i)
    localStorage.setItem('key' + i, 'value' + i + padding);
  var bytes = 0;
  for (var j = 0; j < count; ++j)
    bytes += localStorage.getItem('key' + j).length;
  times.push(performance.now() - start);
  if (localStorage.length !== count || bytes === 0)
    throw new Error('storage lost items');
}
localStorage.clear();
require('fs').writeFileSync(require('path').join(process.cwd(),
    'result.json'), JSON.stringify({rounds_ms: times}));
process.exit(0);
</script></body></html>"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out",
                                                     "qv"))
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    peer = os.path.join(os.path.dirname(args.qv), "bench",
                        "sqlite_storage_peer")
    if not os.path.exists(peer):
        sys.exit("build sqlite_storage_peer first (ninja -C build "
                 "sqlite_storage_peer)")
    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "storage-bench",
                        PAGE % {"count": COUNT, "rounds": args.rounds})
        qv_ms = statistics.median(
            run_for_result(args.qv, app, os.path.join(tmp, "home"),
                           timeout=600)["rounds_ms"])
        out = subprocess.run([peer, tmp, str(COUNT), str(args.rounds)],
                             check=True, stdout=subprocess.PIPE).stdout
        sqlite_ms = statistics.median(json.loads(out)["rounds_ms"])
    ratio = qv_ms / sqlite_ms
    print("localStorage %d setItem+getItem: qv %.1f ms, SQLite %.1f ms" %
          (COUNT, qv_ms, sqlite_ms))
    print("ratio=%.2f target=%.1f %s" %
          (ratio, TARGET, "ok" if ratio <= TARGET else "MISSED"))
    return 0 if ratio <= TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
