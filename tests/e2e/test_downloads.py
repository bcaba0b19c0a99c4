"""A main-frame navigation to an attachment or to a type pages cannot show
becomes a download: the save-as dialog opens over the page's window, the
body lands where the user said, and the page stays."""

import http.server
import json
import os
import threading
import time
import unittest

from qvtest import QvTestCase

PAYLOAD = bytes(range(256)) * 1024 + b"tail"

PAGE = b"""<html><head><title>start</title></head><body><script>
setTimeout(function () { location.href = '%s'; }, 50);
</script></body></html>"""

# Starts a download, then asks the server until it saw the transfer end.
WATCH_PAGE = b"""<html><head><title>start</title></head><body><script>
setTimeout(function () { location.href = '/slow.bin'; }, 50);
function poll() {
  var xhr = new XMLHttpRequest();
  xhr.open('GET', '/status', false);
  xhr.send();
  if (xhr.responseText == 'aborted')
    document.title = 'aborted';
  else
    setTimeout(poll, 100);
}
setTimeout(poll, 100);
</script></body></html>"""

SLOW_CHUNK = b"s" * 65536
SLOW_CHUNKS = 1024  # 64 MiB at 20 ms a chunk: never done within a test.


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/page"):
            target = self.path.split("?to=", 1)[1]
            body, headers = PAGE % target.encode(), {"Content-Type": "text/html"}
        elif self.path == "/file.bin":
            body = PAYLOAD
            headers = {"Content-Type": "application/octet-stream",
                       "Content-Disposition": 'attachment; filename="report.bin"'}
        elif self.path == "/watch":
            body, headers = WATCH_PAGE, {"Content-Type": "text/html"}
        elif self.path == "/status":
            body = b"aborted" if self.server.aborted.is_set() else b"running"
            headers = {"Content-Type": "text/plain"}
        elif self.path == "/slow.bin":
            self.send_slowly()
            return
        elif self.path == "/broken.bin":
            # Declares more than it sends, then hangs up: the transfer fails.
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Disposition",
                             'attachment; filename="broken.bin"')
            self.send_header("Content-Length", str(len(PAYLOAD) * 4))
            self.end_headers()
            self.wfile.write(PAYLOAD)
            self.wfile.flush()
            self.close_connection = True
            return
        elif self.path == "/":
            # No name at all: nothing in the header, no path component.
            body = PAYLOAD[:1000]
            headers = {"Content-Type": "application/octet-stream"}
        else:
            self.send_error(404)
            return
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_slowly(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Disposition",
                         'attachment; filename="report.bin"')
        self.send_header("Content-Length",
                         str(len(SLOW_CHUNK) * SLOW_CHUNKS))
        self.end_headers()
        try:
            for _ in range(SLOW_CHUNKS):
                self.wfile.write(SLOW_CHUNK)
                self.wfile.flush()
                time.sleep(0.02)
        except (BrokenPipeError, ConnectionResetError):
            self.server.aborted.set()

    def log_message(self, *args):
        pass


