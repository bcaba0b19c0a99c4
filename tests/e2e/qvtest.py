"""Shared helpers of the end-to-end tests: run the real qv on fixture apps.

Every run gets a fresh HOME and XDG folders and a time limit. Tests that look
at files beside the executable (debug.log, an appended archive) run a private
copy of the output folder so that parallel tests never share one.
"""

import http.server
import json
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import unittest
import zipfile
import zlib

QV_OUT_DIR = os.environ.get("QV_OUT_DIR") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build", "out")
QV_BIN = os.path.join(QV_OUT_DIR, "qv")
FIXTURES = os.path.join(os.path.dirname(__file__), "..", "fixtures")
DEFAULT_TIMEOUT = 60
# Set by scripts/test-sanitized: the executable under test is an ASan build,
# whose allocator keeps freed memory in quarantine (resident sizes are not
# the product's).
SANITIZED = bool(os.environ.get("QV_SANITIZED"))

# Plays a user who closes every window as soon as it shows, so that a run
# ends by itself once the first page is up.
CLOSE_ON_SHOW = [{"on": {"event": "window.show"},
                  "do": {"action": "close_window", "window": "$match",
                         "delay_ms": 100}}]

# A rule's last resort: the user gives up on a page that never gets where
# the test waits for, well after any page, loaded or slow (the sanitized
# build under load), gets there, and well before a run's time limit
# (DEFAULT_TIMEOUT), so that the test fails on what it checks.
GIVE_UP_MS = 40000

# The dispatcher bindings' script in qv.pak.
DISPATCHER_BINDINGS_ID = 57506


