#!/usr/bin/env python3
"""Start-up of qv in plain Node mode against the machine's node.

Runs `qv empty.js` and `node empty.js` alternately, N times each, and prints
the median wall time, the median peak resident memory and the ratios.
Targets: time ratio <= 1.10, memory ratio <= 1.2.

When the build has it, `bare_node_start` (the smallest embedder of the same
Node library qv links) runs too: qv against it is qv's own cost, while the
bare embedder against node is the difference between the two Node builds.

  bench/startup/startup_bench.py [--runs N] [--qv build/out/qv] [--node node]
"""

import argparse
import os
import shutil
import tempfile

from process_timing import measure

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--node", default=shutil.which("node") or "node")
    parser.add_argument("--bare", default=os.path.join(
        ROOT, "build", "out", "bench", "bare_node_start"))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "empty.js")
        open(script, "w").close()
        commands = {"qv": [args.qv, script], "node": [args.node, script]}
        if os.path.exists(args.bare):
            commands["bare"] = [args.bare, script]
        result = measure(commands, args.runs)

    (qv_time, qv_mem), (node_time, node_mem) = result["qv"], result["node"]
    print("runs: %d" % args.runs)
    print("qv   median %.1f ms, peak %d KiB" % (qv_time * 1000, qv_mem))
    print("node median %.1f ms, peak %d KiB" % (node_time * 1000, node_mem))
    print("time ratio %.3f (target <= 1.10)" % (qv_time / node_time))
    print("memory ratio %.3f (target <= 1.20)" % (qv_mem / node_mem))
    if "bare" in result:
        bare_time, bare_mem = result["bare"]
        print("bare libnode median %.1f ms, peak %d KiB" % (bare_time * 1000,
                                                          bare_mem))
        print("qv / bare libnode: time %.3f, memory %.3f" % (
            qv_time / bare_time, qv_mem / bare_mem))


if __name__ == "__main__":
    main()
