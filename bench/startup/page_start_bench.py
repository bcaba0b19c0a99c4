#!/usr/bin/env python3
"""Cold start of an app whose first page script calls process.exit(0),
against the machine's `node -e 0`: browser, renderer and Node boot together.

Prints the median wall time of each and the ratio (target <= 3.0), and the
median peak resident memory of the largest process of a run, which for qv
is the renderer (target <= 1.5 times node's).

  bench/startup/page_start_bench.py [--runs N] [--qv build/out/qv]
"""

import argparse
import os
import shutil
import sys
import tempfile

from process_timing import measure

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import write_app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--node", default=shutil.which("node") or "node")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "page-start-bench",
                        "<script>process.exit(0)</script>")
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp)
        commands = {"qv": [args.qv, app], "node": [args.node, "-e", "0"]}
        result = measure(commands, args.runs, env)

    (qv_time, qv_mem), (node_time, node_mem) = result["qv"], result["node"]
    print("runs: %d" % args.runs)
    print("qv app   median %.1f ms, peak %d KiB" % (qv_time * 1000, qv_mem))
    print("node -e 0 median %.1f ms, peak %d KiB" % (node_time * 1000, node_mem))
    print("time ratio %.3f (target <= 3.0)" % (qv_time / node_time))
    print("memory ratio %.3f (target <= 1.5)" % (qv_mem / node_mem))


if __name__ == "__main__":
    main()
