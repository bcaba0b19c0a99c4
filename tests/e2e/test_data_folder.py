"""The application's data folder: computed from the manifest's name, or
given by "data-path"."""

import json
import os
import shutil
import stat
import unittest

from qvtest import QvTestCase


class DataFolderTest(QvTestCase):

    def run_app(self, manifest, *args):
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        result = self.run_qv([app] + list(args))
        self.assertEqual(result.code, 0, result)

    def test_computed_folder_is_created_private(self):
        self.run_app({"name": "demo", "main": "i.html"})
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "demo")
        self.assertTrue(os.path.isdir(folder))
        self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700)

    def test_data_path_is_used_as_given_and_not_created(self):
        target = self.path("not", "there")
        self.run_app({"name": "demo"}, "--data-path=" + target)
        self.assertFalse(os.path.exists(self.path("not")))
        self.assertFalse(os.path.exists(
            os.path.join(self.env["XDG_CONFIG_HOME"], "demo")))

    def test_name_cannot_leave_the_config_folder(self):
        self.run_app({"name": "../../escaped"})
        config = self.env["XDG_CONFIG_HOME"]
        self.assertEqual(os.listdir(config), [".._.._escaped"])
        self.assertFalse(os.path.exists(self.path("escaped")))

    def test_long_names_map_to_a_folder_that_fits(self):
        config = self.env["XDG_CONFIG_HOME"]
        for name in ("n" * 300, "\u00e9" * 150, "n" * 128):
            with self.subTest(len(name)):
                for entry in os.listdir(config):
                    shutil.rmtree(os.path.join(config, entry))
                # The same folder every run.
                self.run_app({"name": name, "main": "i.html"})
                self.run_app({"name": name, "main": "i.html"})
                folders = os.listdir(config)
                self.assertEqual(len(folders), 1, folders)
                folder = folders[0]
                self.assertLessEqual(len(folder.encode()), 128)
                if len(name.encode()) <= 128:
                    self.assertEqual(folder, name)
                else:
                    self.assertTrue(name.startswith(folder.rsplit("-", 1)[0]))
        # Names that differ only past the prefix get different folders.
        self.run_app({"name": "n" * 299 + "m", "main": "i.html"})
        self.assertEqual(len(os.listdir(config)), 2)

    def test_folder_that_cannot_be_made_ends_the_run(self):
        # The base folder is a file: nothing can be made below it.
        blocked = self.write("blocked", "a file")
        app = self.make_app("app", {"package.json": json.dumps(
            {"name": "demo", "main": "i.html"})})
        result = self.run_qv([app], env={"XDG_CONFIG_HOME": blocked})
        self.assertEqual(result.code, 11, result)
        self.assertIn("Cannot create the data folder " +
                      os.path.join(blocked, "demo"), result.stderr)
        self.assertEqual(self.events("window.create"), [])

    def test_default_name(self):
        self.run_app({"name": 7})
        self.assertTrue(os.path.isdir(
            os.path.join(self.env["XDG_CONFIG_HOME"], "quorvel")))


if __name__ == "__main__":
    unittest.main()
