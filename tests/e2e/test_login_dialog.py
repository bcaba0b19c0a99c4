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

    def test_window_closed_with_the_dialog_open(self):
        self.run_with_answer(None)
        self.assertEqual(len(self.events("dialog.close")), 1)


if __name__ == "__main__":
    unittest.main()
