"""A page's Window cookies API (win.cookies) against the app's cookie
store: set, get, getAll and remove, requests in flight, change events, and
cookies that a server set.

The page comes from a loopback server that "node-remote" covers, so it has
Node and qv.gui; it writes what it saw through Node's fs and ends the app."""

import http.server
import json
import unittest

from qvtest import QvTestCase, qv_gui_available

PAGE = """<html><head><title>cookies</title></head><body><script>
var fs = require('fs');
var gui = require('qv.gui');
var cookies = gui.Window.get().cookies;
var origin = location.protocol + '//' + location.host + '/';
var url = 'http://example.com/';
var seen = {changes: [], ids: []};
cookies.onChanged.addListener(function(change) {
  seen.changes.push([change.removed ? '-' : '+', change.cookie.name,
                     change.cookie.value, change.cause]);
});
function done() {
  fs.writeFileSync(%(result)s, JSON.stringify(seen));
  process.exit(0);
}
function inFlight() {
  var answers = {};
  function answered(name) {
    return function(result) {
      answers[name] = result;
      if ('x' in answers && 'y' in answers) {
        seen.in_flight = answers;
        cookies.getAll({url: origin}, function(all) {
          seen.server = all;
          done();
        });
      }
    };
  }
  cookies.set({url: url, name: 'x', value: 'first'}, answered('x'));
  seen.ids.push(cookies.req_id);
  cookies.set({url: url, name: 'y', value: 'second'}, answered('y'));
  seen.ids.push(cookies.req_id);
}
cookies.set({url: url, name: 'a', value: '1',
             expirationDate: Date.now() / 1000 + 3600}, function(set) {
  seen.set = set;
  cookies.set({url: url, name: 'a', value: '2', expirationDate: 0},
              function(session) {
    seen.session = session;
    cookies.get({url: url, name: 'a'}, function(got) {
      seen.get = got;
      cookies.get({url: url, name: 'zz'}, function(missing) {
        seen.missing = missing;
        cookies.getAll({url: url}, function(all) {
          seen.all = all;
          cookies.remove({url: url, name: 'a'}, function(removed) {
            seen.removed = removed;
            cookies.get({url: url, name: 'a'}, function(gone) {
              seen.gone = gone;
              inFlight();
            });
          });
        });
      });
    });
  });
});
</script></body></html>"""


class CookieServer(http.server.BaseHTTPRequestHandler):
    page = b""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Set-Cookie", "srv=hello; HttpOnly; Path=/")
        self.send_header("Content-Length", str(len(self.page)))
        self.end_headers()
        self.wfile.write(self.page)

    def log_message(self, *args):
        pass


@unittest.skipUnless(qv_gui_available(), "needs qv.gui in qv.pak")
class WindowCookiesTest(QvTestCase):

    def test_cookies_api_round_trip(self):
        result_file = self.path("result.json")
        CookieServer.page = (PAGE % {"result": json.dumps(result_file)}
                             ).encode()
        server = self.serve(CookieServer)
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        app = self.make_app("app", {"package.json": json.dumps({
            "name": "window-cookies", "main": origin + "/",
            "node-remote": origin + "/*"})})
        result = self.run_qv([app], driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        with open(result_file) as f:
            seen = json.load(f)

        # A persistent cookie, then a session one over it.
        self.assertEqual(len(seen["set"]), 1, seen)
        persistent = seen["set"][0]
        self.assertEqual((persistent["name"], persistent["value"],
                          persistent["domain"], persistent["host_only"],
                          persistent["session"]),
                         ("a", "1", "example.com", True, False))
        self.assertIn("expiration_date", persistent)
        session = seen["session"][0]
        self.assertEqual((session["value"], session["session"]), ("2", True))
        self.assertNotIn("expiration_date", session)

        self.assertEqual(seen["get"], session)
        self.assertIsNone(seen["missing"])
        self.assertEqual(seen["all"], [session])
        self.assertEqual(seen["removed"],
                         [{"name": "a", "url": "http://example.com/"}])
        self.assertIsNone(seen["gone"])

        # Each request in flight got its own answer.
        self.assertEqual(seen["ids"], [8, 9])
        self.assertEqual([c["value"] for c in seen["in_flight"]["x"]],
                         ["first"])
        self.assertEqual([c["value"] for c in seen["in_flight"]["y"]],
                         ["second"])

        # The listener saw every change of "a" with its cause.
        changes_of_a = [c for c in seen["changes"] if c[1] == "a"]
        self.assertEqual(changes_of_a, [
            ["+", "a", "1", "explicit"],
            ["-", "a", "1", "overwrite"],
            ["+", "a", "2", "explicit"],
            ["-", "a", "2", "explicit"],
        ])

        # The server's HttpOnly cookie is there for the page's own origin.
        by_name = {c["name"]: c for c in seen["server"]}
        self.assertIn("srv", by_name, seen["server"])
        self.assertEqual((by_name["srv"]["value"], by_name["srv"]["http_only"],
                          by_name["srv"]["domain"]),
                         ("hello", True, "127.0.0.1"))

    def test_cookies_set_has_the_bounds_of_document_cookie(self):
        result_file = self.path("result.json")
        CookieServer.page = ("""<html><body><script>
var cookies = require('qv.gui').Window.get().cookies;
var origin = location.protocol + '//' + location.host + '/';
var seen = {};
cookies.set({url: origin, name: 'huge', value: 'x'.repeat(16 << 20)},
            function(huge) {
  seen.huge = huge;
  cookies.set({url: origin, name: 'fits', value: 'y'.repeat(4000)},
              function(fits) {
    seen.fits = fits.map(function(c) { return c.value.length; });
    seen.document_cookie = document.cookie.length;
    require('fs').writeFileSync(%s, JSON.stringify(seen));
    process.exit(0);
  });
});
</script></body></html>""" % json.dumps(result_file)).encode()
        server = self.serve(CookieServer)
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        app = self.make_app("app", {"package.json": json.dumps({
            "name": "window-cookies", "main": origin + "/",
            "node-remote": origin + "/*"})})
        result = self.run_qv([app], driver=None, timeout=30)
        self.assertEqual(result.code, 0, result)
        with open(result_file) as f:
            seen = json.load(f)
        # Refused as a Set-Cookie line that long would be: nothing is kept.
        self.assertEqual(seen["huge"], [])
        self.assertEqual(seen["fits"], [4000])
        self.assertEqual(seen["document_cookie"], len("fits=") + 4000)


if __name__ == "__main__":
    unittest.main()
