"""The App object of qv.gui in a running app: the command line, the data
path and the manifest, one App object for every page of a renderer, the hot
key argument check, and App.quit() running each page's exit handlers once.
Pages report through Node's fs."""

import json
import os
import unittest

from qvtest import QvTestCase, qv_gui_available

# Reports what the App object gives, then quits through it.
REPORT_PAGE = """<html><body><script>
var fs = require('fs');
var gui = require('qv.gui');
function hotKeyError(value) {
  try {
    gui.App.registerGlobalHotKey(value);
    return 'no error';
  } catch (e) {
    return e.name + ': ' + e.message;
  }
}
fs.writeFileSync(%(result)s, JSON.stringify({
  argv: gui.App.argv,
  fullArgv: gui.App.fullArgv,
  dataPath: gui.App.dataPath,
  manifest: gui.App.manifest,
  sameGui: require('qv.gui') === gui,
  hotKeyErrors: [hotKeyError({}), hotKeyError(undefined)],
}));
gui.App.quit();
</script></body></html>
"""

# The first page keeps its App object in Node's global, adds an exit
# handler and goes on to the second page.
FIRST_PAGE = """<html><body><script>
var fs = require('fs');
var gui = require('qv.gui');
global.firstPage = { app: gui.App, argv: gui.App.argv };
process.on('exit', function() { fs.appendFileSync(%(exits)s, 'first;'); });
location.href = 'second.html';
</script></body></html>
"""

SECOND_PAGE = """<html><body><script>
var fs = require('fs');
var gui = require('qv.gui');
fs.writeFileSync(%(result)s, JSON.stringify({
  sameApp: global.firstPage !== undefined && gui.App === global.firstPage.app,
  sameArgv: global.firstPage !== undefined &&
      gui.App.argv === global.firstPage.argv,
}));
process.on('exit', function() { fs.appendFileSync(%(exits)s, 'second;'); });
gui.App.quit();
</script></body></html>
"""


@unittest.skipUnless(qv_gui_available(), "qv.gui is not in this build")
class AppApiTest(QvTestCase):

    def make(self, manifest, pages):
        result = self.path("result.json")
        exits = self.path("exits.txt")
        names = {"result": json.dumps(result), "exits": json.dumps(exits)}
        files = {name: text % names for name, text in pages.items()}
        files["package.json"] = json.dumps(manifest)
        return self.make_app("app", files), result, exits

    def read(self, path):
        self.assertTrue(os.path.exists(path), "the page wrote no " + path)
        with open(path) as f:
            return f.read()

    def test_command_line_data_path_and_manifest(self):
        manifest = {"name": "app-api", "main": "index.html",
                    "extra": {"list": [1, "two"], "flag": True}}
        root, result_path, _ = self.make(manifest,
                                         {"index.html": REPORT_PAGE})
        # No driver: the page's App.quit() alone must end the run.
        result = self.run_qv([root, "--foo", "--no-toolbar", "--no-toolbar=1",
                              "--toolbar", root], driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        seen = json.loads(self.read(result_path))
        # Switches come first (the user's, then those the browser appends
        # to its own command line); the package path given first is left
        # out once, a repeated one stays.
        user = ["--foo", "--no-toolbar", "--no-toolbar=1", "--toolbar"]
        full = seen["fullArgv"]
        self.assertEqual(full[:4], user)
        self.assertEqual(full[-1], root)
        self.assertEqual(full.count(root), 1)
        appended = full[4:-1]
        self.assertIn("--no-sandbox", appended)
        self.assertTrue(all(a.startswith("--") for a in appended), full)
        # The switches the runtime appended itself are not the user's.
        self.assertEqual(seen["argv"], ["--foo", "--no-toolbar=1",
                                        "--toolbar", root])
        self.assertEqual(seen["dataPath"],
                         os.path.join(self.env["XDG_CONFIG_HOME"], "app-api"))
        self.assertEqual(seen["manifest"], manifest)
        self.assertTrue(seen["sameGui"])
        self.assertEqual(seen["hotKeyErrors"], [
            "TypeError: Invaild parameter, need Shortcut object."] * 2)

    def test_argv_keeps_a_runtime_switch_the_user_typed(self):
        manifest = {"name": "app-api-argv", "main": "index.html"}
        root, result_path, _ = self.make(manifest,
                                         {"index.html": REPORT_PAGE})
        for args, expected in [(["--foo", "bar"], ["--foo", "bar"]),
                               (["--no-sandbox", "x"], ["--no-sandbox", "x"])]:
            result = self.run_qv([root] + args, driver=None, timeout=30)
            self.assertEqual(result.code, 0, result)
            seen = json.loads(self.read(result_path))
            self.assertEqual(seen["argv"], expected)
            self.assertIn("--process-per-tab", seen["fullArgv"])

    def test_pages_share_the_app_and_quit_runs_each_exit_handler_once(self):
        root, result_path, exits_path = self.make(
            {"name": "app-api-pages", "main": "index.html"},
            {"index.html": FIRST_PAGE, "second.html": SECOND_PAGE})
        result = self.run_qv([root], driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        seen = json.loads(self.read(result_path))
        self.assertEqual(seen, {"sameApp": True, "sameArgv": True})
        self.assertEqual(self.read(exits_path), "first;second;")


if __name__ == "__main__":
    unittest.main()
