"""The page's Screen and Shortcut against the desktop model: the screens as
the desktop has them, display changes the driver makes reaching the page,
the desktop media chooser answered through its dialog, and global hot keys
registered through App, pressed by the driver and refused when taken.

Pages report through Node's fs and end the app by closing their window.
They set document.title to tell the driver when they are ready."""

import json
import os
import unittest

from qvtest import QvTestCase, qv_gui_available

PRELUDE = """
var gui = require('qv.gui');
var win = gui.Window.get();
var fs = require('fs');
function done(value) {
  fs.writeFileSync(%(result)s, JSON.stringify(value));
  win.close(true);
}
"""

SCREEN_PAGE = """
var screen = gui.Screen.Init();
var seen = [];
function record(name) {
  return function() {
    seen.push([name].concat(Array.prototype.slice.call(arguments)));
    if (name === 'displayRemoved')
      done({screens: listed, seen: seen, sameObject: gui.Screen === screen});
  };
}
var listed = screen.screens;
screen.on('displayAdded', record('displayAdded'));
screen.on('displayBoundsChanged', record('displayBoundsChanged'));
screen.on('displayRemoved', record('displayRemoved'));
document.title = 'listening';
"""

MEDIA_PAGE = """
var screen = gui.Screen.Init();
var steps = {};
steps.tab = [screen.chooseDesktopMedia(['tab'], function() {
               steps.tabCalled = true;
             }),
             screen.chooseDesktopMedia(['screen'], function() {}),
             screen.cancelChooseDesktopMedia(),
             screen.cancelChooseDesktopMedia()];
var answers = [];
steps.shown = screen.chooseDesktopMedia(['screen', 'window'], function(id) {
  answers.push(id);
  // The second request is closed by the user without a choice.
  steps.second = screen.chooseDesktopMedia(['window'], function(id) {
    answers.push(id);
    steps.answers = answers;
    done(steps);
  });
});
"""

SHORTCUT_PAGE = """
var failures = [];
var twinActive = false;
var shortcut = new gui.Shortcut({
  key: 'Ctrl+Shift+K',
  active: function() {
    done({registered: registered, twin: twin, failures: failures,
          twinActive: twinActive, key: shortcut.key});
  },
  failed: function(message) { failures.push(['main', message]); }
});
var twin_shortcut = new gui.Shortcut({
  key: 'ctrl + shift + k',
  active: function() { twinActive = true; },
  failed: function(message) { failures.push(['twin', message]); }
});
var bad = new gui.Shortcut({
  key: 'ctrl+a+b',
  failed: function(message) { failures.push(['bad', message]); }
});
var registered = gui.App.registerGlobalHotKey(shortcut);
var twin = gui.App.registerGlobalHotKey(twin_shortcut);
// The twin cannot take the first one's keys away.
gui.App.unregisterGlobalHotKey(twin_shortcut);
document.title = 'registered';
"""


