#!/usr/bin/env python3
"""Plain Node mode: `qv script.js` against Debian's Node 18 (the Node qv
embeds) running the same script.

Two pairs, each run alternately after a warm-up, medians of --runs rounds:
- start-up: an empty script, with the machine's NODE_EXTRA_CA_CERTS and
  without it (target: qv at most 1.05 times Node 18 for both);
- a CPU-bound script (target: at most 1.05 times).
The machine's own `node`, when it is another version, is a second column.
When the build has it, `bare_node_start` (the smallest embedder of the same
libnode) is reported too: qv against it is qv's own cost.

  bench/startup/startup_bench.py [--runs N] [--qv build/out/qv]
"""

import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from paired import describe_peers, median, paired, peers, summary, timed_run

CPU_SCRIPT = """
let h = 0;
for (let i = 0; i < 3e7; ++i) h = (h * 31 + i) | 0;
const a = [];
for (let i = 0; i < 3e5; ++i) a.push({k: 'key' + (i % 1000), v: i});
a.sort((x, y) => x.k < y.k ? -1 : x.k > y.k ? 1 : x.v - y.v);
if (h === 42) console.log(a.length);
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--bare", default=os.path.join(
        ROOT, "build", "out", "bench", "bare_node_start"))
    args = parser.parse_args()
    found = peers(os.path.join(os.path.dirname(os.path.abspath(args.qv)), "lib"))
    describe_peers(found)
    node = found[0]
    ca = os.environ.get("NODE_EXTRA_CA_CERTS", "")

    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        empty = os.path.join(tmp, "empty.js")
        open(empty, "w").close()
        cpu = os.path.join(tmp, "cpu.js")
        with open(cpu, "w") as f:
            f.write(CPU_SCRIPT)
        for label, extra in (("with NODE_EXTRA_CA_CERTS=%s" % (ca or "(unset)"),
                              {"NODE_EXTRA_CA_CERTS": ca}),
                             ("without NODE_EXTRA_CA_CERTS", None)):
            def env_of(base):
                env = dict(base)
                env.pop("NODE_EXTRA_CA_CERTS", None)
                if extra and extra["NODE_EXTRA_CA_CERTS"]:
                    env.update(extra)
                return env
            sides = {"qv": lambda: timed_run([args.qv, empty],
                                             env_of(os.environ))}
            for peer in found:
                sides[peer.label] = (lambda p=peer: timed_run(
                    [p.path, empty], env_of(p.env)))
            if os.path.exists(args.bare):
                sides["bare"] = lambda: timed_run([args.bare, empty],
                                                  env_of(os.environ))
            s = paired(sides, args.runs)
            print("start-up %s, %d rounds:" % (label, args.runs))
            for name, values in s.items():
                print("  %-13s median %.1f ms" % (name, median(values) * 1000))
            ratio = median(s["qv"]) / median(s[node.label])
            ok &= summary("plain-node start-up %s" % label.split("=")[0],
                          ratio, 1.05,
                          "qv=%.1fms node18=%.1fms" % (median(s["qv"]) * 1000,
                                                       median(s[node.label]) * 1000))
        runs = max(5, args.runs // 5)
        sides = {"qv": lambda: timed_run([args.qv, cpu]),
                 node.label: lambda: timed_run([node.path, cpu], node.env)}
        s = paired(sides, runs)
        ratio = median(s["qv"]) / median(s[node.label])
        ok &= summary("plain-node CPU-bound script", ratio, 1.05,
                      "qv=%.0fms node18=%.0fms" % (median(s["qv"]) * 1000,
                                                   median(s[node.label]) * 1000))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
