"""fetch and XMLHttpRequest against loopback HTTP servers: asynchronous
requests leave the page running, progress follows the bytes, abort and
network errors end requests as the standards say, cross-origin answers need
Access-Control-Allow-Origin, and a Node page gets answers from an HTTP
server it runs itself."""

import base64
import functools
import hashlib
import http.server
import json
import os
import socket
import socketserver
import struct
import threading
import time
import unittest
import urllib.parse

from qvtest import QvTestCase

# The page shows its findings as 'result:<json>' in its title, then 'done'.
DONE_DRIVER = [{"on": {"event": "window.title", "title": "done"},
                "do": {"action": "close_window", "window": "$match",
                       "delay_ms": 50}}]

REPORT = """
function report(value) {
  document.title = 'result:' + JSON.stringify(value);
  document.title = 'done';
}
function failed(error) { report({error: String(error && error.stack || error)}); }
function events(xhr, log) {
  ['readystatechange', 'loadstart', 'progress', 'load', 'error', 'abort',
   'timeout', 'loadend'].forEach(function(type) {
    xhr.addEventListener(type, function(e) {
      log.push(type === 'readystatechange' ? 'rs' + xhr.readyState :
               type + ':' + e.loaded + '/' + e.total +
               (e.lengthComputable ? '' : '?'));
    });
  });
}
"""

# 3 pieces of 70,000 bytes, 300 ms apart.
CHUNK = 70000
CHUNKS = 3


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    pages = {}
    allow_origin = None

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="text/plain",
               headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if self.allow_origin:
            self.send_header("Access-Control-Allow-Origin", self.allow_origin)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = urllib.parse.urlparse(self.path).path
        if path in self.pages:
            return self.answer(200, self.pages[path].encode(), "text/html")
        if path == "/slow":
            time.sleep(1.5)
            return self.answer(200, b"slow answer")
        if path == "/json":
            return self.answer(200, b'{"list": [1, 2, 3]}',
                               "application/json", {"X-Extra": "yes"})
        if path == "/chunks":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(CHUNK * CHUNKS))
            self.end_headers()
            for _ in range(CHUNKS):
                self.wfile.write(b"x" * CHUNK)
                self.wfile.flush()
                time.sleep(0.3)
            return None
        if path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/json")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        return self.answer(404, b"not found")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        echo = {
            "method": self.command,
            "type": self.headers.get("Content-Type"),
            "custom": self.headers.get("X-Custom"),
            "body": body.decode("latin-1"),
        }
        return self.answer(200, json.dumps(echo).encode(), "application/json")

    do_PUT = do_POST

    def handle(self):
        # Aborted requests close their connection early.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


