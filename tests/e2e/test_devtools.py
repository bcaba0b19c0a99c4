"""Remote debugging and the devtools window: the handler's target list on
the chosen port, the Host header rule, and win.showDevTools() /
closeDevTools() with their events."""

import http.client
import json
import os
import socket
import threading
import time
import unittest

from qvtest import QvTestCase, qv_gui_available


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def get(port, path, host=None):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    headers = {"Host": host} if host is not None else {}
    conn.request("GET", path, headers=headers)
    response = conn.getresponse()
    body = response.read().decode("utf-8")
    conn.close()
    return response.status, body


class DevToolsTest(QvTestCase):

    def make(self, script):
        page = ("<html><head><title>Inspected</title></head><body><script>"
                "var gui = require('qv.gui'); var win = gui.Window.get();"
                "var fs = require('fs'); var path = require('path');"
                "function report(v) { fs.writeFileSync(path.join("
                "process.cwd(), 'result.json'), JSON.stringify(v)); }\n"
                "%s</script></body></html>" % script)
        self.root = self.make_app("app", {
            "package.json": json.dumps({"name": "devtools",
                                        "main": "index.html"}),
            "index.html": page})

    def result(self):
        with open(os.path.join(self.root, "result.json")) as f:
            return json.load(f)

    def test_json_lists_pages_and_refuses_bad_host(self):
        # The page waits for the test, then closes its window.
        self.make("setTimeout(function() { win.close(true); }, 3000);")
        port = free_port()
        seen = {}

        def poll():
            deadline = time.time() + 20
            while time.time() < deadline:
                try:
                    status, body = get(port, "/json")
                    targets = json.loads(body)
                    if targets and targets[0]["title"] == "Inspected":
                        seen["targets"] = targets
                        seen["bad"] = get(port, "/json", host="evil.example")
                        seen["version"] = get(port, "/json/version",
                                              host="localhost:%d" % port)
                        seen["root"] = get(port, "/")
                        return
                except (OSError, ValueError):
                    pass
                time.sleep(0.1)

        thread = threading.Thread(target=poll)
        thread.start()
        result = self.run_qv(["--remote-debugging-port=%d" % port, self.root],
                             driver=[])
        thread.join()
        self.assertEqual(result.code, 0, result)
        targets = seen.get("targets")
        self.assertTrue(targets, result)
        self.assertEqual(len(targets), 1, targets)
        self.assertEqual(targets[0]["type"], "page")
        self.assertTrue(targets[0]["url"].endswith("/index.html"), targets)
        self.assertIn("/devtools/page/" + targets[0]["id"],
                      targets[0]["webSocketDebuggerUrl"])
        self.assertEqual(seen["bad"][0], 403)
        self.assertEqual(seen["version"][0], 200)
        self.assertIn("Protocol-Version", json.loads(seen["version"][1]))
        self.assertIn("Content shell remote debugging", seen["root"][1])

    @unittest.skipUnless(qv_gui_available(), "no require('qv.gui')")
    def test_show_and_close_devtools(self):
        self.make("""
var events = [];
win.on('devtools-opened', function(url) {
  events.push(['opened', url]);
  setTimeout(function() { win.closeDevTools(); }, 300);
});
win.on('devtools-closed', function() {
  events.push(['closed', win.isDevToolsOpen()]);
  report({events: events, open: open, id: typeof tools});
  win.close(true);
});
var tools = win.showDevTools();
var open = win.isDevToolsOpen();
""")
        result = self.run_qv([self.root], driver=[], timeout=40)
        self.assertEqual(result.code, 0, result)
        data = self.result()
        self.assertTrue(data["open"], data)
        self.assertEqual(data["id"], "object", data)
        self.assertEqual(data["events"][0][0], "opened")
        self.assertIn("/devtools/devtools.html?ws=127.0.0.1:",
                      data["events"][0][1])
        self.assertEqual(data["events"][1], ["closed", False])
        self.assertGreaterEqual(len(self.events("window.create")), 2,
                                self.events("window.create"))


if __name__ == "__main__":
    unittest.main()
