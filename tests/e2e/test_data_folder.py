"""The application's data folder: computed from the manifest's name, or
given by "data-path"."""

import json
import os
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

    def test_default_name(self):
        self.run_app({"name": 7})
        self.assertTrue(os.path.isdir(
            os.path.join(self.env["XDG_CONFIG_HOME"], "quorvel")))


if __name__ == "__main__":
    unittest.main()
