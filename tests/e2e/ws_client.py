"""A minimal text-frame WebSocket client over a plain socket, for the
devtools tests and benchmark."""

import json
import os
import socket


class WebSocket:
    """A minimal text-frame WebSocket client over a plain socket."""

    def __init__(self, port, path, origin=None, timeout=5):
        self.sock = socket.create_connection(("127.0.0.1", port),
                                             timeout=timeout)
        # Each message goes out at once (round trips are timed).
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        lines = ["GET %s HTTP/1.1" % path, "Host: 127.0.0.1:%d" % port,
                 "Upgrade: websocket", "Connection: Upgrade",
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==",
                 "Sec-WebSocket-Version: 13"]
        if origin is not None:
            lines.append("Origin: " + origin)
        self.sock.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                break
            self.buffer += chunk
        head, _, self.buffer = self.buffer.partition(b"\r\n\r\n")
        self.status = int(head.split(b" ")[1]) if head else 0

    def send(self, message):
        data = (message if isinstance(message, str)
                else json.dumps(message)).encode()
        mask = os.urandom(4)
        if len(data) < 126:
            header = bytes([0x81, 0x80 | len(data)])
        elif len(data) < 65536:
            header = bytes([0x81, 0x80 | 126]) + len(data).to_bytes(2, "big")
        else:
            header = bytes([0x81, 0x80 | 127]) + len(data).to_bytes(8, "big")
        # XOR with the repeated mask, fast enough for large messages.
        repeated = (mask * (len(data) // 4 + 1))[:len(data)]
        body = (int.from_bytes(data, "big") ^
                int.from_bytes(repeated, "big")).to_bytes(len(data), "big") \
            if data else b""
        self.sock.sendall(header + mask + body)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise OSError("closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def recv_text(self):
        first, second = self._read(2)
        length = second & 0x7f
        if length == 126:
            length = int.from_bytes(self._read(2), "big")
        elif length == 127:
            length = int.from_bytes(self._read(8), "big")
        payload = self._read(length)
        if first & 0x0f == 8:
            raise OSError("close frame")
        return payload.decode()

    def recv(self):
        return json.loads(self.recv_text())

    def until(self, test):
        """Messages up to and including the first that |test| accepts."""
        seen = []
        while True:
            message = self.recv()
            seen.append(message)
            if test(message):
                return seen

    def close(self):
        self.sock.close()
