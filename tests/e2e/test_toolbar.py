"""The navigation toolbar: its state in the journal, the address field and
the buttons, driven as the user would."""

import http.server
import json
import threading
import time
import unittest

from qvtest import QvTestCase, qv_gui_available


class PageHandler(http.server.BaseHTTPRequestHandler):
    """Small pages; /slow answers after a while. Records each path."""
    requests = []
    slow_release = None

    def do_GET(self):
        type(self).requests.append(self.path)
        if self.path.startswith("/slow"):
            type(self).slow_release.wait(10)
        body = ("<html><title>%s</title><p>%s</p></html>" %
                (self.path, self.path)).encode()
        try:
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass  # The browser gave up on it.

    def log_message(self, *args):
        pass


def on(match, actions, once=True):
    event = {"event": "toolbar.state"}
    event.update(match)
    return {"on": event, "do": actions, "once": once}


def close(delay_ms=0):
    return {"action": "close_window", "window": "$match", "delay_ms": delay_ms}


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class ToolbarTest(QvTestCase):
    def setUp(self):
        super().setUp()
        handler = type("Handler", (PageHandler,),
                       {"requests": [], "slow_release": threading.Event()})
        self.handler = handler
        self.addCleanup(handler.slow_release.set)
        server = self.serve(handler)
        self.host = "127.0.0.1:%d" % server.server_address[1]
        self.origin = "http://" + self.host

    def app(self, main="/a", window=None):
        manifest = {"name": "toolbar", "main": self.origin + main}
        if window is not None:
            manifest["window"] = window
        return self.make_app("app", {"package.json": json.dumps(manifest)})

    def run_driven(self, rules, **kwargs):
        # Whatever happens, the window goes in the end.
        rules = rules + [{"on": {"event": "window.show"},
                          "do": close(15000), "once": True}]
        result = self.run_qv([self.app(**kwargs)], driver=rules, timeout=40)
        self.assertEqual(result.code, 0, result)
        return result, self.events("toolbar.state")

    def loaded(self, path):
        return {"url": self.origin + path, "mode": "reload"}

    def test_address_shows_the_page_url_and_loads_typed_hosts(self):
        result, states = self.run_driven([
            on(self.loaded("/a"),
               {"action": "type_text", "field": "Address",
                "text": self.host + "/b", "key": "ENTER"}),
            on(self.loaded("/b"), close()),
        ])
        urls = [s["url"] for s in states]
        self.assertIn(self.origin + "/a", urls)
        # The typed text first, then the URL it loaded, with "http://".
        self.assertIn(self.host + "/b", urls)
        self.assertIn(self.origin + "/b", urls)
        self.assertEqual(self.handler.requests[:2], ["/a", "/b"])
        first = states[0]
        self.assertEqual(first["tooltip"], "Reload")
        for key in ("stop_reload", "devtools", "reload_render_process"):
            self.assertTrue(first[key], key)

    def test_return_in_an_empty_field_does_nothing(self):
        result, states = self.run_driven([
            on(self.loaded("/a"),
               [{"action": "type_text", "field": "Address", "text": "",
                 "key": "ENTER"},
                close(1500)]),
        ])
        self.assertEqual(states[-1]["url"], "")
        self.assertEqual(states[-1]["mode"], "reload")
        self.assertEqual(self.handler.requests, ["/a"])
        self.assertNotIn("Unable to load URL", result.stderr)

    def test_stop_shown_while_loading(self):
        result, states = self.run_driven([
            on({"mode": "stop"},
               [{"action": "click_button", "button": "Stop",
                 "delay_ms": 300},
                close(1500)]),
        ], main="/slow")
        loading = [s for s in states if s["mode"] == "stop"]
        self.assertTrue(loading)
        self.assertTrue(all(s["tooltip"] == "Stop" for s in loading))
        # The click found the shown "Stop" button, and loading stopped
        # while the server still held the page back.
        self.assertNotIn("click_button", result.stderr)
        modes = [s["mode"] for s in states]
        self.assertIn("reload", modes[modes.index("stop"):], states)
        self.assertFalse(self.handler.slow_release.is_set())
        self.handler.slow_release.set()

    def test_back_after_a_navigation(self):
        result, states = self.run_driven([
            on(self.loaded("/a"),
               {"action": "type_text", "field": "Address",
                "text": self.origin + "/b", "key": "ENTER"}),
            on(dict(self.loaded("/b"), back=True),
               {"action": "click_button", "button": "Back"}),
            on(dict(self.loaded("/a"), back=False, forward=True), close()),
        ])
        final = states[-1]
        self.assertEqual(final["url"], self.origin + "/a")
        self.assertFalse(final["back"])
        self.assertTrue(final["forward"])

    def test_no_toolbar(self):
        rules = [{"on": {"event": "window.show"}, "do": close(500),
                  "once": True}]
        result = self.run_qv([self.app(window={"toolbar": False})],
                             driver=rules, timeout=40)
        self.assertEqual(result.code, 0, result)
        self.assertTrue(self.events("window.show"))
        self.assertEqual(self.events("toolbar.state"), [])


if __name__ == "__main__":
    unittest.main()
