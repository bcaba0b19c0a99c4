# A loopback HTTP proxy for the network tests: forwards absolute-URI GET
# requests (adding "Via: test-proxy"), records them, and answers "/log" (a
# plain path) with the recorded request lines. Prints its port.
#   --basic: asks for "user"/"pass" with a 407 Basic challenge.
#   --ntlm: asks for NTLM (the Type 3 user is not checked, only shown).
# The user who logged in is added to Via ("test-proxy user=NAME").
import base64
import http.client
import struct
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

log = []
lock = threading.Lock()


class Proxy(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if not self.path.startswith("http://"):
            with lock:
                text = "\n".join(log)
            self.answer(200, text.encode())
            return
        with lock:
            log.append(self.path)
        user = self.authenticate()
        if user is None:
            return
        target = urllib.parse.urlsplit(self.path)
        path = target.path + ("?" + target.query if target.query else "")
        headers = {k: v for k, v in self.headers.items()
                   if k.lower() not in ("proxy-connection", "connection")}
        headers["Via"] = "test-proxy" + (" user=" + user if user else "")
        try:
            conn = http.client.HTTPConnection(target.hostname, target.port or 80,
                                              timeout=10)
            conn.request("GET", path, headers=headers)
            reply = conn.getresponse()
            body = reply.read()
            passed = [(k, v) for k, v in reply.getheaders()
                      if k.lower() not in ("content-length", "connection",
                                           "transfer-encoding")]
            self.answer(reply.status, body, passed)
        except OSError as e:
            self.answer(502, str(e).encode())


    def authenticate(self):
        """The user name, "" when none is needed, None when answered."""
        auth = self.headers.get("Proxy-Authorization", "")
        if mode == "basic":
            if auth == "Basic dXNlcjpwYXNz":
                return "user"
            self.answer(407, b"proxy denied",
                        [("Proxy-Authenticate", 'Basic realm="proxy realm"')])
            return None
        if mode != "ntlm":
            return ""
        if not auth.startswith("NTLM "):
            self.answer(407, b"proxy wants ntlm", [("Proxy-Authenticate", "NTLM")])
            return None
        message = base64.b64decode(auth[5:])
        kind = struct.unpack("<I", message[8:12])[0]
        if kind == 1:
            flags = 0x00000001 | 0x00000200 | 0x00008000
            challenge = (b"NTLMSSP\0" + struct.pack("<I", 2) +
                         struct.pack("<HHI", 0, 0, 48) + struct.pack("<I", flags) +
                         b"\x22" * 8 + b"\0" * 8 + struct.pack("<HHI", 0, 0, 48))
            self.answer(407, b"challenge", [
                ("Proxy-Authenticate", "NTLM " + base64.b64encode(challenge).decode())])
            return None
        length, _, start = struct.unpack("<HHI", message[36:44])
        return message[start:start + length].decode("utf-16-le")


mode = sys.argv[1][2:] if len(sys.argv) > 1 else ""
server = ThreadingHTTPServer(("127.0.0.1", 0), Proxy)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