def when_title(title, actions):
    return [{"on": {"event": "window.title", "title": title},
             "do": actions, "once": True}]


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class ScreenShortcutTest(QvTestCase):

    def run_page(self, script, driver, name="screen-shortcut"):
        self.result_path = self.path("result.json")
        prelude = PRELUDE % {"result": json.dumps(self.result_path)}
        page = ("<html><head><title>start</title></head><body><script>%s\n%s"
                "</script></body></html>" % (prelude, script))
        root = self.make_app("app", {
            "index.html": page,
            "package.json": json.dumps({"name": name, "main": "index.html"}),
        })
        result = self.run_qv([root], driver=driver, timeout=40)
        self.assertEqual(result.code, 0, result)
        self.assertTrue(os.path.exists(self.result_path),
                        "the page wrote no result: %r" % result)
        with open(self.result_path) as f:
            return json.load(f)

    def test_screens_and_their_changes(self):
        driver = when_title("listening", [
            {"action": "add_display", "display": 7,
             "bounds": [1920, 0, 1280, 1024], "work_area": [1920, 0, 1280, 984],
             "scale": 1.5},
            {"action": "change_display", "display": 7,
             "bounds": [1920, 56, 1280, 1024], "delay_ms": 50},
            {"action": "remove_display", "display": 7, "delay_ms": 50},
        ])
        result = self.run_page(SCREEN_PAGE, driver)
        self.assertTrue(result["sameObject"])

        # The screens the page listed are the desktop's.
        start = self.events("desktop.start")
        self.assertEqual(len(start), 1)
        desktop_displays = start[0]["displays"]
        listed = result["screens"]
        self.assertEqual(len(listed), len(desktop_displays))
        for screen, display in zip(listed, desktop_displays):
            self.assertEqual(screen["id"], display["display"])
            bounds = screen["bounds"]
            work = screen["work_area"]
            self.assertEqual([bounds["x"], bounds["y"], bounds["width"],
                              bounds["height"]], display["bounds"])
            self.assertEqual([work["x"], work["y"], work["width"],
                              work["height"]], display["work_area"])
            self.assertEqual(screen["scaleFactor"], display["scale"])
            self.assertEqual(screen["rotation"], display["rotation"])

        seen = result["seen"]
        self.assertEqual([entry[0] for entry in seen],
                         ["displayAdded", "displayBoundsChanged",
                          "displayRemoved"])
        added = seen[0][1]
        self.assertEqual(added["id"], 7)
        self.assertEqual(added["bounds"], {"x": 1920, "y": 0, "width": 1280,
                                           "height": 1024})
        self.assertEqual(added["work_area"]["height"], 984)
        self.assertEqual(added["scaleFactor"], 1.5)
        changed, metrics = seen[1][1], seen[1][2]
        self.assertEqual(changed["bounds"]["y"], 56)
        self.assertTrue(metrics & 1, metrics)  # The bounds changed.
        self.assertEqual(seen[2][1]["id"], 7)

    def test_desktop_media_chooser(self):
        driver = [
            {"on": {"event": "dialog.open", "kind": "desktop_media"},
             "do": {"action": "answer_dialog", "source": "screen:1"},
             "once": True},
            # The second request: closed without a choice.
            {"on": {"event": "dialog.answer", "kind": "desktop_media"},
             "do": {"action": "answer_dialog", "answer": None,
                    "delay_ms": 50},
             "once": True},
        ]
        result = self.run_page(MEDIA_PAGE, driver, name="Media Chooser")
        # Without a usable source type: refused, and pending until cancelled.
        self.assertEqual(result["tab"], [False, False, True, False])
        self.assertNotIn("tabCalled", result)
        self.assertTrue(result["shown"])
        self.assertTrue(result["second"])
        self.assertEqual(result["answers"], ["screen:1", ""])
        opened = self.events("dialog.open")
        self.assertEqual(len(opened), 2, opened)
        self.assertEqual(opened[0]["title"], "Media Chooser")
        sources = [source["id"] for source in opened[0]["sources"]]
        self.assertIn("screen:1", sources)
        self.assertTrue(any(s.startswith("window:") for s in sources),
                        sources)
        self.assertTrue(all(source["id"].startswith("window:")
                            for source in opened[1]["sources"]))

    def test_global_hot_keys(self):
        driver = when_title("registered", [
            {"action": "press_hotkey", "key": "K",
             "modifiers": ["ctrl", "shift"]},
        ])
        result = self.run_page(SHORTCUT_PAGE, driver)
        self.assertTrue(result["registered"])
        self.assertFalse(result["twin"])
        self.assertFalse(result["twinActive"])
        self.assertEqual(result["key"], "Ctrl+Shift+K")
        self.assertEqual(sorted(result["failures"]), [
            ["bad", "Can not parse shortcut: ctrl+a+b."],
            ["twin", "Register global desktop keyboard shortcut failed."],
        ])
        # MOD_CONTROL | MOD_SHIFT and the virtual key of K, registered once
        # and given back when the page went.
        registered = self.events("hotkey.register")
        self.assertEqual([(e["modifiers"], e["key"]) for e in registered],
                         [(6, 75)])
        self.assertEqual(len(self.events("hotkey.press")), 1)
        self.assertEqual([e["id"] for e in self.events("hotkey.unregister")],
                         [registered[0]["id"]])


if __name__ == "__main__":
    unittest.main()
