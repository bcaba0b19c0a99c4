"""A server that asks for HTTP authentication gets it through a login
dialog over the page's window; the user's answer (or cancel) goes back to
the request."""

import base64
import http.server
import json
import unittest

from qvtest import QvTestCase

USER, PASSWORD = "ann", "s3cret"


class AuthHandler(http.server.BaseHTTPRequestHandler):
    realm = "Staff"

    def do_GET(self):
        expected = "Basic " + base64.b64encode(
            ("%s:%s" % (USER, PASSWORD)).encode()).decode()
        if self.headers.get("Authorization") == expected:
            body = b"<html><head><title>inside</title></head></html>"
            self.send_response(200)
        else:
            body = b"<html><head><title>denied</title></head></html>"
            self.send_response(401)
            challenge = 'Basic realm="%s"' % self.realm if self.realm else "Basic"
            self.send_header("WWW-Authenticate", challenge)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


# Asks for two protected resources at once: both challenges need the user.
TWO_REQUESTS_PAGE = b"""<html><body><script>
const statuses = [];
for (const path of ['/a', '/b']) {
  const xhr = new XMLHttpRequest();
  xhr.open('GET', path);
  xhr.onloadend = () => {
    statuses.push(xhr.status);
    if (statuses.length === 2) document.title = 'both ' + statuses.join(' ');
  };
  xhr.send();
}
</script></body></html>"""


class TwoRequestsHandler(AuthHandler):
    def do_GET(self):
        if self.path != "/":
            return AuthHandler.do_GET(self)
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(TWO_REQUESTS_PAGE)))
        self.end_headers()
        self.wfile.write(TWO_REQUESTS_PAGE)


class LoginDialogTest(QvTestCase):

    def setUp(self):
        super().setUp()
        self.server = self.serve(AuthHandler)
        self.port = self.server.server_address[1]

    def run_with_answer(self, answer):
        manifest = {"name": "login",
                    "main": "http://127.0.0.1:%d/" % self.port}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        on_dialog = {"event": "dialog.open", "kind": "login"}
        if answer is None:
            act = {"action": "close_window", "window": 1, "delay_ms": 50}
        else:
            act = {"action": "answer_dialog", "answer": answer}
        driver = [{"on": on_dialog, "do": act}] + [
            {"on": {"event": "window.title", "title": title},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 50}} for title in ("inside", "denied")]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        return result

    def test_accepted_credentials_reach_the_server(self):
        self.run_with_answer({"username": USER, "password": PASSWORD})
        dialogs = self.events("dialog.open")
        self.assertEqual(len(dialogs), 1)
        dialog = dialogs[0]
        self.assertEqual(dialog["title"], "Authentication Required")
        self.assertEqual(dialog["accept"], "Log In")
        self.assertEqual(
            dialog["explanation"],
            "The server 127.0.0.1:%d requires a username and password. "
            "The server says: Staff" % self.port)
        self.assertEqual(dialog["window"], 1)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("inside", titles)

    def test_cancel_shows_the_servers_refusal(self):
        AuthHandler.realm = ""
        self.addCleanup(setattr, AuthHandler, "realm", "Staff")
        self.run_with_answer({"cancel": True})
        dialog = self.events("dialog.open")[0]
        self.assertEqual(
            dialog["explanation"],
            "The server 127.0.0.1:%d requires a username and password."
            % self.port)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("denied", titles)
        self.assertNotIn("inside", titles)

    def test_dialog_is_modal_to_its_window_and_a_second_one_waits(self):
        server = self.serve(TwoRequestsHandler)
        manifest = {"name": "login",
                    "main": "http://127.0.0.1:%d/" % server.server_address[1]}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        driver = [
            {"on": {"event": "dialog.open", "kind": "login"},
             "do": {"action": "answer_dialog", "dialog": "$match",
                    "delay_ms": 200, "username": USER,
                    "password": PASSWORD}},
            {"on": {"event": "window.title", "title": "both 200 200"},
             "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        events = self.events()
        opens = [e for e in events if e["event"] == "dialog.open"]
        answers = [e for e in events if e["event"] == "dialog.answer"]
        self.assertEqual(len(opens), 2, opens)
        for dialog in opens:
            self.assertEqual(dialog["window"], 1)
            self.assertTrue(dialog["modal"])
            self.assertNotEqual(dialog["dialog_window"], 1)
        # The second shows only once the first has been answered.
        self.assertGreater(opens[1]["seq"], answers[0]["seq"])
        dialog_windows = {e["window"] for e in events
                          if e["event"] in ("window.create", "window.title")
                          and e["title"] == "Authentication Required"}
        self.assertEqual(dialog_windows,
                         {d["dialog_window"] for d in opens})
        self.assertIn("both 200 200",
                      [e["title"] for e in events
                       if e["event"] == "window.title"])

    def test_window_closed_with_the_dialog_open(self):
        self.run_with_answer(None)
        self.assertEqual(len(self.events("dialog.close")), 1)


if __name__ == "__main__":
    unittest.main()
