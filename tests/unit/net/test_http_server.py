# A loopback HTTP server for the network tests. Prints its port, then
# serves until killed.
import base64
import socket
import struct
import urllib.parse
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

hits = {}
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, headers=()):
        data = body if isinstance(body, bytes) else body.encode()
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.send_body(200, b"got:" + body, [("Content-Type", "text/plain")])

    def do_GET(self):
        path = self.path.split("?")[0]
        with lock:
            hits[path] = hits.get(path, 0) + 1
            count = hits[path]
        if path == "/hello":
            self.send_body(200, "hello", [("Content-Type", "text/plain; charset=utf-8")])
        elif path == "/hits":
            target = self.path.split("?", 1)[1]
            self.send_body(200, str(hits.get(target, 0)))
        elif path == "/setcookie":
            self.send_body(200, "ok", [("Set-Cookie", "s=1; path=/"),
                                       ("Set-Cookie", "h=2; HttpOnly; path=/")])
        elif path == "/echo":
            lines = "".join("%s: %s\n" % (k, v) for k, v in self.headers.items())
            self.send_body(200, lines)
        elif path == "/redirect":
            self.send_body(302, "", [("Location", "/hello")])
        elif path == "/redirect-file":
            self.send_body(302, "", [("Location", "file:///etc/passwd")])
        elif path == "/auth":
            if self.headers.get("Authorization") == "Basic dXNlcjpwYXNz":
                self.send_body(200, "secret")
            else:
                self.send_body(401, "denied", [("WWW-Authenticate", 'Basic realm="the realm"')])
        elif path == "/pac":
            # The script is the query, percent-encoded.
            script = urllib.parse.unquote(self.path.split("?", 1)[1])
            self.send_body(200, script, [("Content-Type", "application/x-ns-proxy-autoconfig")])
        elif path == "/via":
            self.send_body(200, "via:" + self.headers.get("Via", "none"))
        elif path == "/ntlm":
            self.ntlm()
        elif path == "/negotiate":
            auth = self.headers.get("Authorization", "")
            if auth.startswith("Negotiate "):
                self.send_body(200, "negotiated")
            else:
                self.send_body(401, "no ticket", [("WWW-Authenticate", "Negotiate")])
        elif path == "/garbage":
            self.wfile.write(b"THIS IS NOT HTTP\r\n\r\n")
            self.close_connection = True
        elif path == "/stall":
            time.sleep(8)
            self.close_connection = True
        elif path == "/reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                       struct.pack("ii", 1, 0))
            self.close_connection = True
        elif path == "/big":
            self.send_body(200, b"x" * (1024 * 1024))
        elif path.startswith("/cache"):
            self.send_body(200, "cached body %d" % count,
                           [("Cache-Control", self.path.split("?", 1)[1] if "?" in self.path else "max-age=60")])
        else:
            self.send_body(404, "not found")


    def ntlm(self):
        # The server half of the NTLM handshake: a Type 2 challenge for a
        # Type 1 message, then the user of the Type 3 message (its response
        # hashes are not checked).
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("NTLM "):
            self.send_body(401, "ntlm wanted", [("WWW-Authenticate", "NTLM")])
            return
        message = base64.b64decode(auth[5:])
        if message[:8] != b"NTLMSSP\0":
            self.send_body(400, "not ntlm")
            return
        kind = struct.unpack("<I", message[8:12])[0]
        if kind == 1:
            flags = 0x00000001 | 0x00000200 | 0x00008000  # unicode, NTLM, sign
            challenge = (b"NTLMSSP\0" + struct.pack("<I", 2) +
                         struct.pack("<HHI", 0, 0, 48) + struct.pack("<I", flags) +
                         b"\x01\x23\x45\x67\x89\xab\xcd\xef" + b"\0" * 8 +
                         struct.pack("<HHI", 0, 0, 48))
            self.send_body(401, "challenge", [
                ("WWW-Authenticate", "NTLM " + base64.b64encode(challenge).decode())])
            return
        if kind == 3:
            def field(offset):
                length, _, start = struct.unpack("<HHI", message[offset:offset + 8])
                return message[start:start + length].decode("utf-16-le")
            nt_length = struct.unpack("<H", message[20:22])[0]
            self.send_body(200, "ntlm user=%s domain=%s nt=%d" % (field(36), field(28), nt_length))
            return
        self.send_body(400, "bad ntlm message")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) == 4 and sys.argv[1] == "--tls":
    import ssl
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
