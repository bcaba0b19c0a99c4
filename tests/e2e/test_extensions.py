"""The built-in app: its background page, which runs the pack's
qvapp/background.js and then the package's "bg-script" with Node, the app
launch, and the chrome.* calls of the app's own pages. Scripts report by
appending lines to log.txt in the app's folder (the renderers' current
folder)."""

import base64
import json
import os
import re
import unittest

from qvtest import CLOSE_ON_SHOW, QuietHandler, QvTestCase
from test_capture_page import decode_png

# Appends one line to log.txt in the app's folder.
LOG = """
function log(line) {
  require('fs').appendFileSync(
      require('path').join(process.cwd(), 'log.txt'), line + '\\n');
}
"""

# The package's background script: what it sees, the launch, then a
# window of its own through qv.gui; the window's page ends the app.
BG_OPENS_WINDOW = LOG + """
log('bg ' + location.href + ' qvApp=' + typeof qvApp +
    ' require=' + typeof require);
log('scripts ' + JSON.stringify(
    chrome.runtime.getManifest().app.background.scripts));
qvApp.whenLaunched(function(data) {
  log('launched ' + data.source);
  require('qv.gui').Window.open('win.html');
});
"""

WIN_ENDS_APP = """<html><body><script>""" + LOG + """
log('win ' + location.href);
chrome.runtime.getPlatformInfo(function(info) {
  log('platform ' + info.os);
  require('qv.gui').App.quit();
});
</script></body></html>"""

MAIN_PAGE = """<html><body><script>""" + LOG + """
log('main');
require('qv.gui').App.quit();
</script></body></html>"""


