"""Plug-ins in pages: navigator.plugins and navigator.mimeTypes list the
package's "plugins" folder (each library with its description) and the
Flash entry of "ppapi-flash-path"; "webkit": {"plugin": false} turns them
off."""

import json
import unittest

from qvtest import QvTestCase, qv_gui_available

REPORT = """<script>
addEventListener('load', () => {
  const plugins = Array.from(navigator.plugins, (p) => ({
    name: p.name, description: p.description, filename: p.filename,
    version: p.version,
    types: Array.from(p, (m) => [m.type, m.suffixes, m.description,
                                 m.enabledPlugin === p])}));
  const mime = navigator.mimeTypes['application/x-qv-test'];
  document.title = 'report:' + JSON.stringify({
    plugins, count: navigator.mimeTypes.length,
    named: mime ? mime.enabledPlugin.name : null,
    java: navigator.javaEnabled(),
    tag: Object.prototype.toString.call(navigator.plugins)});
  setTimeout(() => { document.title = 'done'; }, 0);
});
</script>"""

DESCRIPTION = {
    "name": "QV Test Plug-in", "description": "Answers pages", "version": "1.2",
    "mime_types": [{"type": "application/x-qv-test", "extensions": ["qvt", "qv"],
                    "description": "Test data"}],
}


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class PluginsTest(QvTestCase):
    def report(self, webkit=None, args=()):
        package = {"name": "plugins-app", "main": "index.html"}
        if webkit is not None:
            package["webkit"] = webkit
        app = self.make_app("app", {
            "package.json": json.dumps(package),
            "index.html": REPORT,
            "plugins/libqvtest.so": b"\x7fELF not loaded by the browser",
            "plugins/libqvtest.json": json.dumps(DESCRIPTION),
            # No description: not a plug-in.
            "plugins/libother.so": b"\x7fELF",
            "plugins/broken.so": b"\x7fELF",
            "plugins/broken.json": "{not json",
        })
        result = self.run_qv([app] + list(args), driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": 1}, "once": True}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("report:")]
        self.assertTrue(titles, result)
        return json.loads(titles[-1][len("report:"):])

    def test_the_packages_plugins_folder_is_listed(self):
        report = self.report(webkit={"plugin": True})
        self.assertEqual(report["plugins"], [{
            "name": "QV Test Plug-in", "description": "Answers pages",
            "filename": "libqvtest.so", "version": "1.2",
            "types": [["application/x-qv-test", "qvt,qv", "Test data", True]],
        }])
        self.assertEqual(report["count"], 1)
        self.assertEqual(report["named"], "QV Test Plug-in")
        self.assertFalse(report["java"])
        self.assertEqual(report["tag"], "[object PluginArray]")

    def test_plugins_off_and_the_flash_switch(self):
        self.assertEqual(self.report(webkit={"plugin": False})["plugins"], [])
        # Without a "webkit" dictionary the folder is not read.
        self.assertEqual(self.report()["plugins"], [])
        cases = [("", "11.2.999.999", "Shockwave Flash 11.2 r999"),
                 ("12", "12.2.999.999", "Shockwave Flash 12.2 r999")]
        for version, full, description in cases:
            with self.subTest(version=version):
                args = ["--ppapi-flash-path=/opt/flash/libpepflashplayer.so"]
                if version:
                    args.append("--ppapi-flash-version=" + version)
                plugins = self.report(args=args)["plugins"]
                self.assertEqual(
                    [(p["name"], p["version"], p["description"],
                      p["filename"]) for p in plugins],
                    [("Shockwave Flash", full, description,
                      "libpepflashplayer.so")])
                self.assertEqual(
                    [t[0] for t in plugins[0]["types"]],
                    ["application/x-shockwave-flash",
                     "application/futuresplash"])


if __name__ == "__main__":
    unittest.main()
