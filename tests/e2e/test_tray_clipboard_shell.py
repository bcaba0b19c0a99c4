"""The page's Tray, Clipboard and Shell (require('qv.gui')) against the
desktop journal: tray icons and their clicks, the clipboard's text, and
what the OS shell was asked to open.

Pages report through Node's fs into result.json in the app's folder and
end the app themselves by closing their window."""

import json
import os
import unittest

from qvtest import QvTestCase, png_bytes, qv_gui_available

PRELUDE = """
var gui = require('qv.gui');
var win = gui.Window.get();
var fs = require('fs');
var path = require('path');
function done(value) {
  fs.writeFileSync(path.join(process.cwd(), 'result.json'),
                   JSON.stringify(value));
  win.close(true);
}
function failure(f) {
  try { f(); } catch (e) { return e.constructor.name + ': ' + e.message; }
  return 'no error';
}
"""


def page(script):
    return ("<html><head><title>api</title></head><body><script>%s\n%s"
            "</script></body></html>" % (PRELUDE, script))




@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class TrayClipboardShellTest(QvTestCase):

    def run_app(self, files, driver=None, timeout=40):
        files = dict(files)
        files["package.json"] = json.dumps({"name": "tray-api",
                                            "main": "index.html"})
        self.root = self.make_app("app", files)
        return self.run_qv([self.root], driver=driver, timeout=timeout)

    def result(self):
        full = os.path.join(self.root, "result.json")
        self.assertTrue(os.path.exists(full), "the page wrote no result.json")
        with open(full) as f:
            return json.load(f)

    def test_tray_icon_and_its_clicks(self):
        script = """
var errors = [
  failure(function() { new gui.Tray(); }),
  failure(function() { new gui.Tray({tooltip: 'x'}); }),
  failure(function() { new gui.Tray({title: 'x', click: 1}); }),
  failure(function() { new gui.Tray({title: 'x', menu: {}}); }),
];
var clicked = 0;
var tray = new gui.Tray({title: 'qv', icon: 'icon.png', tooltip: 'first',
                         click: function() { clicked++; }});
tray.tooltip = 'second';
var menuError = failure(function() { tray.menu = {}; });
var shadow = tray.icon;
// The icon's context menu is the page's Menu.
var menu = new gui.Menu();
menu.append(new gui.MenuItem({label: 'Quit'}));
tray.menu = menu;
var sameMenu = tray.menu === menu;
tray.on('click', function(position) {
  tray.remove();
  tray.remove();
  // Calls after remove find no icon.
  tray.tooltip = 'gone';
  done({position: position, clicked: clicked, errors: errors,
        menuError: menuError, shadow: shadow, sameMenu: sameMenu});
});
"""
        driver = [{"on": {"event": "tray.update", "tooltip": "second"},
                   "do": [{"action": "move_cursor", "x": 10, "y": 20},
                          {"action": "click_tray_icon", "icon": "$match"}],
                   "once": True}]
        result = self.run_app({"index.html": page(script),
                               "icon.png": png_bytes(16, 16, b"\x20\x80\xc0")},
                              driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), {
            "position": {"x": 10, "y": 20},
            "clicked": 1,
            "errors": [
                "TypeError: Invalid option",
                "TypeError: Must set 'title' or 'icon' field in option",
                "TypeError: 'click' must be a valid Function",
                "TypeError: 'menu' must be a valid Menu",
            ],
            "menuError": "TypeError: 'menu' property requries a valid Menu",
            "shadow": "icon.png",
            "sameMenu": True,
        })
        menus = self.events("tray.menu")
        self.assertEqual(len(menus), 1, menus)
        self.assertEqual([item.get("label") for item in menus[0]["items"]],
                         ["Quit"])
        added = self.events("tray.add")
        self.assertEqual(len(added), 1, added)
        icon = added[0]["icon"]
        updates = [(e["tooltip"], e["has_image"])
                   for e in self.events("tray.update") if e["icon"] == icon]
        # Made empty, then the image and the tool tip of the options, then
        # the page's new tool tip; nothing once removed.
        self.assertEqual(updates, [("", True), ("first", True),
                                   ("second", True)])
        clicks = self.events("tray.click")
        self.assertEqual([(c["icon"], c["x"], c["y"]) for c in clicks],
                         [(icon, 10, 20)])
        self.assertEqual([e["icon"] for e in self.events("tray.remove")],
                         [icon])

    def test_tray_without_image_and_gone_with_its_page(self):
        script = """
var tray = new gui.Tray({title: 'only a title', icon: 'missing.png'});
setTimeout(function() { done({}); }, 100);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        added = self.events("tray.add")
        self.assertEqual(len(added), 1, added)
        self.assertFalse(any(e["has_image"]
                             for e in self.events("tray.update")))
        # The page's end removes the icon.
        self.assertEqual([e["icon"] for e in self.events("tray.remove")],
                         [added[0]["icon"]])

    def test_clipboard_round_trip(self):
        script = """
var clipboard = gui.Clipboard.get();
var result = {same: clipboard === gui.Clipboard.get(),
              empty: clipboard.get()};
clipboard.set('hello');
result.got = clipboard.get();
result.htmlSet = failure(function() { clipboard.set('x', 'html'); });
result.htmlGet = failure(function() { clipboard.get('html'); });
result.kept = clipboard.get();
clipboard.clear();
result.cleared = clipboard.get();
clipboard.set('caf\\u00e9 \\u2603 \\ud83d\\ude00');
result.unicode = clipboard.get();
// Another program copies when it sees "ready".
clipboard.set('ready');
var tries = 0;
var timer = setInterval(function() {
  var text = clipboard.get();
  if (text !== 'ready' || ++tries > 100) {
    clearInterval(timer);
    result.outside = text;
    done(result);
  }
}, 20);
"""
        driver = [{"on": {"event": "clipboard.write", "text": "ready"},
                   "do": {"action": "set_clipboard", "text": "from outside"},
                   "once": True}]
        result = self.run_app({"index.html": page(script)}, driver=driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), {
            "same": True,
            "empty": "",
            "got": "hello",
            "htmlSet": "TypeError: Type of 'html' is not supported",
            "htmlGet":
                "TypeError: Only support getting plain text from Clipboard",
            "kept": "hello",
            "cleared": "",
            "unicode": "caf\u00e9 \u2603 \U0001F600",
            "outside": "from outside",
        })
        writes = [e["text"] for e in self.events("clipboard.write")]
        self.assertEqual(writes, ["hello", "caf\u00e9 \u2603 \U0001F600",
                                  "ready", "from outside"])
        self.assertEqual(len(self.events("clipboard.clear")), 1)

    def test_shell_requests_are_recorded(self):
        script = """
gui.Shell.openExternal('mailto:a@b');
gui.Shell.openItem('/x/y');
gui.Shell.showItemInFolder('/x/dir/f');
// Not a URL: refused.
gui.Shell.openExternal('no url at all');
// A crafted call with a non-string: ignored.
qvDispatcher.callStaticMethod('Shell', 'OpenItem', [5]);
gui.Shell.openItem('-rf');
setTimeout(function() { done({}); }, 100);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(
            [(e["event"], e.get("url", e.get("path")))
             for e in self.events() if e["event"].startswith("shell.")],
            [("shell.open_external", "mailto:a@b"),
             ("shell.open_item", "/x/y"),
             ("shell.show_item_in_folder", "/x/dir/f"),
             ("shell.open_item", os.path.join(self.tmp, "-rf"))])


if __name__ == "__main__":
    unittest.main()
