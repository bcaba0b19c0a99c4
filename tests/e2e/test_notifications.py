"""A page's notifications reach the desktop: as balloons of a tray icon on
Windows 7 (no toast service), as toasts from Windows 8 on. What the user
does with them comes back to the page as its events."""

import base64
import json
import unittest
import urllib.parse

from qvtest import QvTestCase, png_bytes
from test_capture_page import make_png

# Each event the page hears is appended to the title.
PAGE = """<html><head><title>start</title></head><body><script>
var log = [];
function note(text) { log.push(text); document.title = log.join(' '); }
function make(name, body) {
  var n = new Notification(name, {body: body, tag: 't-' + name});
  n.onshow = function() { note(name + ':show'); };
  n.addEventListener('click', function(e) {
    note(name + ':click:' + (e.target === n));
  });
  n.onclose = function() { note(name + ':close'); };
  n.onerror = function() { note(name + ':error'); };
  return n;
}
note('permission:' + Notification.permission);
%s
</script></body></html>"""


def close_on_title(title):
    return {"on": {"event": "window.title", "title": title},
            "do": {"action": "close_window", "window": "$match",
                   "delay_ms": 50}}


class NotificationsTest(QvTestCase):

    def run_page(self, script, driver, manifest=None, env=None, files=None,
                 args=()):
        package = {"name": "notes", "main": "index.html"}
        package.update(manifest or {})
        app = self.make_app("app", dict({"package.json": json.dumps(package),
                                         "index.html": PAGE % script},
                                        **(files or {})))
        result = self.run_qv([app] + list(args), driver=driver, env=env,
                             timeout=30)
        self.assertEqual(result.code, 0, result)
        return result

    def titles(self):
        return [e["title"] for e in self.events("window.title")]

    def assertIconRemovedBeforeClose(self, icon):
        """The icon went with its last balloon, not with the app's end."""
        names = [(e["event"], e.get("icon")) for e in self.events()]
        self.assertIn(("tray.remove", icon), names)
        self.assertLess(names.index(("tray.remove", icon)),
                        names.index(("window.close_request", None)))

    def test_balloon_click_reaches_page_and_own_icon_goes(self):
        final = "permission:granted a:show a:click:true"
        self.run_page("make('a', 'Body A');",
                      [{"on": {"event": "tray.balloon"},
                        "do": {"action": "click_balloon",
                               "icon": "$match"}},
                       close_on_title(final)])
        self.assertIn(final, self.titles())
        balloons = self.events("tray.balloon")
        self.assertEqual(len(balloons), 1)
        self.assertEqual(balloons[0]["title"], "a")
        self.assertEqual(balloons[0]["text"], "Body A")
        added = self.events("tray.add")
        self.assertEqual([a["tooltip"] for a in added], ["notes"])
        removed = self.events("tray.remove")
        self.assertEqual([r["icon"] for r in removed], [added[0]["icon"]])
        self.assertEqual(self.events("toast.show"), [])

    def test_balloon_timeout_and_empty_body(self):
        final = "permission:granted b:show b:close"
        self.run_page("make('b', '');",
                      [{"on": {"event": "tray.balloon"},
                        "do": {"action": "time_out_balloon",
                               "icon": "$match"}},
                       close_on_title(final)])
        self.assertIn(final, self.titles())
        self.assertEqual(self.events("tray.balloon")[0]["text"], " ")

    def test_balloons_after_the_tray_is_removed_use_an_own_icon(self):
        script = """
var gui = require('qv.gui');
var tray = new gui.Tray({title: 'mine'});
// The Tray goes while its icon shows a's balloon, which goes with it.
make('a', 'A').addEventListener('show', function() {
  tray.remove();
  tray = null;
  setTimeout(function() { make('b', 'B'); }, 50);
});
"""
        final = "permission:granted a:show a:close b:show b:click:true"
        self.run_page(script,
                      [{"on": {"event": "tray.balloon", "title": "b"},
                        "do": {"action": "click_balloon", "icon": "$match"}},
                       close_on_title(final)])
        self.assertIn(final, self.titles())
        added = self.events("tray.add")
        self.assertEqual([a["tooltip"] for a in added][-1], "notes")
        balloons = self.events("tray.balloon")
        self.assertEqual([b["icon"] for b in balloons],
                         [added[0]["icon"], added[-1]["icon"]])
        self.assertEqual([r["icon"] for r in self.events("tray.remove")],
                         [added[0]["icon"], added[-1]["icon"]])
        self.assertIconRemovedBeforeClose(added[-1]["icon"])

    def test_replaced_balloon_is_closed_and_own_icon_goes(self):
        script = """
make('a', 'A').addEventListener('show', function() { make('b', 'B'); });
"""
        final = "permission:granted a:show a:close b:show b:close"
        self.run_page(script,
                      [{"on": {"event": "tray.balloon", "title": "b"},
                        "do": {"action": "time_out_balloon",
                               "icon": "$match"}},
                       close_on_title(final)])
        self.assertIn(final, self.titles())
        added = self.events("tray.add")
        self.assertEqual(len(added), 1)
        self.assertEqual([r["icon"] for r in self.events("tray.remove")],
                         [added[0]["icon"]])
        self.assertIconRemovedBeforeClose(added[0]["icon"])

    def test_oversized_icon_is_refused_before_decoding(self):
        # 2049 pixels on a side is past the bound; its PNG is a few KB.
        script = """
var small = new Notification('small', {icon: 'small.png'});
small.onclose = function() {
  note('small:close');
  var big = new Notification('big', {icon: 'big.png'});
  big.onshow = function() { note('big:show'); };
};
"""
        final = "permission:granted small:close big:show"
        result = self.run_page(
            script,
            [{"on": {"event": "tray.balloon"},
              "do": {"action": "time_out_balloon", "icon": "$match"}},
             close_on_title(final)],
            files={"small.png": png_bytes(64, 64),
                   "big.png": png_bytes(2049, 2049)},
            args=["--enable-logging"])
        self.assertIn(final, self.titles())
        self.assertEqual([(b["title"], b["has_image"])
                          for b in self.events("tray.balloon")],
                         [("small", True), ("big", False)])
        self.assertIn("2049x2049 pixels, larger than", result.stderr)

    def test_toasts_click_dismiss_and_close(self):
        # a is clicked, b dismissed by the user, c closed by the page.
        script = """
var a = make('a', 'Body A');
var b = make('b', 'Body B');
var c = make('c', 'Body C');
// Closed by the page once it has shown (twice: the second does nothing).
c.addEventListener('show', function() {
  setTimeout(function() { c.close(); c.close(); }, 0);
});
"""
        final = ("permission:granted a:show b:show c:show c:close "
                 "a:click:true b:close")
        # The user acts once the page has heard c's close, so that the
        # order of the events does not depend on the machine's load.
        driver = [{"on": {"event": "window.title",
                          "title": "permission:granted a:show b:show c:show "
                                   "c:close"},
                   "do": [{"action": "click_toast", "toast": 1},
                          {"action": "dismiss_toast", "toast": 2,
                           "delay_ms": 50}]},
                  close_on_title(final)]
        self.run_page(script, driver, manifest={"app-id": "com.example.notes"},
                      env={"QV_WINDOWS_VERSION": "10"})
        self.assertIn(final, self.titles())
        shown = self.events("toast.show")
        self.assertEqual([(t["title"], t["body"]) for t in shown],
                         [("a", "Body A"), ("b", "Body B"), ("c", "Body C")])
        for toast in shown:
            self.assertEqual(toast["app_id"], "com.example.notes")
            self.assertTrue(toast["silent"])
            self.assertEqual(toast["image"], "")
        self.assertEqual([h["toast"] for h in self.events("toast.hide")],
                         [shown[2]["toast"]])
        self.assertEqual(self.events("tray.balloon"), [])

    def test_toast_icon_in_memory_is_a_file_url_of_its_copy(self):
        png = base64.b64encode(make_png(8, 8, (0, 0, 255))).decode()
        script = ("new Notification('i', {icon: 'data:image/png;base64,%s'})"
                  ".onshow = function() { note('i:show'); };" % png)
        final = "permission:granted i:show"
        self.run_page(script, [close_on_title(final)],
                      env={"QV_WINDOWS_VERSION": "10"})
        image = self.events("toast.show")[0]["image"]
        self.assertRegex(image, r"^file:///[^/]")
        path = urllib.parse.unquote(image[len("file://"):])
        with open(path, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_toast_app_id_defaults_to_name(self):
        final = "permission:granted a:show"
        self.run_page("make('a', 'x');", [close_on_title(final)],
                      env={"QV_WINDOWS_VERSION": "8"})
        self.assertEqual([t["app_id"] for t in self.events("toast.show")],
                         ["notes"])

    def test_toast_not_found_failure_falls_back_to_balloons(self):
        # b is made once a's toast failed over to a balloon (the user then
        # resizes the window, which the page hears), so that b never meets
        # the toast service whatever the machine's load.
        script = """
make('a', 'Body A');
var b = null;
addEventListener('resize', function() {
  if (!b && innerWidth <= 300) b = make('b', 'Body B');
});
"""
        # b's balloon takes the place of a's, which is closed.
        final = "permission:granted a:show a:close b:show"
        driver = [{"on": {"event": "toast.show"}, "once": True,
                   "do": {"action": "fail_toast", "toast": "$match",
                          "error": 0x80070490}},
                  {"on": {"event": "tray.balloon", "title": "a"},
                   "once": True,
                   "do": {"action": "resize", "window": 1, "width": 300}},
                  close_on_title(final)]
        self.run_page(script, driver, env={"QV_WINDOWS_VERSION": "10"})
        self.assertIn(final, self.titles())
        self.assertEqual([t["title"] for t in self.events("toast.show")],
                         ["a"])
        self.assertEqual([b["title"] for b in self.events("tray.balloon")],
                         ["a", "b"])


if __name__ == "__main__":
    unittest.main()
