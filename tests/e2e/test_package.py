"""Finding, extracting and checking the application package, seen through
the start URL that the browser process logs."""

import html
import json
import os
import re
import shutil
import stat
import subprocess
import unittest
import urllib.parse
import zipfile

from qvtest import QV_OUT_DIR, QvTestCase

ERROR_PREFIX = "data:text/html;charset=utf-8,"
NO_MANIFEST = ("There is no 'package.json' in the package, please make sure "
               "the 'package.json' is in the root of the package.")


class PackageTest(QvTestCase):

    def start_url(self, args, qv=None, cwd=None):
        """Runs qv with logging and answers the first window's URL."""
        qv = qv or self.private_qv("bin-%d" % len(os.listdir(self.tmp)))
        result = self.run_qv(list(args) + ["--enable-logging", "--v=1"],
                             qv=qv, cwd=cwd)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            log = f.read()
        match = re.search(r"First window URL: (\S+)", log)
        self.assertIsNotNone(match, log)
        return match.group(1)

    def error_page(self, url):
        self.assertTrue(url.startswith(ERROR_PREFIX), url)
        return urllib.parse.unquote(url[len(ERROR_PREFIX):])

    def assertErrorPage(self, url, title, message):
        page = html.unescape(self.error_page(url))
        self.assertIn("<title>Cannot run package</title>", page)
        self.assertIn(title, page)
        self.assertIn(message, page)

    def test_folder_package_opens_main(self):
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "a", "main": "index.html"}),
            "index.html": "<p>hi</p>"})
        self.assertEqual(self.start_url([app]),
                         "file://" + app + "/index.html")

    def test_relative_argument_is_taken_against_current_folder(self):
        app = self.make_app("rel/app", {
            "package.json": json.dumps({"name": "a", "main": "x/i.html"})})
        url = self.start_url(["app"], cwd=self.path("rel"))
        self.assertEqual(url, "file://" + app + "/x/i.html")

    def test_main_that_is_a_url_stays(self):
        app = self.make_app("app", {"package.json": json.dumps(
            {"name": "a", "main": "app://host/index.html"})})
        self.assertEqual(self.start_url([app]), "app://host/index.html")

    def test_no_main_opens_blank(self):
        app = self.make_app("app", {"package.json": '{"name": "a"}'})
        self.assertEqual(self.start_url([app]), "qv:blank")

    def test_manifest_errors(self):
        cases = [
            ("missing manifest", {"index.html": "x"}, "Invalid package",
             NO_MANIFEST),
            ("array", {"package.json": "[1, 2]"}, "Invalid package.json",
             "package.json's content should be a object type."),
            ("no name", {"package.json": "{}"}, "Invalid package.json",
             "Field 'name' is required."),
            ("not json", {"package.json": '{"name": "a",\n  oops}'},
             "Unable to parse package.json", "Line: 2, column: 3"),
            ("trailing comma", {"package.json": '{"name": "a",}'},
             "Unable to parse package.json", "Line: 1"),
            ("empty file", {"package.json": ""},
             "Unable to parse package.json", ""),
        ]
        for label, files, title, message in cases:
            with self.subTest(label):
                app = self.make_app("app-" + label.replace(" ", "-"), files)
                self.assertErrorPage(self.start_url([app]), title, message)

    def test_name_of_any_type_is_accepted(self):
        app = self.make_app("app", {"package.json": json.dumps(
            {"name": 5, "main": "i.html"})})
        self.assertEqual(self.start_url([app]), "file://" + app + "/i.html")

    def test_zip_package_is_extracted_into_temporary_folder(self):
        archive = self.make_zip("app.zip", {
            "package.json": json.dumps({"name": "z", "main": "sub/i.html"}),
            "sub/i.html": "<p>zipped</p>"})
        url = self.start_url([archive])
        self.assertTrue(url.startswith("file://"), url)
        root = url[len("file://"):-len("/sub/i.html")]
        self.assertTrue(os.path.basename(root).startswith("qv"), root)
        self.assertTrue(root.startswith(self.env["TMPDIR"]), root)
        # The extraction folder goes with the browser process.
        self.assertFalse(os.path.exists(root))

    def test_not_a_zip_and_missing_argument(self):
        text = self.write("notes.txt", "just text")
        self.assertErrorPage(self.start_url([text]), "Cannot extract package",
                             "Failed to unzip the package file: " + text)
        missing = self.path("nowhere", "app")
        self.assertErrorPage(self.start_url([missing]),
                             "Cannot extract package",
                             "Failed to unzip the package file: " + missing)

    def test_hostile_archives_are_refused(self):
        manifest = json.dumps({"name": "h", "main": "i.html"})
        victim = self.path("victim.txt")
        cases = {
            "dotdot": "../victim.txt",
            "nested dotdot": "a/../../victim.txt",
            "absolute": victim,
        }
        for label, entry in cases.items():
            with self.subTest(label):
                archive = self.make_zip(label.replace(" ", "-") + ".zip", {
                    "package.json": manifest, entry: "owned"})
                self.assertErrorPage(self.start_url([archive]),
                                     "Cannot extract package",
                                     "Failed to unzip the package file: ")
                self.assertFalse(os.path.exists(victim))
                for parent in (self.tmp, self.env["TMPDIR"]):
                    self.assertNotIn("victim.txt", os.listdir(parent))

    def test_symlink_entry_is_refused(self):
        archive = self.path("link.zip")
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("package.json", '{"name": "l", "main": "i.html"}')
            info = zipfile.ZipInfo("evil")
            info.external_attr = (stat.S_IFLNK | 0o777) << 16
            z.writestr(info, "/etc")
        self.assertErrorPage(self.start_url([archive]),
                             "Cannot extract package",
                             "Failed to unzip the package file: ")

    def test_corrupt_and_truncated_archives(self):
        good = self.make_zip("good.zip", {
            "package.json": '{"name": "c", "main": "i.html"}',
            "i.html": "x" * 5000})
        with open(good, "rb") as f:
            data = f.read()
        corrupt = bytearray(data)
        corrupt[60] ^= 0xFF  # inside the first entry's compressed bytes
        variants = {"corrupt": bytes(corrupt), "truncated": data[: len(data) // 2]}
        for label, content in variants.items():
            with self.subTest(label):
                path = self.write(label + ".zip", content, mode="wb")
                url = self.start_url([path])
                self.assertTrue(url.startswith(ERROR_PREFIX), url)

    def test_error_texts_are_html_escaped(self):
        app = self.make_app("a<b>&c", {"index.html": "x"})
        page = self.error_page(self.start_url([self.path("a<b>&c", "zz")]))
        self.assertNotIn("<b>", page)
        self.assertIn("a&lt;b&gt;&amp;c", page)

    def test_candidates_beside_the_executable_win(self):
        argument = self.make_app("arg", {"package.json": json.dumps(
            {"name": "arg", "main": "arg.html"})})
        cases = ["package.json", "package.qv folder", "package.qv zip"]
        for label in cases:
            with self.subTest(label):
                qv = self.private_qv("bin-" + label.replace(" ", "-"))
                folder = os.path.dirname(qv)
                manifest = json.dumps({"name": "b", "main": "beside.html"})
                if label == "package.json":
                    root = folder
                    self.write(os.path.join(folder, "package.json"), manifest)
                elif label == "package.qv folder":
                    root = os.path.join(folder, "package.qv")
                    self.make_app(root, {"package.json": manifest})
                else:
                    with zipfile.ZipFile(os.path.join(folder, "package.qv"),
                                         "w") as z:
                        z.writestr("package.json", manifest)
                    root = None
                url = self.start_url([argument], qv=qv)
                self.assertTrue(url.endswith("/beside.html"), url)
                if root:
                    self.assertEqual(url, "file://" + root + "/beside.html")

    def test_archive_appended_to_executable(self):
        qv = self.private_qv("bin-appended")
        archive = self.make_zip("app.zip", {
            "package.json": json.dumps({"name": "s", "main": "self.html"})})
        with open(qv, "ab") as out, open(archive, "rb") as z:
            out.write(z.read())
        url = self.start_url([], qv=qv)
        self.assertTrue(url.endswith("/self.html"), url)
        self.assertIn("/qv", url)

    def test_packaged_app_runs_from_a_copy_elsewhere(self):
        app = self.make_app("shipped", {
            "package.json": json.dumps({"name": "shipped app",
                                        "main": "index.html"}),
            "index.html": "<script>require('fs').writeFileSync("
                          "require('os').homedir() + '/ran.txt', "
                          "require('path').basename(process.execPath));"
                          "require('qv.gui').App.quit();</script>"})
        build = os.path.dirname(os.path.abspath(QV_OUT_DIR))
        script = os.path.join(os.path.dirname(__file__), "..", "..",
                              "scripts", "package-app")
        made = self.path("made")
        subprocess.run([script, app, made], check=True, timeout=300,
                       env=dict(os.environ, QV_BUILD_DIR=build),
                       stdout=subprocess.DEVNULL)
        # Nothing of the build folder is reachable from the copy.
        moved = self.path("elsewhere", "shipped")
        shutil.copytree(made, moved, symlinks=True)
        shutil.rmtree(made)
        self.assertEqual(sorted(os.listdir(moved)),
                         ["lib", "qv.pak", "shipped_app"])
        # The libraries, also libnode's own dependencies, load from lib/.
        ldd = subprocess.run(["ldd", os.path.join(moved, "shipped_app")],
                             check=True, stdout=subprocess.PIPE, text=True)
        for name in ["libnode.so.108", "libgumbo.so.1", "libicuuc.so.72"]:
            line = next(l for l in ldd.stdout.splitlines() if name in l)
            self.assertIn(os.path.join(moved, "lib", name), line)
        result = self.run_qv([], qv=os.path.join(moved, "shipped_app"),
                             driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(self.home, "ran.txt")) as f:
            self.assertEqual(f.read(), "shipped_app")

    def test_url_switch(self):
        app = self.make_app("app", {"package.json": '{"name": "a"}'})
        self.assertEqual(self.start_url([app, "--url=example.com/x"]),
                         "http://example.com/x")
        # The switch wins over an error page too.
        self.assertEqual(self.start_url([self.path("missing"),
                                         "--url=https://a.test/"]),
                         "https://a.test/")

    def test_without_package_default_manifest(self):
        self.assertEqual(self.start_url([]), "qv:blank")

    def test_only_first_error_is_shown(self):
        # The argument fails to unzip; the default manifest takes over and
        # the first error stays on the page.
        missing = self.path("gone.zip")
        page = self.error_page(self.start_url([missing]))
        self.assertEqual(page.count("Cannot extract package"), 1)


class LoggingTest(QvTestCase):

    def test_log_only_with_switch_and_replaced_each_start(self):
        qv = self.private_qv()
        log = os.path.join(os.path.dirname(qv), "debug.log")
        with open(log, "w") as f:
            f.write("OLD\n")
        before = os.stat(log)
        self.assertEqual(self.run_qv([], qv=qv).code, 0)
        after = os.stat(log)
        with open(log) as f:
            self.assertEqual(f.read(), "OLD\n")
        self.assertEqual(before.st_mtime_ns, after.st_mtime_ns)

        result = self.run_qv(["--enable-logging", "--v=1"], qv=qv)
        self.assertEqual(result.code, 0, result)
        with open(log) as f:
            text = f.read()
        self.assertNotIn("OLD", text)
        line = next(l for l in text.splitlines() if "First window URL" in l)
        # Process id and time stamp, no thread id.
        self.assertRegex(line, r"^\[\d+:\d{4}/\d{6}\.\d{3}:[A-Z]")
        # The same lines also reach the system debug log.
        self.assertIn("First window URL", result.stderr)

    def test_nothing_logged_without_switch(self):
        result = self.run_qv([self.path("missing")])
        self.assertEqual(result.code, 0, result)
        self.assertEqual(result.stderr, "")


class ResourcePackTest(QvTestCase):

    def test_missing_pack_is_fatal(self):
        qv = self.private_qv()
        os.remove(os.path.join(os.path.dirname(qv), "qv.pak"))
        result = self.run_qv([], qv=qv)
        self.assertNotEqual(result.code, 0)
        self.assertIn("qv.pak is missing", result.stderr)

    def test_output_folder_runs_when_moved(self):
        moved = self.path("moved")
        shutil.copytree(os.path.dirname(self.private_qv()), moved,
                        symlinks=False)
        script = self.write("ok.js", "console.log('moved ok')")
        result = self.run_qv([script], qv=os.path.join(moved, "qv"))
        self.assertEqual(result.code, 0, result)
        self.assertIn("moved ok", result.stdout)


if __name__ == "__main__":
    unittest.main()
