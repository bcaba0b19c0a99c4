"""Proxy auto-config scripts choose the proxy of each request; NTLM logs in
with the login dialog's credentials; Negotiate without Kerberos tickets
leaves the server's 401 page."""

import base64
import http.client
import http.server
import json
import struct
import threading
import unittest
import urllib.parse

from qvtest import QvTestCase


class Origin(http.server.BaseHTTPRequestHandler):
    """The app's server: the page, a script it loads and the PAC script."""
    protocol_version = "HTTP/1.1"
    seen = []
    pac = ""

    def log_message(self, *args):
        pass

    def answer(self, code, body, kind="text/html", headers=()):
        data = body.encode()
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        host = self.headers.get("Host", "")
        Origin.seen.append((host, self.path, self.headers.get("Via", "none")))
        if self.path == "/proxy.pac":
            self.answer(200, Origin.pac, "application/x-ns-proxy-autoconfig")
        elif self.path == "/direct.js":
            self.answer(200, "document.title = 'done';", "text/javascript")
        elif self.path == "/":
            port = self.server.server_address[1]
            self.answer(200, "<html><head><title>page</title>"
                        "<script src='http://localhost:%d/direct.js'></script>"
                        "</head></html>" % port)
        else:
            self.answer(404, "not found")


class RecordingProxy(http.server.BaseHTTPRequestHandler):
    """An HTTP proxy that adds "Via: test-proxy" and records request URIs."""
    protocol_version = "HTTP/1.1"
    log = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        RecordingProxy.log.append(self.path)
        target = urllib.parse.urlsplit(self.path)
        headers = {k: v for k, v in self.headers.items()
                   if k.lower() not in ("proxy-connection", "connection")}
        headers["Via"] = "test-proxy"
        conn = http.client.HTTPConnection(target.hostname, target.port,
                                          timeout=10)
        conn.request("GET", target.path or "/", headers=headers)
        reply = conn.getresponse()
        body = reply.read()
        conn.close()
        self.send_response(reply.status)
        for name, value in reply.getheaders():
            if name.lower() not in ("content-length", "connection",
                                    "transfer-encoding"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class NtlmServer(http.server.BaseHTTPRequestHandler):
    """Speaks the server half of NTLM: Type 1 -> 401 with a Type 2
    challenge -> Type 3, whose user name it shows (hashes unchecked)."""
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, title, headers=()):
        body = ("<html><head><title>%s</title></head></html>" % title).encode()
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("NTLM "):
            self.answer(401, "denied", [("WWW-Authenticate", "NTLM")])
            return
        message = base64.b64decode(auth[5:])
        kind = struct.unpack("<I", message[8:12])[0]
        if kind == 1:
            flags = 0x00000001 | 0x00000200 | 0x00008000
            challenge = (b"NTLMSSP\0" + struct.pack("<I", 2) +
                         struct.pack("<HHI", 0, 0, 48) +
                         struct.pack("<I", flags) + b"\x11" * 8 + b"\0" * 8 +
                         struct.pack("<HHI", 0, 0, 48))
            self.answer(401, "challenge", [
                ("WWW-Authenticate",
                 "NTLM " + base64.b64encode(challenge).decode())])
            return
        length, _, start = struct.unpack("<HHI", message[36:44])
        user = message[start:start + length].decode("utf-16-le")
        self.answer(200, "inside %s" % user)


class NegotiateServer(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    authorizations = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        NegotiateServer.authorizations.append(
            self.headers.get("Authorization"))
        body = b"<html><head><title>denied</title></head></html>"
        self.send_response(401)
        self.send_header("WWW-Authenticate", "Negotiate")
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def close_on_title(*titles):
    return [{"on": {"event": "window.title", "title": title},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 50}} for title in titles]


