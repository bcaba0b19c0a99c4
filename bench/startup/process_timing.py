"""Whole-process timing shared by the start-up benchmarks: each command runs
alternately with the others, and the medians of its wall time and peak
resident memory are kept."""

import os
import statistics
import subprocess
import sys
import time


def run_once(argv, env=None):
    """Wall seconds and peak resident KiB of one run (the peak covers the
    children the process waited for)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(argv))
    return elapsed, usage.ru_maxrss


def measure(commands, runs, env=None):
    """{name: (median seconds, median KiB)} for {name: argv}, after one
    warm-up run of each to fill the page cache."""
    samples = {name: [] for name in commands}
    for argv in commands.values():
        run_once(argv, env)
    for _ in range(runs):
        for name, argv in commands.items():
            samples[name].append(run_once(argv, env))
    return {name: (statistics.median(s[0] for s in runs_of),
                   statistics.median(s[1] for s in runs_of))
            for name, runs_of in samples.items()}
