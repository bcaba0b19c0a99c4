#!/usr/bin/env python3
"""An app's cold start, its idle memory and a "new-instance" window, against
Debian's Node 18 (the Node qv embeds).

1. Cold start to the first page script: an app whose page's first script
   calls process.exit(0), against `node -e 0`; with the machine's
   NODE_EXTRA_CA_CERTS and without it (target: at most 1.2 times both).
2. Idle memory: the app (browser and one renderer) showing a page with a
   timer, against Node 18 running the same timer: proportional set size
   (PSS, /proc/<pid>/smaps_rollup) summed over every process of each side
   (target: at most 1.1 times).
3. A "new-instance" window: from Window.open() in the first page to the
   first script of the new window's page, which runs in a renderer of its
   own (target: at most 100 ms).

Every pair runs alternately after a warm-up; medians of --runs rounds. The
machine's own `node`, when it is another version, is a second column.

  bench/startup/page_start_bench.py [--runs N] [--qv build/out/qv]
                                    [--only start|idle|new-instance]
"""

import argparse
import json
import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from page_app import write_app
from paired import (describe_peers, idle_tree_pss, median, paired, peers,
                    summary, timed_run)

IDLE_JS = "setInterval(function() {}, 100);"
IDLE_PAGE = """<html><body><script>
%s
require('fs').writeFileSync(require('path').join(process.cwd(), 'ready'), '1');
</script></body></html>""" % IDLE_JS

OPENER_PAGE = """<html><body><script>
var gui = require('qv.gui');
require('fs').writeFileSync(require('path').join(process.cwd(), 'start'),
                            String(process.hrtime.bigint()));
gui.Window.open('second.html', {'new-instance': true, show: false});
</script></body></html>"""

SECOND_PAGE = """<html><body><script>
var fs = require('fs'), path = require('path');
var now = process.hrtime.bigint();
var start = BigInt(fs.readFileSync(path.join(process.cwd(), 'start'), 'utf8'));
fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                 JSON.stringify({new_instance_ms: Number(now - start) / 1e6}));
require('qv.gui').App.quit();
</script></body></html>"""


def app_env(home, ca):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
    env.pop("NODE_EXTRA_CA_CERTS", None)
    if ca:
        env["NODE_EXTRA_CA_CERTS"] = ca
    return env


def peer_env(peer, ca):
    env = dict(peer.env)
    env.pop("NODE_EXTRA_CA_CERTS", None)
    if ca:
        env["NODE_EXTRA_CA_CERTS"] = ca
    return env


def bench_start(args, found, tmp, ca):
    node = found[0]
    ok = True
    app = write_app(os.path.join(tmp, "start"), "page-start-bench",
                    "<script>process.exit(0)</script>")
    for label, ca_value in (("with NODE_EXTRA_CA_CERTS", ca),
                            ("without NODE_EXTRA_CA_CERTS", "")):
        sides = {"qv": lambda: timed_run([args.qv, app],
                                         app_env(tmp, ca_value))}
        for peer in found:
            sides[peer.label] = (lambda p=peer: timed_run(
                [p.path, "-e", "0"], peer_env(p, ca_value)))
        s = paired(sides, args.runs)
        print("cold start to the first page script %s (%s), %d rounds:" %
              (label, ca_value or "unset", args.runs))
        for name, values in s.items():
            print("  %-13s median %.1f ms" % (name, median(values) * 1000))
        ok &= summary("app cold start %s" % label,
                      median(s["qv"]) / median(s[node.label]), 1.2,
                      "qv=%.1fms node18=%.1fms" % (
                          median(s["qv"]) * 1000,
                          median(s[node.label]) * 1000))
    return ok


def bench_idle(args, found, tmp, ca):
    node = found[0]
    idle = write_app(os.path.join(tmp, "idle"), "page-idle-bench", IDLE_PAGE)
    ready = os.path.join(idle, "ready")

    def qv_idle():
        if os.path.exists(ready):
            os.unlink(ready)
        return idle_tree_pss([args.qv, idle], app_env(tmp, ca), 1.0,
                             ready=lambda: os.path.exists(ready))

    sides = {"qv": qv_idle}
    for peer in found:
        sides[peer.label] = (lambda p=peer: idle_tree_pss(
            [p.path, "-e", IDLE_JS], peer_env(p, ca), 1.0))
    runs = max(3, args.runs // 4)
    s = paired(sides, runs)
    print("idle memory, PSS summed over every process, %d rounds:" % runs)
    for name, values in s.items():
        print("  %-13s median %.1f MiB in %d processes" % (
            name, median(v[0] for v in values) / 1024, values[0][1]))
    qv_pss = median(v[0] for v in s["qv"])
    node_pss = median(v[0] for v in s[node.label])
    return summary("idle app PSS", qv_pss / node_pss, 1.1,
                   "qv=%.1fMiB node18=%.1fMiB" % (qv_pss / 1024,
                                                  node_pss / 1024))


def bench_new_instance(args, tmp, ca):
    opener = write_app(os.path.join(tmp, "opener"), "new-instance-bench",
                       OPENER_PAGE)
    with open(os.path.join(opener, "second.html"), "w") as f:
        f.write(SECOND_PAGE)
    result = os.path.join(opener, "result.json")

    def open_window():
        if os.path.exists(result):
            os.unlink(result)
        timed_run([args.qv, opener], app_env(tmp, ca), timeout=30)
        with open(result) as f:
            return json.load(f)["new_instance_ms"]

    runs = max(3, args.runs // 4)
    times = paired({"new-instance": open_window}, runs)["new-instance"]
    ms = median(times)
    print("new-instance window, %d rounds: median %.1f ms" % (runs, ms))
    return summary("new-instance window ms/100", ms / 100.0, 1.0,
                   "window=%.1fms" % ms)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--only", choices=("start", "idle", "new-instance"),
                        help="run one part only")
    args = parser.parse_args()
    wanted = lambda part: args.only in (None, part)
    found = peers(os.path.join(os.path.dirname(os.path.abspath(args.qv)), "lib"))
    describe_peers(found)
    ca = os.environ.get("NODE_EXTRA_CA_CERTS", "")
    ok = True

    with tempfile.TemporaryDirectory() as tmp:
        if wanted("start"):
            ok &= bench_start(args, found, tmp, ca)
        if wanted("idle"):
            ok &= bench_idle(args, found, tmp, ca)
        if wanted("new-instance"):
            ok &= bench_new_instance(args, tmp, ca)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
