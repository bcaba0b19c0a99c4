#!/usr/bin/env python3
"""The debugging port's cost, in one run of qv on one page.

Round trip: Runtime.evaluate("1+1") over the page's WebSocket against a
plain WebSocket echo on the same loopback (a server in this script);
target at most 3.0 times the echo. Idle session: the page times batches of
timers with no client, then with a client attached (Runtime and Debugger
enabled) that sends nothing; target under 5% slower.

  bench/devtools/devtools_bench.py [--qv build/out/qv] [--trips 2000]
"""

import argparse
import base64
import hashlib
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from page_app import write_app
from ws_client import WebSocket

GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

# Batches of 2,000 zero-delay timers, timed until the last fires; a phase
# is 30 batches. The first phase runs at once, the second once the bench
# has attached its client (it writes "attached").
PAGE = """<html><head><title>bench</title></head><body><script>
var fs = require('fs'), path = require('path'), root = process.cwd();
function batch(done) {
  var left = 2000, start = performance.now();
  for (var i = 0; i < 2000; ++i)
    setTimeout(function() { if (--left === 0) done(performance.now() - start); }, 0);
}
function phase(name, then) {
  var times = [];
  (function next() {
    if (times.length === 30) {
      fs.writeFileSync(path.join(root, name + '.json'), JSON.stringify(times));
      then();
      return;
    }
    batch(function(ms) { times.push(ms); setTimeout(next, 5); });
  })();
}
setTimeout(function() {
  phase('alone', function wait() {
    if (!fs.existsSync(path.join(root, 'attached'))) { setTimeout(wait, 20); return; }
    phase('attached', function() {
      var stop = path.join(root, 'stop');
      (function end() { if (fs.existsSync(stop)) process.exit(0); else setTimeout(end, 20); })();
    });
  });
}, 300);
</script></body></html>
"""


def echo_server():
    """A WebSocket echo server on loopback; its port."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)

    def serve():
        conn, _ = listener.accept()
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        head = b""
        while b"\r\n\r\n" not in head:
            head += conn.recv(4096)
        key = [l.split(b":", 1)[1].strip() for l in head.split(b"\r\n")
               if l.lower().startswith(b"sec-websocket-key")][0]
        accept = base64.b64encode(hashlib.sha1(key + GUID.encode()).digest())
        conn.sendall(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket"
                     b"\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
                     accept + b"\r\n\r\n")
        buffer = b""
        while True:
            while len(buffer) < 6:
                chunk = conn.recv(65536)
                if not chunk:
                    return
                buffer += chunk
            length = buffer[1] & 0x7f
            offset = 2
            if length == 126:
                length = int.from_bytes(buffer[2:4], "big")
                offset = 4
            while len(buffer) < offset + 4 + length:
                buffer += conn.recv(65536)
            mask = buffer[offset:offset + 4]
            payload = bytes(b ^ mask[i % 4] for i, b in
                            enumerate(buffer[offset + 4:offset + 4 + length]))
            buffer = buffer[offset + 4 + length:]
            head = bytes([0x81, len(payload)]) if len(payload) < 126 else \
                bytes([0x81, 126]) + len(payload).to_bytes(2, "big")
            conn.sendall(head + payload)

    threading.Thread(target=serve, daemon=True).start()
    return listener.getsockname()[1]


def round_trips(client, message, trips):
    times = []
    for i in range(trips):
        text = message.replace("$ID", str(i + 1))
        start = time.perf_counter()
        client.send(text)
        while True:
            reply = client.recv_text()
            if reply.startswith('{"id":%d,' % (i + 1)) or reply == text:
                break
        times.append((time.perf_counter() - start) * 1e6)
    return statistics.median(times)


def wait_for(path, timeout=60):
    deadline = time.time() + timeout
    while not os.path.exists(path):
        if time.time() > deadline:
            sys.exit("timed out waiting for " + path)
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--trips", type=int, default=2000)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        app = write_app(os.path.join(tmp, "app"), "devtools-bench", PAGE)
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
        probe.close()
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp)
        qv = subprocess.Popen([args.qv, "--remote-debugging-port=%d" % port,
                               app], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        try:
            wait_for(os.path.join(app, "alone.json"))
            targets = json.loads(urllib.request.urlopen(
                "http://127.0.0.1:%d/json" % port, timeout=10).read())
            page = WebSocket(port, "/devtools/page/" + targets[0]["id"])
            for n, method in enumerate(["Runtime.enable", "Debugger.enable"]):
                page.send('{"id":%d,"method":"%s"}' % (100000 + n, method))
                while not page.recv_text().startswith('{"id":%d,' % (100000 + n)):
                    pass
            open(os.path.join(app, "attached"), "w").close()
            wait_for(os.path.join(app, "attached.json"))
            evaluate = round_trips(
                page, '{"id":$ID,"method":"Runtime.evaluate",'
                '"params":{"expression":"1+1"}}', args.trips)
            echo = round_trips(WebSocket(echo_server(), "/", timeout=10),
                               '{"id":$ID,"method":"Runtime.evaluate",'
                               '"params":{"expression":"1+1"}}', args.trips)
            open(os.path.join(app, "stop"), "w").close()
            qv.wait(timeout=30)
            with open(os.path.join(app, "alone.json")) as f:
                alone = statistics.median(json.load(f)[5:])
            with open(os.path.join(app, "attached.json")) as f:
                attached = statistics.median(json.load(f)[5:])
        finally:
            if qv.poll() is None:
                qv.kill()

    print("Runtime.evaluate(\"1+1\") round trip: median %.0f us; plain "
          "WebSocket echo: %.0f us; ratio=%.2f target=3.0" %
          (evaluate, echo, evaluate / echo))
    print("2,000 timers: %.2f ms alone, %.2f ms with an idle session "
          "attached; cost=%.1f%% target=5%%" %
          (alone, attached, (attached / alone - 1) * 100))


if __name__ == "__main__":
    main()