class DownloadsTest(QvTestCase):

    def setUp(self):
        super().setUp()
        self.server = self.serve(Handler)
        self.server.aborted = threading.Event()
        self.port = self.server.server_address[1]
        self.data = os.path.join(self.home, ".config", "dl")

    def run_download(self, target, answer):
        manifest = {"name": "dl", "main": "http://127.0.0.1:%d/page?to=%s"
                    % (self.port, target)}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        if answer is None:
            act = [{"action": "close_window", "window": 1, "delay_ms": 300}]
        else:
            act = [{"action": "answer_dialog", "answer": answer},
                   {"action": "close_window", "window": 1, "delay_ms": 500}]
        driver = [{"on": {"event": "dialog.open", "kind": "select_file"},
                   "do": act}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        dialogs = self.events("dialog.open")
        self.assertEqual(len(dialogs), 1, result)
        # The navigation did not commit: the first page is still shown.
        titles = [e["title"] for e in self.events("window.title")]
        self.assertEqual(titles[-1], "start")
        return dialogs[0]

    def test_attachment_is_saved_where_the_user_chose(self):
        chosen = self.path("out", "saved.bin")
        os.makedirs(os.path.dirname(chosen))
        dialog = self.run_download("/file.bin", {"path": chosen})
        downloads = os.path.join(self.data, "Downloads")
        self.assertEqual(dialog["type"], "save_as")
        self.assertEqual(dialog["window"], 1)
        self.assertEqual(dialog["title"], "")
        self.assertEqual(dialog["default_path"],
                         os.path.join(downloads, "report.bin"))
        self.assertEqual(dialog["filters"], [["bin"]])
        self.assertTrue(dialog["include_all_files"])
        self.assertEqual(dialog["filter_index"], 0)
        # The first download made the folder.
        self.assertTrue(os.path.isdir(downloads))
        with open(chosen, "rb") as f:
            self.assertEqual(f.read(), PAYLOAD)
        self.assertEqual(os.listdir(os.path.dirname(chosen)), ["saved.bin"])

    def stray_files(self):
        """Files anywhere in the test's folders that a download made."""
        found = []
        for folder, _, files in os.walk(self.tmp):
            found += [os.path.join(folder, f) for f in files
                      if f.startswith(("report", "broken", ".qv."))
                      or f.endswith(".crdownload")]
        return found

    def test_cancelled_dialog_leaves_no_file(self):
        manifest = {"name": "dl",
                    "main": "http://127.0.0.1:%d/watch" % self.port}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        driver = [{"on": {"event": "dialog.open", "kind": "select_file"},
                   "do": {"action": "answer_dialog",
                          "answer": {"cancel": True}}},
                  {"on": {"event": "window.title", "title": "aborted"},
                   "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        # The page saw the server's transfer cut off while it still ran.
        self.assertIn("aborted",
                      [e["title"] for e in self.events("window.title")])
        self.assertEqual(len(self.events("dialog.answer")), 1)
        self.assertEqual(os.listdir(os.path.join(self.data, "Downloads")), [])
        self.assertEqual(self.stray_files(), [])

    def test_failed_transfer_keeps_what_the_user_chose(self):
        # An existing file chosen in save-as, and an existing empty folder.
        folder = self.path("out")
        os.makedirs(folder)
        chosen_file = os.path.join(folder, "precious.txt")
        with open(chosen_file, "w") as f:
            f.write("precious")
        chosen_dir = os.path.join(folder, "empty")
        os.makedirs(chosen_dir)
        for chosen in (chosen_file, chosen_dir):
            with self.subTest(chosen):
                self.run_download("/broken.bin", {"path": chosen})
                self.assertEqual(sorted(os.listdir(folder)),
                                 ["empty", "precious.txt"])
                with open(chosen_file) as f:
                    self.assertEqual(f.read(), "precious")
                self.assertEqual(os.listdir(chosen_dir), [])
                self.assertEqual(self.stray_files(), [])
        # A folder cannot be replaced even by a complete download.
        self.run_download("/file.bin", {"path": chosen_dir})
        self.assertTrue(os.path.isdir(chosen_dir))
        self.assertEqual(self.stray_files(), [])

    def test_complete_transfer_replaces_the_chosen_file(self):
        chosen = self.path("out", "old.bin")
        os.makedirs(os.path.dirname(chosen))
        with open(chosen, "w") as f:
            f.write("old")
        os.chmod(chosen, 0o640)
        self.run_download("/file.bin", {"path": chosen})
        with open(chosen, "rb") as f:
            self.assertEqual(f.read(), PAYLOAD)
        self.assertEqual(os.stat(chosen).st_mode & 0o777, 0o640)
        self.assertEqual(os.listdir(os.path.dirname(chosen)), ["old.bin"])

    def test_window_closed_with_the_dialog_open(self):
        self.run_download("/file.bin", None)
        self.assertEqual(len(self.events("dialog.close")), 1)
        self.assertEqual(os.listdir(os.path.join(self.data, "Downloads")), [])

    def test_unshown_type_without_a_name_is_called_download(self):
        chosen = self.path("plain")
        dialog = self.run_download("/", {"path": chosen})
        self.assertEqual(dialog["default_path"],
                         os.path.join(self.data, "Downloads", "download"))
        self.assertEqual(dialog["filters"], [])
        with open(chosen, "rb") as f:
            self.assertEqual(f.read(), PAYLOAD[:1000])


if __name__ == "__main__":
    unittest.main()
