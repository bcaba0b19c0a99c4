# A loopback HTTP proxy for the network tests: forwards absolute-URI GET
# requests (adding "Via: test-proxy"), records them, and answers "/log" (a
# plain path) with the recorded request lines. Prints its port.
import http.client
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
        target = urllib.parse.urlsplit(self.path)
        path = target.path + ("?" + target.query if target.query else "")
        headers = {k: v for k, v in self.headers.items()
                   if k.lower() not in ("proxy-connection", "connection")}
        headers["Via"] = "test-proxy"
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


server = ThreadingHTTPServer(("127.0.0.1", 0), Proxy)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
