"""Menus of qv.gui against the desktop journal and driver: pop-up menus
the driver picks items in, a window's menu bar with its shortcut keys, and
checkbox state both in the page and in the native menu.

Windows are frameless, without toolbar and placed at (100, 100), so a point
(x, y) of the page is (100 + x, 100 + y) on the screen."""

import json
import os
import unittest

from qvtest import (FRAMELESS_WINDOW as WINDOW, NOTE_PRELUDE as PRELUDE,
                    QvTestCase, png_bytes, qv_gui_available)


def page(script):
    return ("<html><head><title>menus</title></head><body><script>%s\n%s"
            "</script></body></html>" % (PRELUDE, script))




def find(items, label):
    """The entry labelled |label| in a journal menu tree (depth first)."""
    for item in items:
        if item.get("label") == label:
            return item
        found = find(item.get("items", []), label)
        if found:
            return found
    return None


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class MenuTest(QvTestCase):

    def run_app(self, script, driver, timeout=40):
        manifest = {"name": "menus", "main": "index.html", "window": WINDOW}
        self.root = self.make_app("app", {
            "package.json": json.dumps(manifest),
            "index.html": page(script),
            "dot.png": png_bytes(24, 24)})
        return self.run_qv([self.root], driver=driver, timeout=timeout)

    def log(self):
        full = os.path.join(self.root, "result.json")
        self.assertTrue(os.path.exists(full), "the page wrote no result")
        with open(full) as f:
            return json.load(f)

    def test_popup_items_clicked_by_the_user_reach_the_page(self):
        script = """
var menu = new gui.Menu();
var sub = new gui.Menu();
var check = new gui.MenuItem({type: 'checkbox', label: 'Check'});
check.on('click', function() {
  note('check ' + check.checked);
  menu.popup(10, 20);
});
sub.append(new gui.MenuItem({label: 'Deep', click: function() {
  note('deep');
  menu.popup(10, 30);  // dismissed by the user
  finish();
}}));
menu.append(new gui.MenuItem({label: 'Plain', click: function() {
  note('plain');
}}));
menu.append(new gui.MenuItem({type: 'separator'}));
menu.append(check);
menu.append(new gui.MenuItem({label: 'More', submenu: sub}));
note('checked at first ' + check.checked);
menu.popup(10, 10);
"""
        driver = [
            {"on": {"event": "menu.popup", "y": 110},
             "do": {"action": "click_popup_item", "label": "Check"}},
            {"on": {"event": "menu.popup", "y": 120},
             "do": {"action": "click_popup_item", "label": "Deep"}},
            {"on": {"event": "menu.popup", "y": 130},
             "do": {"action": "dismiss_popup"}},
        ]
        result = self.run_app(script, driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.log(), ["checked at first false", "check true",
                                      "deep", "end"])

        popups = self.events("menu.popup")
        self.assertEqual([(p["x"], p["y"]) for p in popups],
                         [(110, 110), (110, 120), (110, 130)])
        first, second = popups[0]["items"], popups[1]["items"]
        self.assertEqual([i["type"] for i in first],
                         ["command", "separator", "check", "submenu"])
        self.assertEqual([i["label"] for i in find(first, "More")["items"]],
                         ["Deep"])
        # The click flipped the native state too: the next pop-up shows it.
        self.assertFalse(find(first, "Check")["checked"])
        self.assertTrue(find(second, "Check")["checked"])
        self.assertEqual(len(self.events("menu.popup_command")), 2)
        self.assertEqual(len(self.events("menu.popup_dismiss")), 1)

    def test_menu_bar_shows_on_the_window_and_its_keys_click_items(self):
        script = """
var bar = new gui.Menu({type: 'menubar'});
var file = new gui.Menu();
function clicker(name) { return function() { note(name); }; }
file.append(new gui.MenuItem({label: 'Open', key: 'o', modifiers: 'ctrl',
                              icon: 'dot.png', click: clicker('open')}));
file.append(new gui.MenuItem({label: 'Save', key: 's',
                              modifiers: 'ctrl-shift',
                              click: clicker('save')}));
// Inserted items are not listed for keys.
file.insert(new gui.MenuItem({label: 'Inserted', key: 'i', modifiers: 'ctrl',
                              click: clicker('inserted')}), 0);
file.append(new gui.MenuItem({label: 'Windows', key: 'k',
                              modifiers: 'super', click: clicker('super')}));
var toggle = new gui.MenuItem({type: 'checkbox', label: 'Toggle'});
toggle.on('click', function() {
  note('toggle ' + toggle.checked);
  toggle.enabled = false;
  finish();
});
bar.append(new gui.MenuItem({label: 'File', submenu: file}));
bar.append(toggle);
win.menu = bar;
toggle.label = 'Renamed';
"""
        keys = [
            {"action": "click_menu_item", "label": "Open", "delay_ms": 200},
            {"action": "press_key", "key": "S", "modifiers": ["ctrl", "shift"],
             "delay_ms": 100},
            {"action": "press_key", "key": "S", "modifiers": ["ctrl"],
             "delay_ms": 100},
            {"action": "press_key", "key": "I", "modifiers": ["ctrl"],
             "delay_ms": 100},
            {"action": "press_key", "key": "K", "delay_ms": 100},
            # The page sees each key first: the Windows key goes down once
            # the plain K has come back to the menu, and stays down until
            # the next K has.
            {"action": "key_down", "key": "LWIN", "delay_ms": 300},
            {"action": "press_key", "key": "K", "delay_ms": 100},
            {"action": "key_up", "key": "LWIN", "delay_ms": 300},
            {"action": "click_menu_item", "label": "Renamed",
             "delay_ms": 200},
        ]
        # Once the bar is on the window.
        driver = [{"on": {"event": "window.menu"}, "do": keys, "once": True}]
        result = self.run_app(script, driver)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.log(), ["open", "save", "super", "toggle true",
                                      "end"])

        bars = [e for e in self.events("window.menu") if e["menu"]]
        self.assertTrue(bars, "no menu bar reached the window")
        items = bars[0]["items"]
        self.assertEqual([i["label"] for i in items], ["File", "Toggle"])
        self.assertEqual([i["label"] for i in items[0]["items"]],
                         ["Inserted", "Open", "Save", "Windows"])
        # Item icons show in the bar.
        self.assertEqual([i.get("icon", False) for i in items[0]["items"]],
                         [False, True, False, False])
        # A label change after the bar shows is displayed; the click and
        # the page's later changes show in the window's menu.
        last = bars[-1]["items"]
        self.assertEqual(last[1]["label"], "Renamed")
        self.assertTrue(last[1]["checked"])
        self.assertFalse(last[1]["enabled"])

    def test_wrong_menu_for_the_window_and_clearing_it(self):
        script = """
var bar = new gui.Menu({type: 'menubar'});
bar.append(new gui.MenuItem({label: 'Only', key: 'q', modifiers: 'ctrl',
                             click: function() {
  note('only');
  win.menu = null;
  note('cleared');
  // The cleared bar's key does nothing any more.
  finish(800);
}}));
var errors = [];
try { win.menu = new gui.Menu(); } catch (e) { errors.push(e.message); }
try { win.menu = {}; } catch (e) { errors.push(e.message); }
note(errors.join(' / '));
win.menu = bar;
"""
        keys = [
            {"action": "press_key", "key": "Q", "modifiers": ["ctrl"],
             "delay_ms": 200},
            {"action": "press_key", "key": "Q", "modifiers": ["ctrl"],
             "delay_ms": 400},
        ]
        driver = [{"on": {"event": "window.menu"}, "do": keys, "once": True}]
        result = self.run_app(script, driver)
        self.assertEqual(result.code, 0, result)
        log = self.log()
        self.assertEqual(log[0],
                         'Only menu of type "menubar" can be used as this.'
                         "window menu / 'menu' property requries a valid Menu")
        self.assertEqual(log[1:], ["only", "cleared", "end"])
        menus = [e["menu"] for e in self.events("window.menu")]
        self.assertEqual(len(menus), 2, menus)
        self.assertNotEqual(menus[0], 0)
        self.assertEqual(menus[1], 0)


if __name__ == "__main__":
    unittest.main()
