"""The in-page DOM tables: every tests/dom/*_test.js runs in a page with
Node (a folder app) and in a page without Node (served over loopback HTTP),
each with tests/dom/harness.js. A failing case fails the test with its
file, page kind, name and message. The pages of every table run at once
(each qv with its own home and data folder) before the tests report."""

import concurrent.futures
import functools
import glob
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import unittest

import qvtest
from qvtest import QvTestCase

DOM_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dom")
HARNESS = os.path.join(DOM_DIR, "harness.js")
RUN_TIMEOUT = 90
PARALLEL_RUNS = 6

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>dom</title>
<script src="harness.js"></script></head>
<body>
<script>
test('(page) Node is %(node_state)s', () => {
  assertEqual(typeof require, '%(require_type)s');
});
</script>
<script src="%(test_file)s"></script>
<script>runDomTests();</script>
</body></html>
"""

# Closes the window once the harness has published its results.
DONE_DRIVER = [{"on": {"event": "window.title", "title": "dom-done"},
                "do": {"action": "close_window", "window": "$match"}}]

KINDS = (("node page", True), ("web page", False))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write_tree(root, files):
    for relative, content in files.items():
        full = os.path.join(root, relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(content)


class PageRun:
    """One qv run of one table in one kind of page, in a folder of its own
    (home, data folder, journal), so that runs can go side by side."""

    def __init__(self, root, test_name, test_source, node):
        self.root = root
        self.test_name = test_name
        self.node = node
        # Pages, scripts and frames the tables load, under fixtures/.
        files = {
            "fixtures/" + os.path.basename(path): read(path)
            for path in glob.glob(os.path.join(DOM_DIR, "fixtures", "*"))
        }
        files.update({
            "index.html": PAGE % {
                "node_state": "there" if node else "absent",
                "require_type": "function" if node else "undefined",
                "test_file": test_name},
            "harness.js": read(HARNESS),
            test_name: test_source,
        })
        self.site = os.path.join(root, "site")
        write_tree(self.site, files)

    def run(self):
        """The harness's outcome and None, or None and an error text."""
        server = None
        name = "dom-%s-%s" % ("node" if self.node else "web",
                              self.test_name.replace(".", "-"))
        if self.node:
            main = "file://" + os.path.join(self.site, "index.html")
        else:
            server = http.server.ThreadingHTTPServer(
                ("127.0.0.1", 0),
                functools.partial(QuietHandler, directory=self.site))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            main = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        try:
            return self._run_app({"name": name, "main": main})
        finally:
            if server:
                server.shutdown()
                server.server_close()

    def _run_app(self, manifest):
        app = os.path.join(self.root, "app")
        write_tree(app, {"package.json": json.dumps(manifest)})
        home = os.path.join(self.root, "home")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "TMPDIR": os.path.join(self.root, "tmp"),
            "LANG": "C.UTF-8",
            "QV_JOURNAL": os.path.join(self.root, "journal.jsonl"),
            "QV_DRIVER": os.path.join(self.root, "driver.json"),
        }
        os.makedirs(os.path.join(home, ".config"))
        os.makedirs(env["TMPDIR"])
        with open(env["QV_DRIVER"], "w") as f:
            json.dump(DONE_DRIVER, f)
        try:
            proc = subprocess.run([qvtest.QV_BIN, app], cwd=self.root, env=env,
                                  stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL,
                                  timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None, "the page did not finish within %d s" % RUN_TIMEOUT
        stderr = proc.stderr.decode("utf-8", "replace")
        if qvtest.INTERNAL_SCRIPT_FAILURE in stderr:
            return None, "an internal engine script failed:\n" + stderr[-3000:]
        titles = []
        if os.path.exists(env["QV_JOURNAL"]):
            with open(env["QV_JOURNAL"]) as f:
                for line in f:
                    event = json.loads(line) if line.strip() else {}
                    title = event.get("title", "")
                    if (event.get("event") == "window.title" and
                            title.startswith("dom-results:")):
                        titles.append(title)
        if not titles:
            return None, ("the page published no results (exit code %d); "
                          "its log:\n%s" % (proc.returncode, stderr[-3000:]))
        return json.loads(titles[-1][len("dom-results:"):]), None


def failure_lines(test_name, outcomes):
    """Every failure of a table, as readable lines."""
    lines = []
    for kind, _ in KINDS:
        outcome, error = outcomes[kind]
        if error:
            lines.append("%s [%s]: %s" % (test_name, kind, error))
            continue
        if outcome["total"] < 2:
            lines.append("%s [%s]: no cases ran" % (test_name, kind))
        for failure in outcome["failures"]:
            lines.append("%s [%s] %s: %s" % (
                test_name, kind, failure["name"], failure["message"]))
    return lines


def run_tables(tables, scratch):
    """{test name: {kind: (outcome, error)}} for {test name: source}."""
    runs = {}
    for test_name, source in tables.items():
        for kind, node in KINDS:
            root = os.path.join(scratch, "%s-%s" % (
                test_name, "node" if node else "web"))
            runs[(test_name, kind)] = PageRun(root, test_name, source, node)
    with concurrent.futures.ThreadPoolExecutor(PARALLEL_RUNS) as pool:
        futures = {key: pool.submit(run.run) for key, run in runs.items()}
    results = {}
    for (test_name, kind), future in futures.items():
        results.setdefault(test_name, {})[kind] = future.result()
    return results


SELFCHECK = """
test('passes', () => assertEqual(1 + 1, 2));
test('unequal', () => assertEqual('a', 'b', 'letters'));
test('deep', () => assertDeepEqual({a: [1, 2]}, {a: [1, 3]}));
test('no throw', () => assertThrows(() => {}, 'TypeError'));
test('wrong throw', () => assertThrows(() => { null.x; }, 'SyntaxError'));
test('async rejects', async () => {
  await new Promise((resolve) => setTimeout(resolve, 10));
  throw new RangeError('late');
});
test('async passes', async () => { await null; assert(true); });
"""


def table_files():
    return {os.path.basename(path): read(path)
            for path in sorted(glob.glob(os.path.join(DOM_DIR, "*_test.js")))}


class DomTablesTest(QvTestCase):

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="qv-dom-")
        tables = table_files()
        tables["selfcheck_test.js"] = SELFCHECK
        cls.outcomes = run_tables(tables, cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_harness_reports_each_failing_case(self):
        lines = failure_lines("selfcheck_test.js",
                              self.outcomes["selfcheck_test.js"])
        for kind, _ in KINDS:
            prefix = "selfcheck_test.js [%s] " % kind
            mine = [line[len(prefix):] for line in lines
                    if line.startswith(prefix)]
            self.assertEqual(len(mine), 5, lines)
            self.assertEqual(mine[0], 'unequal: letters: expected "b", '
                                      'got "a"')
            self.assertEqual(mine[1], 'deep: expected {"a":[1,3]}, '
                                      'got {"a":[1,2]}')
            self.assertEqual(mine[2], "no throw: expected TypeError to be "
                                      "thrown, nothing was")
            self.assertTrue(mine[3].startswith(
                "wrong throw: expected SyntaxError to be thrown, got "
                "TypeError: "), mine[3])
            self.assertTrue(mine[4].startswith("async rejects: RangeError: "
                                               "late"), mine[4])


def add_table_tests():
    for test_name in table_files():
        def run_table(self, test_name=test_name):
            lines = failure_lines(test_name, self.outcomes[test_name])
            if lines:
                self.fail("%d failing:\n%s" % (len(lines), "\n".join(lines)))

        setattr(DomTablesTest, "test_" + test_name[:-len(".js")], run_table)


add_table_tests()

if __name__ == "__main__":
    unittest.main()
