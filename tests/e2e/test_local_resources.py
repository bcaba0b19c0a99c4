"""Only the app's own pages reach local files: a page served over HTTP can
neither load, navigate to nor open "file:" URLs (where a file page would
get Node), nor load the package's "app:" files, however it asks; the app's
own pages still can. Pages report through their title in the journal, a
file page through a marker it writes with Node."""

import functools
import http.server
import json
import os
import unittest

from qvtest import QvTestCase


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site's files; "/redirect?<url>" answers 302 to <url>."""

    def do_GET(self):
        if self.path.startswith("/redirect?"):
            self.send_response(302)
            self.send_header("Location", self.path[len("/redirect?"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()

    def log_message(self, *args):
        pass


# Each page ends its test by showing one of these titles.
END_TITLES = ("done", "evil", "leaked")


class LocalResourcesTest(QvTestCase):

    def setUp(self):
        super().setUp()
        self.marker = self.path("got-node")
        self.evil = self.write("outside/evil.html", (
            "<html><head><title>evil</title></head><body><script>"
            "if (typeof require == 'function')"
            "  require('fs').writeFileSync(%r, location.href);"
            "</script></body></html>" % self.marker))
        self.evil_url = "file://" + self.evil
        self.site = self.make_app("site", {})
        handler = functools.partial(QuietHandler, directory=self.site)
        self.origin = "http://127.0.0.1:%d" % self.serve(
            handler).server_address[1]

    def run_app(self, main, site_files=None, app_files=None,
                close_after_ms=None):
        """Runs an app whose first page is |main| (a package path or a URL
        of the loopback site); the last title any window showed."""
        for name, text in (site_files or {}).items():
            with open(os.path.join(self.site, name), "w") as f:
                f.write(text.replace("$EVIL", self.evil_url)
                        .replace("$SITE", self.origin))
        files = {"package.json": json.dumps({"name": "local", "main": main}),
                 "secret.js": "document.title = 'leaked';"}
        for name, text in (app_files or {}).items():
            files[name] = text.replace("$SITE", self.origin)
        app = self.make_app("app-%d" % getattr(self, "runs", 0), files)
        driver = [{"on": {"event": "window.title", "title": title},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 50}} for title in END_TITLES]
        if close_after_ms:
            driver.append({"on": {"event": "window.show"},
                           "do": {"action": "close_window",
                                  "window": "$match",
                                  "delay_ms": close_after_ms}})
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        return [e["title"] for e in self.events("window.title")]

    def test_remote_page_cannot_reach_file_urls(self):
        done_later = "setTimeout(function() { document.title = 'done'; }, 1500);"
        cases = {
            "iframe": "<iframe src='$EVIL'></iframe>",
            "location": "<script>location.href = '$EVIL';</script>",
            "window.open": "<script>window.open('$EVIL');</script>",
            "iframe.src": "<iframe id=f></iframe><script>"
                          "document.getElementById('f').src = '$EVIL';"
                          "</script>",
        }
        for name, body in cases.items():
            with self.subTest(name):
                titles = self.run_app(
                    "%s/%s.html" % (self.origin, name.replace(".", "_")),
                    {name.replace(".", "_") + ".html":
                     body + "<script>" + done_later + "</script>"})
                self.assertIn("done", titles)
                self.assertNotIn("evil", titles)
                self.assertFalse(os.path.exists(self.marker))

    def test_remote_frame_cannot_send_the_app_page_to_a_file(self):
        # The app's own page (with Node) shows a remote page, which asks the
        # top frame to go to a file of its choosing.
        titles = self.run_app("index.html", {
            "top.html": "<script>window.open('$EVIL', '_top');</script>"}, {
            "index.html": "<title>app</title><iframe src='$SITE/top.html'>"
                          "</iframe><script>setTimeout(function() {"
                          " document.title = 'done'; }, 1500);</script>"})
        self.assertIn("done", titles)
        self.assertNotIn("evil", titles)
        self.assertFalse(os.path.exists(self.marker))

    def test_remote_page_cannot_load_the_packages_files(self):
        check = ("<script>setTimeout(function() {"
                 " if (document.title != 'leaked') document.title = 'done';"
                 " }, 1000);</script>")
        marker = self.path("package-page-got-node")
        package_page = ("<script>require('fs').writeFileSync(%r, 'yes');"
                        "</script>" % marker)
        for load in ("<script src='app://x/secret.js'></script>",
                     "<script src='$APP/secret.js'></script>",
                     "<iframe src='app://x/page.html'></iframe>",
                     "<iframe src='$APP/page.html'></iframe>"):
            with self.subTest(load):
                # A file URL names the app folder of this run.
                root = self.path("app-%d" % getattr(self, "runs", 0))
                page = load.replace("$APP", "file://" + root) + check
                titles = self.run_app(self.origin + "/loads.html",
                                      {"loads.html": page},
                                      {"page.html": package_page})
                self.assertEqual(titles[-1], "done", titles)
                self.assertFalse(os.path.exists(marker))

    def test_server_redirects_never_lead_into_the_app(self):
        marker = self.path("redirected-page-got-node")
        package_page = ("<script>if (typeof require == 'function')"
                        "  require('fs').writeFileSync(%r, 'yes');"
                        "document.title = 'done';</script>" % marker)
        done_later = ("<script>setTimeout(function() {"
                      " document.title = 'done'; }, 1500);</script>")
        go = "$SITE/redirect?app://x/page.html"
        cases = [
            # A remote frame inside the app's page (whose renderer holds
            # every right for the app's Node page).
            ("index.html", {}, {"index.html": "<title>app</title><iframe "
                                "src='%s'></iframe>%s" % (go, done_later)}),
            # A remote page sending itself there: the failed navigation
            # leaves an empty error document, so the window just closes
            # after a while.
            ("$SITE/self.html",
             {"self.html": "<script>location.href = '%s';</script>" % go},
             {}),
        ]
        for main, site_files, app_files in cases:
            with self.subTest(main):
                if os.path.exists(marker):
                    os.remove(marker)
                app_files = dict(app_files, **{"page.html": package_page})
                waits = main.startswith("$SITE")
                titles = self.run_app(main.replace("$SITE", self.origin),
                                      site_files, app_files,
                                      close_after_ms=3000 if waits else None)
                if not waits:
                    self.assertIn("done", titles)
                self.assertFalse(os.path.exists(marker))

    def test_app_pages_still_reach_their_files(self):
        # The app's page loads a package script, and frames a page of its
        # own, which gets Node.
        marker = self.path("child-got-node")
        titles = self.run_app("index.html", app_files={
            "index.html": "<title>app</title>"
                          "<script src='secret.js'></script>"
                          "<iframe src='child.html'></iframe>",
            "child.html": "<script>require('fs').writeFileSync(%r, 'yes');"
                          "</script>" % marker})
        self.assertEqual(titles[-1], "leaked", titles)
        self.assertTrue(os.path.exists(marker))


if __name__ == "__main__":
    unittest.main()
