"""document.cookie reads and writes the app's cookie store, which lives in
the data folder's "cookies" file and so outlasts a run."""

import functools
import http.server
import json
import os
import unittest

from qvtest import QvTestCase

# Shows the cookies it found (sorted, the store's order is not the point),
# writes a persistent and a session cookie when they are missing, shows
# what it reads back, then says it is done.
PAGE = b"""<html><head><title>cookies</title></head><body><script>
function seen() { return document.cookie.split('; ').sort().join(','); }
var before = seen();
if (before.indexOf('k=v') < 0) {
  document.cookie = 'k=v; max-age=3600';
  document.cookie = 's=1';
}
document.title = 'before=' + before + '|after=' + seen();
document.title = "done";
</script></body></html>"""


class CookieHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # One cookie scripts may read, one they may not.
        self.send_header("Set-Cookie", "h=1; Max-Age=3600; Path=/")
        self.send_header("Set-Cookie", "ho=secret; HttpOnly; Path=/")
        super().end_headers()

    def log_message(self, *args):
        pass


class CookiesTest(QvTestCase):

    def setUp(self):
        super().setUp()
        site = self.make_app("site", {"index.html": PAGE})
        handler = functools.partial(CookieHandler, directory=site)
        self.server = self.serve(handler)

    def page_saw(self, app):
        """Runs |app| once; the cookies its page showed in its title."""
        driver = [{"on": {"event": "window.title", "title": "done"},
                   "do": {"action": "close_window", "window": "$match",
                          "delay_ms": 50}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        shown = [e["title"] for e in self.events("window.title")
                 if e["title"].startswith("before=")]
        self.assertEqual(len(shown), 1, result)
        return shown[0]

    def cookie_files(self):
        found = []
        for root, _, files in os.walk(self.home):
            found += [os.path.join(root, f) for f in files if f == "cookies"]
        return found

    def test_http_page_cookies_outlast_the_run(self):
        app = self.make_app("http-app", {"package.json": json.dumps({
            "name": "cookie-http",
            "main": "http://127.0.0.1:%d/index.html"
                    % self.server.server_address[1]})})
        # The server's cookie is there before the script runs; the HttpOnly
        # one never shows.
        self.assertEqual(self.page_saw(app), "before=h=1|after=h=1,k=v,s=1")
        self.assertTrue(self.cookie_files())
        # Same app, same folders: the persistent and the session cookie
        # are both back before the page writes anything.
        self.assertEqual(self.page_saw(app),
                         "before=h=1,k=v,s=1|after=h=1,k=v,s=1")

    def test_app_scheme_page_has_cookies(self):
        app = self.make_app("app-app", {
            "package.json": json.dumps({"name": "cookie-app",
                                        "main": "app://host/index.html"}),
            "index.html": PAGE})
        self.assertEqual(self.page_saw(app), "before=|after=k=v,s=1")
        self.assertEqual(self.page_saw(app), "before=k=v,s=1|after=k=v,s=1")


if __name__ == "__main__":
    unittest.main()