def pak_resource(pak_path, resource_id):
    """The bytes of one resource of a version 4 pack, or None."""
    try:
        with open(pak_path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if len(data) < 9:
        return None
    version, count = struct.unpack_from("<II", data, 0)
    if version != 4:
        return None
    entries = [struct.unpack_from("<HI", data, 9 + 6 * i)
               for i in range(count + 1)]
    for (rid, start), (_, end) in zip(entries, entries[1:]):
        if rid == resource_id:
            return data[start:end]
    return None


_qv_gui_available = None


def qv_gui_available():
    """Whether this build's pages can require('qv.gui'): its dispatcher
    bindings are more than the placeholder (they define requireQvGui)."""
    global _qv_gui_available
    if _qv_gui_available is None:
        script = pak_resource(os.path.join(QV_OUT_DIR, "qv.pak"),
                              DISPATCHER_BINDINGS_ID) or b""
        _qv_gui_available = b"requireQvGui" in script
    return _qv_gui_available


def png_bytes(width, height, rgb=b"\xff\x00\x00"):
    """An opaque RGB PNG of one colour."""
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body +
                struct.pack(">I", zlib.crc32(body) & 0xffffffff))
    rows = b"".join(b"\0" + rgb * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0,
                                       0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# What the page engine logs when one of its internal scripts throws.
INTERNAL_SCRIPT_FAILURE = "Internal engine script failed"


class Result:
    def __init__(self, code, stdout, stderr):
        self.code = code
        self.stdout = stdout
        self.stderr = stderr

    def __repr__(self):
        return "Result(code=%r, stdout=%r, stderr=%r)" % (
            self.code, self.stdout[-2000:], self.stderr[-2000:])


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """A loopback handler that logs nothing and answers whole bodies."""

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type, headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


_npm_folders = {}


def npm_modules(area, packages):
    """node_modules holding |packages|, installed once per machine under
    .deps/npm/<area>/ (the installed set is remembered by a marker file)."""
    if area not in _npm_folders:
        deps = os.path.join(os.path.dirname(__file__), "..", "..", ".deps",
                            "npm", area)
        marker = os.path.join(deps, "installed-" + "-".join(packages))
        if not os.path.exists(marker):
            os.makedirs(deps, exist_ok=True)
            subprocess.run(["npm", "install", "--no-audit", "--no-fund",
                            "--prefix", deps] + list(packages), check=True,
                           stdout=subprocess.DEVNULL, timeout=600)
            open(marker, "w").close()
        _npm_folders[area] = os.path.join(deps, "node_modules")
    return _npm_folders[area]


class QvTestCase(unittest.TestCase):
    """Gives each test a scratch folder and a private environment."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="qv-e2e-")
        self.home = os.path.join(self.tmp, "home")
        os.makedirs(os.path.join(self.home, ".config"))
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "TMPDIR": os.path.join(self.tmp, "tmp"),
            "LANG": "C.UTF-8",
        }
        os.makedirs(self.env["TMPDIR"])

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.tmp, *parts)

    def serve(self, handler):
        """Serves |handler| on a loopback port for this test; the server."""
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return server

    def write(self, relative, text, mode="w"):
        full = self.path(relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, mode) as f:
            f.write(text)
        return full

    def make_app(self, name, files):
        """Writes a folder app from {relative path: text or bytes}."""
        root = self.path(name)
        for relative, content in files.items():
            full = os.path.join(root, relative)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb" if isinstance(content, bytes) else "w") as f:
                f.write(content)
        os.makedirs(root, exist_ok=True)
        return root

    def make_zip(self, name, files):
        """Writes a zip archive from {entry name: text or bytes}."""
        full = self.path(name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with zipfile.ZipFile(full, "w", zipfile.ZIP_DEFLATED) as z:
            for entry, content in files.items():
                z.writestr(entry, content)
        return full

    def private_qv(self, name="bin"):
        """A copy of the output folder; lib/ is linked, not copied."""
        folder = self.path(name)
        os.makedirs(folder)
        shutil.copy2(QV_BIN, os.path.join(folder, "qv"))
        shutil.copy2(os.path.join(QV_OUT_DIR, "qv.pak"),
                     os.path.join(folder, "qv.pak"))
        os.symlink(os.path.abspath(os.path.join(QV_OUT_DIR, "lib")),
                   os.path.join(folder, "lib"))
        return os.path.join(folder, "qv")

    def run_qv(self, args, qv=None, cwd=None, timeout=DEFAULT_TIMEOUT,
               env=None, driver=CLOSE_ON_SHOW):
        """Runs qv to its end with a journal, and the driver's rules when
        given (by default the user closes each window once it shows)."""
        self.runs = getattr(self, "runs", 0) + 1
        self.journal = self.path("journal-%d.jsonl" % self.runs)
        full_env = dict(self.env)
        full_env["QV_JOURNAL"] = self.journal
        if driver is not None:
            driver_file = self.path("driver-%d.json" % self.runs)
            with open(driver_file, "w") as f:
                json.dump(driver, f)
            full_env["QV_DRIVER"] = driver_file
        if env:
            full_env.update(env)
        # A bound, not a wait: the sanitized build runs several times slower,
        # and under a loaded machine's -j12 more so.
        if SANITIZED:
            timeout *= 2
        proc = subprocess.run([qv or QV_BIN] + list(args), cwd=cwd or self.tmp,
                              env=full_env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout,
                              stdin=subprocess.DEVNULL)
        result = Result(proc.returncode, proc.stdout.decode("utf-8", "replace"),
                        proc.stderr.decode("utf-8", "replace"))
        # The engine's own scripts never fail, whatever the page does.
        if INTERNAL_SCRIPT_FAILURE in result.stderr:
            self.fail("an internal engine script failed: %r" % result)
        return result

    def events(self, name=None, journal=None):
        """The journal's events of the last run, optionally of one name."""
        path = journal or self.journal
        if not os.path.exists(path):
            return []
        with open(path) as f:
            events = [json.loads(line) for line in f if line.strip()]
        return [e for e in events if name is None or e["event"] == name]


# A page prelude: note(what) appends to result.json in the app folder;
# finish(after) notes "end" and closes the window.
NOTE_PRELUDE = """
var gui = require('qv.gui');
var win = gui.Window.get();
var fs = require('fs');
var path = require('path');
var log = [];
function note(what) {
  log.push(what);
  fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                   JSON.stringify(log));
}
function finish(after) {
  setTimeout(function() { note('end'); win.close(true); }, after || 400);
}
"""

FRAMELESS_WINDOW = {"frame": False, "toolbar": False, "x": 100, "y": 100,
                    "width": 400, "height": 300}
