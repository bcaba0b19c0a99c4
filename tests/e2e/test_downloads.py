"""A main-frame navigation to an attachment or to a type pages cannot show
becomes a download: the save-as dialog opens over the page's window, the
body lands where the user said, and the page stays."""

import http.server
import json
import os
import unittest

from qvtest import QvTestCase

PAYLOAD = bytes(range(256)) * 1024 + b"tail"

PAGE = b"""<html><head><title>start</title></head><body><script>
setTimeout(function () { location.href = '%s'; }, 50);
</script></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/page"):
            target = self.path.split("?to=", 1)[1]
            body, headers = PAGE % target.encode(), {"Content-Type": "text/html"}
        elif self.path == "/file.bin":
            body = PAYLOAD
            headers = {"Content-Type": "application/octet-stream",
                       "Content-Disposition": 'attachment; filename="report.bin"'}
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

    def log_message(self, *args):
        pass


class DownloadsTest(QvTestCase):

    def setUp(self):
        super().setUp()
        self.server = self.serve(Handler)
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

    def test_cancelled_dialog_leaves_no_file(self):
        self.run_download("/file.bin", {"cancel": True})
        downloads = os.path.join(self.data, "Downloads")
        self.assertEqual(os.listdir(downloads), [])
        self.assertEqual(len(self.events("dialog.answer")), 1)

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