class BackgroundPageTest(QvTestCase):

    def run_app(self, manifest, files, driver=CLOSE_ON_SHOW, timeout=60):
        files = dict(files)
        files["package.json"] = json.dumps(manifest)
        app = self.make_app("app", files)
        result = self.run_qv([app], driver=driver, timeout=timeout)
        log_file = os.path.join(app, "log.txt")
        lines = []
        if os.path.exists(log_file):
            with open(log_file) as f:
                lines = f.read().splitlines()
        return result, lines

    def test_bg_script_alone_opens_a_window_and_ends_the_app(self):
        result, lines = self.run_app(
            {"name": "bgonly", "bg-script": "bg.js"},
            {"bg.js": BG_OPENS_WINDOW, "win.html": WIN_ENDS_APP}, driver=None)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, [
            "bg chrome-extension://quorvel/_generated_background_page.html"
            " qvApp=object require=function",
            'scripts ["qvapp/background.js","bg.js"]',
            "launched untracked",
            "win chrome-extension://quorvel/win.html",
            "platform linux",
        ])
        # Only the window the script opened; none for the package.
        self.assertEqual(len(self.events("window.create")), 1)

    def test_main_and_bg_script_both_run_background_first(self):
        result, lines = self.run_app(
            {"name": "both", "main": "index.html", "bg-script": "bg.js"},
            {"bg.js": LOG + "log('bg');", "index.html": MAIN_PAGE}, driver=None)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["bg", "main"])
        self.assertEqual(len(self.events("window.create")), 1)

    def test_without_bg_script_the_app_has_only_the_pack_script(self):
        # ... and no background page runs for it: one renderer, the
        # window's.
        page = """<html><body><script>""" + LOG + """
log(JSON.stringify(chrome.runtime.getManifest().app.background.scripts));
log('qvApp=' + typeof qvApp);
require('qv.gui').App.quit();
</script></body></html>"""
        qv = self.private_qv()
        files = {"index.html": page,
                 "package.json": json.dumps({"name": "plain",
                                             "main": "index.html"})}
        app = self.make_app("app", files)
        result = self.run_qv([app, "--enable-logging", "--v=1"], qv=qv,
                             driver=None)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(app, "log.txt")) as f:
            self.assertEqual(f.read().splitlines(),
                             ['["qvapp/background.js"]', "qvApp=undefined"])
        with open(os.path.join(os.path.dirname(qv), "debug.log")) as f:
            self.assertEqual(len(re.findall(r"Launched child \d+: .*"
                                            r"--type=renderer", f.read())), 1)

    def test_background_exit_code_is_the_apps(self):
        result, _ = self.run_app({"name": "exit", "bg-script": "bg.js"},
                                 {"bg.js": "process.exit(3);"}, driver=None)
        self.assertEqual(result.code, 3, result)

    def test_throwing_bg_script_is_reported_and_the_app_goes_on(self):
        bg = LOG + """
setTimeout(function() { log('still running'); require('qv.gui').App.quit(); },
           300);
throw new Error('bg-script broke');
"""
        result, lines = self.run_app({"name": "throws", "bg-script": "bg.js"},
                                     {"bg.js": bg}, driver=None)
        self.assertEqual(result.code, 0, result)
        self.assertIn("bg-script broke", result.stderr)
        self.assertEqual(lines, ["still running"])

    def test_missing_bg_script_is_reported_and_the_window_opens(self):
        result, lines = self.run_app(
            {"name": "missing", "main": "index.html", "bg-script": "nope.js"},
            {"index.html": MAIN_PAGE}, driver=None)
        self.assertEqual(result.code, 0, result)
        self.assertIn('The background script "nope.js"', result.stderr)
        self.assertEqual(lines, ["main"])

    def test_background_page_hears_web_requests(self):
        class Handler(QuietHandler):
            def do_GET(self):
                self.answer(200, b"<title>served</title>", "text/html")

        server = self.serve(Handler)
        url = "http://127.0.0.1:%d/page.html" % server.server_address[1]
        bg = LOG + """
chrome.webRequest.onBeforeRequest.addListener(function(details) {
  log('before ' + details.method + ' ' + details.url);
});
chrome.webRequest.onCompleted.addListener(function(details) {
  log('completed ' + details.url);
  require('qv.gui').App.quit();
});
qvApp.whenLaunched(function() {
  require('qv.gui').Window.open('%s');
});
""" % url
        result, lines = self.run_app({"name": "webrequest", "bg-script": "bg.js"},
                                     {"bg.js": bg}, driver=None)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(lines, ["before GET " + url, "completed " + url])

    def test_built_in_app_pages_get_no_default_app_stylesheet(self):
        # The app sheet would take the body's margin away: the red box
        # stays 8 pixels in, where the default style puts it.
        win = """<html><body>
<div style="background: rgb(255, 0, 0); width: 40px; height: 40px"></div>
<script>""" + LOG + """
require('qv.gui').Window.get().capturePage(function(uri) {
  require('fs').writeFileSync(require('path').join(process.cwd(), 'shot'),
                              uri);
  require('qv.gui').App.quit();
}, 'png');
</script></body></html>"""
        bg = "qvApp.whenLaunched(() => require('qv.gui').Window.open(" \
             "'win.html', {width: 100, height: 100}));"
        result, _ = self.run_app({"name": "sheets", "bg-script": "bg.js"},
                                 {"bg.js": bg, "win.html": win}, driver=None)
        self.assertEqual(result.code, 0, result)
        with open(self.path("app", "shot")) as f:
            uri = f.read()
        prefix = "data:image/png;base64,"
        self.assertTrue(uri.startswith(prefix), uri[:40])
        _, _, rows, _ = decode_png(base64.b64decode(uri[len(prefix):]))
        self.assertEqual(rows[2][2], (255, 255, 255))
        self.assertEqual(rows[10][10], (255, 0, 0))

    def test_pages_that_are_not_the_apps_get_no_chrome_api(self):
        remote = """<html><head><title>x</title></head><body><script>
document.title = 'chrome:' + typeof chrome;
</script></body></html>"""
        class Handler(QuietHandler):
            def do_GET(self):
                self.answer(200, remote.encode(), "text/html")

        server = self.serve(Handler)
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        result, _ = self.run_app(
            {"name": "remote", "main": url},
            {},
            driver=[{"on": {"event": "window.title", "title": title},
                     "do": {"action": "close_window", "window": "$match"}}
                    for title in ("chrome:undefined", "chrome:object")])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("chrome:undefined", titles)


if __name__ == "__main__":
    unittest.main()