class WebSocketEcho(socketserver.BaseRequestHandler):
    """A WebSocket server that echoes messages; "close-me" makes it close
    with 4001 "bye"; the path /not-ws answers with a plain HTTP 200."""

    def frame(self, opcode, payload):
        n = len(payload)
        if n < 126:
            head = bytes([0x80 | opcode, n])
        elif n < 65536:
            head = bytes([0x80 | opcode, 126]) + struct.pack(">H", n)
        else:
            head = bytes([0x80 | opcode, 127]) + struct.pack(">Q", n)
        return head + payload

    def read(self, count):
        while len(self.buffer) < count:
            data = self.request.recv(65536)
            if not data:
                raise EOFError()
            self.buffer += data
        out, self.buffer = self.buffer[:count], self.buffer[count:]
        return out

    def handle(self):
        self.buffer = b""
        try:
            while b"\r\n\r\n" not in self.buffer:
                data = self.request.recv(4096)
                if not data:
                    return
                self.buffer += data
            head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
            lines = head.decode("latin-1").split("\r\n")
            headers = {l.split(":", 1)[0].strip().lower():
                       l.split(":", 1)[1].strip() for l in lines[1:] if ":" in l}
            self.server.seen.append({"path": lines[0].split(" ")[1],
                                     "origin": headers.get("origin"),
                                     "protocol": headers.get(
                                         "sec-websocket-protocol")})
            if lines[0].split(" ")[1] == "/not-ws":
                self.request.sendall(b"HTTP/1.1 200 OK\r\n"
                                     b"Content-Length: 2\r\n\r\nno")
                return
            accept = base64.b64encode(hashlib.sha1(
                (headers["sec-websocket-key"] +
                 "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest())
            answer = (b"HTTP/1.1 101 Switching Protocols\r\n"
                      b"Upgrade: websocket\r\nConnection: Upgrade\r\n"
                      b"Sec-WebSocket-Accept: " + accept + b"\r\n")
            if "sec-websocket-protocol" in headers:
                chosen = headers["sec-websocket-protocol"].split(",")[-1]
                answer += b"Sec-WebSocket-Protocol: " + \
                    chosen.strip().encode() + b"\r\n"
            self.request.sendall(answer + b"\r\n")
            while True:
                b0, b1 = self.read(2)
                length = b1 & 0x7f
                if length == 126:
                    length = struct.unpack(">H", self.read(2))[0]
                elif length == 127:
                    length = struct.unpack(">Q", self.read(8))[0]
                mask = self.read(4)
                payload = bytes(b ^ mask[i % 4]
                                for i, b in enumerate(self.read(length)))
                opcode = b0 & 0x0f
                if opcode == 8:
                    self.request.sendall(self.frame(8, payload))
                    return
                if payload == b"close-me":
                    self.request.sendall(
                        self.frame(8, struct.pack(">H", 4001) + b"bye"))
                    continue
                if opcode in (1, 2):
                    # A ping first: the client must answer it and go on.
                    self.request.sendall(self.frame(9, b"p"))
                    self.request.sendall(self.frame(opcode, payload))
        except (EOFError, ConnectionError, OSError):
            pass


def free_port():
    """A loopback port nothing listens on."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebApisNetworkTest(QvTestCase):

    def start_server(self, pages=None, allow_origin=None):
        handler = type("PageHandler", (Handler,),
                       {"pages": pages or {}, "allow_origin": allow_origin})
        server = self.serve(handler)
        return "http://127.0.0.1:%d" % server.server_address[1]

    def run_web_page(self, script, extra_servers=()):
        """Serves a page running |script| (no Node); what it reported."""
        page = "<html><head><title>t</title></head><body><script>%s\n%s" \
               "</script></body></html>" % (REPORT, script)
        origin = self.start_server({"/index.html": page})
        app = self.make_app("app", {"package.json": json.dumps({
            "name": "web-apis-net", "main": origin + "/index.html"})})
        result = self.run_qv([app], driver=DONE_DRIVER, timeout=60)
        self.assertEqual(result.code, 0, result)
        shown = [e["title"][len("result:"):]
                 for e in self.events("window.title")
                 if e["title"].startswith("result:")]
        self.assertEqual(len(shown), 1, result)
        seen = json.loads(shown[0])
        self.assertNotIn("error", seen, seen.get("error"))
        return seen

    def test_async_xhr_leaves_timers_running_and_fires_in_order(self):
        seen = self.run_web_page("""
var ticks = 0, log = [];
setInterval(function() { ticks++; }, 50);
var xhr = new XMLHttpRequest();
events(xhr, log);
xhr.open('GET', '/slow');
xhr.send();
log.push('sent');
xhr.onloadend = function() {
  report({ticks: ticks, log: log, text: xhr.responseText,
          status: xhr.status, url: xhr.responseURL});
};
""")
        # 1.5 s of server delay: the page's timers kept running.
        self.assertGreaterEqual(seen["ticks"], 10, seen)
        self.assertEqual(seen["text"], "slow answer")
        self.assertEqual(seen["status"], 200)
        self.assertTrue(seen["url"].endswith("/slow"))
        self.assertEqual(seen["log"][:3], ["rs1", "loadstart:0/0?", "sent"])
        self.assertEqual(seen["log"][-4:],
                         ["progress:11/11", "rs4", "load:11/11",
                          "loadend:11/11"])
        self.assertIn("rs2", seen["log"])

    def test_progress_follows_the_bytes_received(self):
        seen = self.run_web_page("""
var log = [], loaded = [];
var xhr = new XMLHttpRequest();
events(xhr, log);
xhr.onprogress = function(e) { loaded.push([e.loaded, e.total, e.lengthComputable]); };
xhr.open('GET', '/chunks');
xhr.send();
xhr.onloadend = function() {
  report({log: log, loaded: loaded, size: xhr.response.length});
};
""")
        total = CHUNK * CHUNKS
        self.assertEqual(seen["size"], total)
        loaded = seen["loaded"]
        # The body came in pieces over 600 ms: progress was seen on the way.
        self.assertGreaterEqual(len(loaded), 3, loaded)
        self.assertTrue(all(l[1] == total and l[2] for l in loaded), loaded)
        values = [l[0] for l in loaded]
        self.assertEqual(values, sorted(values))
        self.assertLess(values[0], total)
        self.assertEqual(values[-1], total)
        order = [e.split(":")[0] for e in seen["log"]]
        self.assertEqual(order[:3], ["rs1", "loadstart", "rs2"])
        self.assertEqual(order[-3:], ["rs4", "load", "loadend"])
        self.assertLess(order.index("rs3"), order.index("progress"))

    def test_abort_and_network_errors(self):
        refused = free_port()
        seen = self.run_web_page("""
var out = {};
var xhr = new XMLHttpRequest(), log = [];
events(xhr, log);
xhr.open('GET', '/slow');
xhr.send();
setTimeout(function() {
  xhr.abort();
  out.xhrAbort = log;
  var controller = new AbortController();
  var pending = fetch('/slow', {signal: controller.signal});
  setTimeout(function() { controller.abort(); }, 50);
  pending.then(function() { out.fetchAbort = 'resolved'; },
               function(e) { out.fetchAbort = e.name; })
  .then(function() { return fetch('http://127.0.0.1:%(port)d/'); })
  .then(function() { out.refused = 'resolved'; },
        function(e) { out.refused = [e.name, e.message]; })
  .then(function() {
    var bad = new XMLHttpRequest(), badLog = [];
    events(bad, badLog);
    bad.open('GET', 'http://127.0.0.1:%(port)d/');
    bad.onloadend = function() {
      out.xhrRefused = badLog;
      out.xhrStatus = bad.status;
      report(out);
    };
    bad.send();
  }).catch(failed);
}, 100);
""" % {"port": refused})
        self.assertEqual(seen["xhrAbort"],
                         ["rs1", "loadstart:0/0?", "rs4", "abort:0/0?",
                          "loadend:0/0?"])
        self.assertEqual(seen["fetchAbort"], "AbortError")
        self.assertEqual(seen["refused"], ["TypeError", "Failed to fetch"])
        self.assertEqual(seen["xhrRefused"],
                         ["rs1", "loadstart:0/0?", "rs4", "error:0/0?",
                          "loadend:0/0?"])
        self.assertEqual(seen["xhrStatus"], 0)

    def test_fetch_requests_and_responses(self):
        seen = self.run_web_page("""
var out = {};
fetch('/json').then(function(r) {
  out.json = {status: r.status, ok: r.ok, type: r.type,
              contentType: r.headers.get('content-type'),
              extra: r.headers.get('x-extra')};
  return r.json();
}).then(function(body) {
  out.body = body;
  var form = new FormData();
  form.append('field', 'value');
  form.append('file', new Blob(['file bytes'], {type: 'text/x'}), 'f.txt');
  return fetch('/echo', {method: 'POST', body: form,
                         headers: {'X-Custom': 'custom'}});
}).then(function(r) { return r.json(); }).then(function(echo) {
  out.multipart = echo;
  return fetch('/echo', {method: 'PUT', body: new Uint8Array([104, 105])});
}).then(function(r) { return r.json(); }).then(function(echo) {
  out.bytes = echo;
  return fetch('/redirect');
}).then(function(r) {
  out.redirect = {url: r.url, status: r.status, redirected: r.redirected};
  return fetch('/redirect', {redirect: 'error'}).then(
      function() { out.redirectError = 'resolved'; },
      function(e) { out.redirectError = e.name; });
}).then(function() {
  return fetch('/redirect', {redirect: 'manual'});
}).then(function(r) {
  out.manual = [r.type, r.status];
  return fetch('/json').then(function(r) {
    var reader = r.body.getReader(), size = 0;
    function pump() {
      return reader.read().then(function(step) {
        if (step.done) return size;
        size += step.value.length;
        return pump();
      });
    }
    return pump();
  });
}).then(function(size) {
  out.streamed = size;
  var xhr = new XMLHttpRequest();
  xhr.open('POST', '/echo', false);
  xhr.setRequestHeader('X-Custom', 'sync');
  xhr.send('sync body');
  out.sync = JSON.parse(xhr.responseText);
  report(out);
}).catch(failed);
""")
        self.assertEqual(seen["json"], {"status": 200, "ok": True,
                                        "type": "basic",
                                        "contentType": "application/json",
                                        "extra": "yes"})
        self.assertEqual(seen["body"], {"list": [1, 2, 3]})
        multipart = seen["multipart"]
        self.assertEqual(multipart["method"], "POST")
        self.assertEqual(multipart["custom"], "custom")
        self.assertTrue(multipart["type"].startswith(
            "multipart/form-data; boundary="), multipart)
        boundary = multipart["type"].split("boundary=")[1]
        self.assertIn('--%s\r\nContent-Disposition: form-data; name="field"'
                      '\r\n\r\nvalue\r\n' % boundary, multipart["body"])
        self.assertIn('Content-Disposition: form-data; name="file"; '
                      'filename="f.txt"\r\nContent-Type: text/x\r\n\r\n'
                      'file bytes\r\n', multipart["body"])
        self.assertTrue(multipart["body"].endswith("--%s--\r\n" % boundary))
        self.assertEqual(seen["bytes"]["method"], "PUT")
        self.assertEqual(seen["bytes"]["body"], "hi")
        self.assertEqual(seen["redirect"]["status"], 200)
        self.assertTrue(seen["redirect"]["redirected"])
        self.assertEqual(seen["redirectError"], "TypeError")
        self.assertEqual(seen["manual"], ["opaqueredirect", 0])
        self.assertTrue(seen["redirect"]["url"].endswith("/json"))
        self.assertEqual(seen["streamed"], len(b'{"list": [1, 2, 3]}'))
        self.assertEqual(seen["sync"]["custom"], "sync")
        self.assertEqual(seen["sync"]["body"], "sync body")
        self.assertEqual(seen["sync"]["type"], "text/plain;charset=UTF-8")

    def test_cross_origin_needs_the_servers_consent(self):
        closed = self.start_server()
        open_ = self.start_server(allow_origin="*")
        seen = self.run_web_page("""
var out = {};
fetch('%(closed)s/json').then(function() { out.closed = 'resolved'; },
                              function(e) { out.closed = e.name; })
.then(function() { return fetch('%(open)s/json'); })
.then(function(r) {
  out.open = {type: r.type, extra: r.headers.get('x-extra'),
              contentType: r.headers.get('content-type')};
  var xhr = new XMLHttpRequest();
  xhr.open('GET', '%(closed)s/json');
  xhr.onloadend = function() {
    out.xhrClosed = xhr.status;
    report(out);
  };
  xhr.send();
}).catch(failed);
""" % {"closed": closed, "open": open_})
        self.assertEqual(seen["closed"], "TypeError")
        # A CORS answer shows only the safelisted headers.
        self.assertEqual(seen["open"], {"type": "cors", "extra": None,
                                        "contentType": "application/json"})
        self.assertEqual(seen["xhrClosed"], 0)

    def start_websocket_server(self):
        server = socketserver.ThreadingTCPServer(("127.0.0.1", 0),
                                                 WebSocketEcho)
        server.daemon_threads = True
        server.seen = []
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return server

    def test_websocket_talks_to_a_server_through_the_browser(self):
        server = self.start_websocket_server()
        refused = free_port()
        seen = self.run_web_page("""
var base = 'ws://127.0.0.1:%(port)d';
var out = {log: []};
function watch(ws, name) {
  ws.onopen = function() { out.log.push(name + ' open ' + ws.readyState); };
  ws.onerror = function(e) { out.log.push(name + ' error ' + e.type); };
}
function step(n) {
  if (n === 0) {
    var ws = new WebSocket(base + '/echo?x=1', ['one', 'two']);
    watch(ws, 'echo');
    ws.binaryType = 'arraybuffer';
    var got = [];
    ws.addEventListener('open', function() {
      out.protocol = ws.protocol;
      ws.send('héllo');
      ws.send(new Uint8Array([1, 2, 250]));
      ws.send(new Blob(['blob']));
      out.buffered = ws.bufferedAmount;
    });
    ws.onmessage = function(e) {
      got.push(typeof e.data === 'string' ? e.data :
               Array.from(new Uint8Array(e.data)).join(','));
      if (got.length === 2) ws.binaryType = 'blob';
      if (got.length === 3) {
        out.blobMessage = e.data instanceof Blob;
        e.data.text().then(function(text) {
          got[2] = text;
          ws.close(1000, 'done');
        });
      }
    };
    ws.onclose = function(e) {
      out.echo = {got: got, code: e.code, reason: e.reason,
                  clean: e.wasClean, state: ws.readyState,
                  buffered: ws.bufferedAmount};
      step(1);
    };
  } else if (n === 1) {
    var closing = new WebSocket(base + '/closer');
    watch(closing, 'closer');
    closing.addEventListener('open', function() { closing.send('close-me'); });
    closing.onclose = function(e) {
      out.serverClose = [e.code, e.reason, e.wasClean];
      step(2);
    };
  } else if (n === 2) {
    var refused = new WebSocket('ws://127.0.0.1:%(refused)d/');
    watch(refused, 'refused');
    refused.onclose = function(e) {
      out.refused = [e.code, e.wasClean, refused.readyState];
      step(3);
    };
  } else {
    var plain = new WebSocket(base + '/not-ws');
    watch(plain, 'plain');
    plain.onclose = function(e) {
      out.notWebSocket = [e.code, e.wasClean];
      report(out);
    };
  }
}
step(0);
""" % {"port": server.server_address[1], "refused": refused})
        self.assertEqual(seen["protocol"], "two")
        self.assertEqual(seen["buffered"], len("héllo".encode()) + 3 + 4)
        self.assertEqual(seen["echo"], {"got": ["héllo", "1,2,250", "blob"],
                                        "code": 1000, "reason": "done",
                                        "clean": True, "state": 3,
                                        "buffered": 0})
        self.assertTrue(seen["blobMessage"])
        self.assertEqual(seen["serverClose"], [4001, "bye", True])
        self.assertEqual(seen["refused"], [1006, False, 3])
        self.assertEqual(seen["notWebSocket"], [1006, False])
        self.assertEqual(seen["log"], ["echo open 1", "closer open 1",
                                       "refused error error",
                                       "plain error error"])
        # The browser's handshake: the page's path and query, its origin,
        # its protocols.
        echo = server.seen[0]
        self.assertEqual(echo["path"], "/echo?x=1")
        self.assertTrue(echo["origin"].startswith("http://127.0.0.1:"), echo)
        self.assertEqual(echo["protocol"], "one, two")

    def test_node_page_fetches_from_its_own_server(self):
        page = """<html><body><script>
var http = require('http'), fs = require('fs');
var out = {};
function finish() {
  fs.writeFileSync(process.cwd() + '/result.json', JSON.stringify(out));
  process.exit(0);
}
setTimeout(function() { out.timedOut = true; finish(); }, 20000);
var server = http.createServer(function(req, res) {
  setTimeout(function() {
    res.setHeader('Content-Type', 'application/json');
    res.end(JSON.stringify({path: req.url, from: 'same page'}));
  }, 200);
});
server.listen(0, '127.0.0.1', function() {
  var base = 'http://127.0.0.1:' + server.address().port;
  fetch(base + '/fetched').then(function(r) { return r.json(); })
  .then(function(body) {
    out.fetch = body;
    var xhr = new XMLHttpRequest();
    xhr.open('GET', base + '/xhr');
    xhr.onload = function() {
      out.xhr = JSON.parse(xhr.responseText);
      out.urlIsPages = URL === window.URL && typeof URL.createObjectURL;
      // The app's own files, through the browser too.
      fetch('data.json').then(function(r) {
        out.file = [r.status, r.ok];
        return r.json();
      }).then(function(body) { out.fileBody = body; finish(); },
              function(e) { out.file = String(e); finish(); });
    };
    xhr.onerror = function() { out.xhr = 'error'; finish(); };
    xhr.send();
  }).catch(function(e) { out.error = String(e); finish(); });
});
</script></body></html>"""
        root = self.make_app("node-app", {
            "package.json": json.dumps({"name": "web-apis-node",
                                        "main": "index.html"}),
            "index.html": page,
            "data.json": '{"local": true}'})
        start = time.monotonic()
        result = self.run_qv([root], driver=None, timeout=60)
        elapsed = time.monotonic() - start
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(root, "result.json")) as f:
            seen = json.load(f)
        self.assertNotIn("timedOut", seen)
        self.assertNotIn("error", seen)
        self.assertEqual(seen["fetch"], {"path": "/fetched",
                                         "from": "same page"})
        self.assertEqual(seen["xhr"], {"path": "/xhr", "from": "same page"})
        self.assertEqual(seen["urlIsPages"], "function")
        self.assertEqual(seen["file"], [200, True])
        self.assertEqual(seen["fileBody"], {"local": True})
        self.assertLess(elapsed, 20, "the page was not blocked")


if __name__ == "__main__":
    unittest.main()
