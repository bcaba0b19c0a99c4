"""A ".js" first argument that is a plain file runs qv as a Node program."""

import json
import os
import unittest
import zipfile

from qvtest import QvTestCase

ARGV_SCRIPT = """
const fs = require('fs');
process.stdout.write(JSON.stringify({
  argv: process.argv.slice(2),
  embedded: typeof process.__quorvel,
  version: process.version,
}) + '\\n');
process.exitCode = Number(process.env.EXIT_CODE || 0);
"""


class PlainNodeModeTest(QvTestCase):

    def test_script_gets_arguments_and_sets_exit_code(self):
        script = self.write("exit7.js", ARGV_SCRIPT)
        qv = self.private_qv()
        result = self.run_qv([script, "a b", "--enable-logging", "-x"],
                             qv=qv, env={"EXIT_CODE": "7"})
        self.assertEqual(result.code, 7, result)
        out = json.loads(result.stdout.strip().splitlines()[-1])
        # Switches after the script belong to the script, in their order.
        self.assertEqual(out["argv"], ["a b", "--enable-logging", "-x"])
        self.assertEqual(out["embedded"], "undefined")
        self.assertTrue(out["version"].startswith("v18."), out)
        # Node mode sets up no engine: no log file even with the switch.
        self.assertFalse(os.path.exists(self.path("bin", "debug.log")))

    def test_extension_is_compared_without_case(self):
        script = self.write("app.JS", "process.exit(3)")
        self.assertEqual(self.run_qv([script]).code, 3)

    def test_uncaught_error_is_nodes_exit_code(self):
        script = self.write("throws.js", "throw new Error('boom')")
        result = self.run_qv([script])
        self.assertEqual(result.code, 1, result)
        self.assertIn("boom", result.stderr)

    def test_process_title_rewrite_is_safe(self):
        # libuv writes the title across the argument strings' memory.
        script = self.write("title.js",
                            "process.title = 'x'.repeat(300);"
                            "console.log(process.argv.length)")
        result = self.run_qv([script, "1", "22", "333"])
        self.assertEqual(result.code, 0, result)
        self.assertEqual(result.stdout.strip(), "5")

    def test_not_plain_scripts_take_the_browser_path(self):
        package = json.dumps({"name": "p", "main": "index.html"})
        folder = self.make_app("folder.js", {"package.json": package})
        archive = self.make_zip("archive.js", {"package.json": package,
                                               "index.html": "<p>hi"})
        cases = [
            ("folder", folder, "file://" + folder + "/index.html"),
            ("zip", archive, "/index.html"),
            ("missing", self.path("missing.js"),
             "Failed%20to%20unzip%20the%20package%20file"),
        ]
        for label, argument, expected in cases:
            with self.subTest(label):
                qv = self.private_qv("bin-" + label)
                result = self.run_qv([argument, "--enable-logging", "--v=1"],
                                     qv=qv)
                self.assertEqual(result.code, 0, result)
                with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
                    log = f.read()
                self.assertIn("First window URL: ", log)
                self.assertIn(expected, log)

    def test_renderer_type_never_starts_node(self):
        script = self.write("child.js", "console.log('ran as node')")
        result = self.run_qv(["--type=bogus", script])
        self.assertNotIn("ran as node", result.stdout)
        self.assertNotEqual(result.code, 0)


if __name__ == "__main__":
    unittest.main()
