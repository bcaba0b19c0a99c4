"""What every whole-process benchmark shares: the peers qv is compared with,
paired runs that alternate the sides after a warm-up, the memory of a
process tree, and the summary line.

The peer of every ratio is Debian's Node 18 (the Node qv embeds, unpacked
by bench/node18.py). The machine's own `node`, when it is another version,
is measured too and reported as a second column, never as the peer.
"""

import os
import shutil
import statistics
import subprocess
import time

from node18 import node18, node18_env


class Peer:
    """A Node binary with the environment it runs in."""

    def __init__(self, label, path, env):
        self.label = label
        self.path = path
        self.env = env

    def version(self):
        return subprocess.run([self.path, "--version"], env=self.env,
                              capture_output=True, text=True).stdout.strip()


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QV_LIBNODE_DIR = os.path.join(ROOT, "build", "out", "lib")


def peers(libnode_dir=QV_LIBNODE_DIR):
    """[Node 18 peer, machine node (only when its version differs)]. The peer
    loads the libnode file qv loads (|libnode_dir|): a proportional set size
    depends on who else maps a file, and another copy of the library, mapped
    by other programs on the machine, would halve the peer's share of it."""
    if not os.path.exists(os.path.join(libnode_dir, "libnode.so.108")):
        libnode_dir = None
    first = Peer("node18", node18(), node18_env(libnode_dir))
    found = [first]
    machine = shutil.which("node")
    if machine:
        other = Peer("machine-node", machine, dict(os.environ))
        if other.version() != first.version():
            found.append(other)
    return found


def describe_peers(found):
    for peer in found:
        role = "peer" if peer is found[0] else "second column"
        print("%s: %s %s (%s)" % (peer.label, peer.path, peer.version(), role))
    print("node18 loads libnode from: %s" %
          found[0].env["LD_LIBRARY_PATH"].split(os.pathsep)[0])


def median(values):
    return statistics.median(values)


def paired(sides, runs, warmup=1):
    """Runs every callable of |sides| ({name: fn() -> sample}) |warmup| times,
    then |runs| rounds in which each side runs once, the order alternating
    from round to round. Returns {name: [samples]}."""
    names = list(sides)
    for _ in range(warmup):
        for name in names:
            sides[name]()
    samples = {name: [] for name in names}
    for i in range(runs):
        order = names if i % 2 == 0 else list(reversed(names))
        for name in order:
            samples[name].append(sides[name]())
    return samples


def children_of(pid):
    """Every descendant of |pid| (children of all its threads), recursively."""
    found = []
    stack = [pid]
    while stack:
        current = stack.pop()
        try:
            tasks = os.listdir("/proc/%d/task" % current)
        except OSError:
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/children" % (current, task)) as f:
                    kids = [int(k) for k in f.read().split()]
            except OSError:
                continue
            found.extend(kids)
            stack.extend(kids)
    return found


def pss_kib(pid):
    """Proportional set size of one process, 0 once it is gone."""
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def tree_pss_kib(pid):
    """PSS summed over |pid| and every process below it."""
    return sum(pss_kib(p) for p in [pid] + children_of(pid))


def cpu_seconds(pid):
    """User plus system CPU of every thread of |pid|, from schedstat (ns)."""
    total = 0
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return 0.0
    for task in tasks:
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def timed_run(argv, env=None, timeout=120, cwd=None):
    """Wall seconds of one run that must exit with 0."""
    start = time.perf_counter()
    proc = subprocess.run(argv, env=env, cwd=cwd, timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if proc.returncode != 0:
        raise SystemExit("%s failed (%d): %s" % (" ".join(argv),
                                                 proc.returncode,
                                                 proc.stderr[-2000:]))
    return elapsed


def idle_tree_pss(argv, env, settle, ready=None, timeout=30):
    """Starts |argv|, waits until |ready()| holds (or |settle| seconds when
    none is given) and then |settle| more seconds, and returns the PSS summed
    over its whole process tree and the number of processes; then ends it."""
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + timeout
        if ready:
            while not ready():
                if proc.poll() is not None or time.monotonic() > deadline:
                    raise SystemExit("%s did not get ready" % argv[0])
                time.sleep(0.02)
        time.sleep(settle)
        pids = [proc.pid] + children_of(proc.pid)
        return sum(pss_kib(p) for p in pids), len(pids)
    finally:
        proc.kill()
        proc.wait()


def summary(name, ratio, target, extra=""):
    """The line a reader checks: ratio= and target= and whether it holds."""
    verdict = "ok" if ratio <= target else "MISSED"
    print("SUMMARY %s: ratio=%.3f target=%.2f %s%s" %
          (name, ratio, target, verdict, (" " + extra) if extra else ""))
    return ratio <= target
