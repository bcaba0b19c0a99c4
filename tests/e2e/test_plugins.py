"""Plug-ins in pages: navigator.plugins and navigator.mimeTypes list the
package's "plugins" folder (each library with its description) and the
Flash entry of "ppapi-flash-path"; "webkit": {"plugin": false} turns them
off."""

import json
import os
import unittest

from qvtest import QuietHandler, QvTestCase, qv_gui_available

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


TEST_PLUGIN = os.environ.get("QV_TEST_PLUGIN") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build", "tests", "e2e", "plugins",
    "libqvtestplugin.so")

# Talks to the plug-in through an <embed>, then reports what it heard.
EMBED_PAGE = """<script>
const log = [];
function done() {
  document.title = 'report:' + JSON.stringify(log);
  setTimeout(() => { document.title = 'done'; }, 0);
}
function expect(el, send, then) {
  el.addEventListener('message', function on(e) {
    el.removeEventListener('message', on);
    log.push(e.data);
    then();
  });
  el.postMessage(send);
}
addEventListener('load', () => {
  const missing = document.createElement('embed');
  missing.type = 'application/x-nobody';
  document.body.append(missing);
  const refused = document.createElement('embed');
  refused.type = 'application/x-qv-test';
  refused.setAttribute('refuse', '');
  refused.onerror = () => log.push('refused:' + refused.qvPluginState);
  document.body.append(refused);

  const el = document.createElement('embed');
  el.type = 'application/x-qv-test';
  el.setAttribute('greeting', 'hello');
  el.onerror = () => { log.push('error:' + el.qvPluginState); done(); };
  el.onload = () => {
    log.push('load:' + el.qvPluginState, 'missing:' + missing.qvPluginState);
    expect(el, 'attrs', () => expect(el, 'echo:été', () =>
        expect(el, 'uma', () => el.postMessage('%(last)s'))));
  };
  document.body.append(el);
});
</script>"""


def with_plugin(files):
    with open(TEST_PLUGIN, "rb") as f:
        files["plugins/libqvtest.so"] = f.read()
    return files


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class PluginsTest(QvTestCase):
    def run_embed(self, last):
        app = self.make_app("app", with_plugin({
            "package.json": json.dumps({"name": "embed-app",
                                        "main": "index.html",
                                        "webkit": {"plugin": True}}),
            "index.html": EMBED_PAGE % {"last": last},
            "plugins/libqvtest.json": json.dumps(DESCRIPTION),
        }))
        result = self.run_qv([app, "--enable-logging"], driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": 1}, "once": True}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("report:")]
        self.assertTrue(titles, result.stderr[-3000:])
        return json.loads(titles[-1][len("report:"):]), result

    def test_an_embed_runs_the_plugin_in_its_process(self):
        log, result = self.run_embed("crash")
        self.assertEqual(sorted(log[:3]), ["load:running", "missing:missing",
                                           "refused:missing"])
        self.assertEqual(log[3:6], [
            "attrs:type=application/x-qv-test;greeting=hello;",
            "echo:\u00e9t\u00e9",
            # Allowed, a name not allowed, a bad boundary, no crash reports.
            "uma:0,-7,-4,-2"])
        self.assertIn("Host or histogram name is not allowed to use the UMA "
                      "API.", result.stderr)
        # The plug-in aborted: its element hears it, the app goes on.
        self.assertEqual(log[-1], "error:crashed")
        self.assertIn("The plug-in process of", result.stderr)

    def test_a_library_that_does_not_load_leaves_the_plugin_missing(self):
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "broken-plugin",
                                        "main": "index.html",
                                        "webkit": {"plugin": True}}),
            "index.html": """<script>
addEventListener('load', () => {
  const el = document.createElement('embed');
  el.type = 'application/x-qv-test';
  el.onerror = () => {
    document.title = 'report:' + JSON.stringify([el.qvPluginState]);
    setTimeout(() => { document.title = 'done'; }, 0);
  };
  document.body.append(el);
});
</script>""",
            "plugins/libqvtest.so": b"\x7fELF but not a library",
            "plugins/libqvtest.json": json.dumps(DESCRIPTION),
        })
        result = self.run_qv([app, "--enable-logging"], driver=[
            {"on": {"event": "window.title", "title": "done"},
             "do": {"action": "close_window", "window": 1}, "once": True}])
        self.assertEqual(result.code, 0, result)
        self.assertIn("report:[\"missing\"]",
                      [e["title"] for e in self.events("window.title")])
        self.assertIn("does not load", result.stderr)

    def test_pages_from_elsewhere_do_not_run_the_apps_plugins(self):
        page = b"""<script>
addEventListener('load', () => {
  const el = document.createElement('embed');
  el.type = 'application/x-qv-test';
  el.onload = () => { document.title = 'ran'; };
  el.onerror = () => { document.title = 'state:' + el.qvPluginState; };
  document.body.append(el);
});
</script>"""

        class Handler(QuietHandler):
            def do_GET(self):
                self.answer(200, page, "text/html")

        server = self.serve(Handler)
        app = self.make_app("app", with_plugin({
            "package.json": json.dumps({
                "name": "remote-plugin", "webkit": {"plugin": True},
                "main": "http://127.0.0.1:%d/" % server.server_address[1]}),
            "plugins/libqvtest.json": json.dumps(DESCRIPTION),
        }))
        result = self.run_qv([app, "--enable-logging"], driver=[
            {"on": {"event": "window.title", "title": title},
             "do": {"action": "close_window", "window": 1}}
            for title in ("ran", "state:missing")])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("state:missing", titles)
        self.assertNotIn("ran", titles)
        self.assertIn("Refused an instance of", result.stderr)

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