class ProxyAutoConfigTest(QvTestCase):

    def test_the_script_chooses_proxy_or_direct(self):
        Origin.seen = []
        RecordingProxy.log = []
        origin = self.serve(Origin)
        proxy = self.serve(RecordingProxy)
        port = origin.server_address[1]
        Origin.pac = (
            "function FindProxyForURL(url, host) {\n"
            "  if (host == 'localhost') return 'DIRECT';\n"
            "  return 'PROXY 127.0.0.1:%d; DIRECT';\n"
            "}\n" % proxy.server_address[1])
        manifest = {
            "name": "pac",
            "main": "http://127.0.0.1:%d/" % port,
            "chromium-args":
                "--proxy-pac-url=http://127.0.0.1:%d/proxy.pac" % port,
        }
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        result = self.run_qv([app], driver=close_on_title("done"), timeout=30)
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("done", titles)
        # The page came through the proxy, the host the script excludes
        # directly, and the script itself never through a proxy.
        self.assertEqual(RecordingProxy.log,
                         ["http://127.0.0.1:%d/" % port])
        seen = {path: via for _, path, via in Origin.seen}
        self.assertEqual(seen["/"], "test-proxy")
        self.assertEqual(seen["/direct.js"], "none")
        self.assertEqual(seen["/proxy.pac"], "none")

    def test_a_script_that_throws_goes_direct(self):
        Origin.seen = []
        RecordingProxy.log = []
        origin = self.serve(Origin)
        port = origin.server_address[1]
        Origin.pac = "function FindProxyForURL() { throw new Error('x'); }"
        manifest = {
            "name": "pac",
            "main": "http://127.0.0.1:%d/" % port,
            "chromium-args":
                "--proxy-pac-url=http://127.0.0.1:%d/proxy.pac" % port,
        }
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        result = self.run_qv([app], driver=close_on_title("done"), timeout=30)
        self.assertEqual(result.code, 0, result)
        seen = {path: via for _, path, via in Origin.seen}
        self.assertEqual(seen.get("/"), "none")


    def test_pages_ask_the_script(self):
        origin = self.serve(Origin)
        port = origin.server_address[1]
        Origin.pac = ("function FindProxyForURL(url, host) {\n"
                      "  return host == 'example.com' ? "
                      "'PROXY p.test:81; DIRECT' : 'DIRECT';\n}\n")
        manifest = {
            "name": "pac",
            "main": "index.html",
            "chromium-args":
                "--proxy-pac-url=http://127.0.0.1:%d/proxy.pac" % port,
        }
        page = ("<script>\n"
                "const {App} = require('qv.gui');\n"
                "document.title = 'answer:' +\n"
                "    App.getProxyForURL('http://example.com/a') + '|' +\n"
                "    App.getProxyForURL('http://other.test/');\n"
                "</script>\n")
        app = self.make_app("app", {"package.json": json.dumps(manifest),
                                    "index.html": page})
        expected = "answer:PROXY p.test:81;DIRECT|DIRECT"
        result = self.run_qv([app], driver=close_on_title(expected),
                             timeout=30)
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn(expected, titles)


class IntegratedAuthTest(QvTestCase):

    def test_ntlm_logs_in_with_the_dialogs_credentials(self):
        server = self.serve(NtlmServer)
        manifest = {"name": "ntlm",
                    "main": "http://127.0.0.1:%d/" % server.server_address[1]}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        driver = [{"on": {"event": "dialog.open", "kind": "login"},
                   "do": {"action": "answer_dialog",
                          "answer": {"username": "ann", "password": "pw"}}}]
        driver += close_on_title("inside ann", "denied")
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(len(self.events("dialog.open")), 1)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("inside ann", titles)

    def test_negotiate_without_tickets_shows_the_401(self):
        # No KDC here: the whitelisted server's Negotiate cannot succeed,
        # and the page gets the refusal without a dialog or a hang.
        NegotiateServer.authorizations = []
        server = self.serve(NegotiateServer)
        manifest = {"name": "negotiate",
                    "main": "http://127.0.0.1:%d/" % server.server_address[1],
                    "chromium-args": "--auth-server-whitelist=127.0.0.1"}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        result = self.run_qv([app], driver=close_on_title("denied"),
                             timeout=30)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.events("dialog.open"), [])
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn("denied", titles)


if __name__ == "__main__":
    unittest.main()
