"""The in-page DOM tables: every tests/dom/*_test.js runs in a page with
Node (a folder app) and in a page without Node (served over loopback HTTP),
each with tests/dom/harness.js. A failing case fails the test with its
file, page kind, name and message."""

import functools
import glob
import http.server
import json
import os
import subprocess
import unittest

from qvtest import QvTestCase

DOM_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dom")
HARNESS = os.path.join(DOM_DIR, "harness.js")
RUN_TIMEOUT = 90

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


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class DomTablesTest(QvTestCase):

    def page_files(self, test_name, test_source, node):
        # Pages, scripts and frames the tables load, under fixtures/.
        fixtures = {}
        for path in glob.glob(os.path.join(DOM_DIR, "fixtures", "*")):
            fixtures["fixtures/" + os.path.basename(path)] = read(path)
        return {
            **fixtures,
            "index.html": PAGE % {
                "node_state": "there" if node else "absent",
                "require_type": "function" if node else "undefined",
                "test_file": test_name},
            "harness.js": read(HARNESS),
            test_name: test_source,
        }

    def outcome(self, manifest):
        """Runs the app; the harness's outcome, or an error text."""
        app = self.make_app("app-%s" % manifest["name"],
                            {"package.json": json.dumps(manifest)})
        try:
            result = self.run_qv([app], driver=DONE_DRIVER,
                                 timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None, "the page did not finish within %d s" % RUN_TIMEOUT
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("dom-results:")]
        if not titles:
            return None, ("the page published no results (exit code %d); "
                          "its log:\n%s" % (result.code, result.stderr[-3000:]))
        return json.loads(titles[-1][len("dom-results:"):]), None

    def run_in_node_page(self, test_name, test_source):
        name = "dom-node-" + test_name.replace(".", "-")
        files = self.page_files(test_name, test_source, node=True)
        root = self.make_app(name + "-page", files)
        return self.outcome({"name": name,
                             "main": "file://" + os.path.join(root,
                                                              "index.html")})

    def run_in_web_page(self, test_name, test_source):
        name = "dom-web-" + test_name.replace(".", "-")
        site = self.make_app(name + "-site",
                             self.page_files(test_name, test_source,
                                             node=False))
        server = self.serve(functools.partial(QuietHandler, directory=site))
        return self.outcome({
            "name": name,
            "main": "http://127.0.0.1:%d/index.html" %
                    server.server_address[1]})

    def failures_of(self, test_name, test_source):
        """Every failure, as readable lines, in both kinds of page."""
        lines = []
        for kind, runner in (("node page", self.run_in_node_page),
                             ("web page", self.run_in_web_page)):
            outcome, error = runner(test_name, test_source)
            if error:
                lines.append("%s [%s]: %s" % (test_name, kind, error))
                continue
            if outcome["total"] < 2:
                lines.append("%s [%s]: no cases ran" % (test_name, kind))
            for failure in outcome["failures"]:
                lines.append("%s [%s] %s: %s" % (
                    test_name, kind, failure["name"], failure["message"]))
        return lines

    def test_harness_reports_each_failing_case(self):
        source = """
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
        lines = self.failures_of("selfcheck_test.js", source)
        for kind in ("node page", "web page"):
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
    for path in sorted(glob.glob(os.path.join(DOM_DIR, "*_test.js"))):
        test_name = os.path.basename(path)

        def run_table(self, path=path, test_name=test_name):
            lines = self.failures_of(test_name, read(path))
            if lines:
                self.fail("%d failing:\n%s" % (len(lines), "\n".join(lines)))

        setattr(DomTablesTest, "test_" + test_name[:-len(".js")], run_table)


add_table_tests()

if __name__ == "__main__":
    unittest.main()
