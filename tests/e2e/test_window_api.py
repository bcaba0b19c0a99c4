"""The page's Window API (require('qv.gui').Window) against the desktop
journal: calls reach the native window, errors, geometry, states and
their events, new windows, script evaluation, zoom and closing.

Pages report through Node's fs into result.json in the app's folder and
end the app themselves by closing their window."""

import json
import os
import unittest

from qvtest import QvTestCase, qv_gui_available

# Shared by every page: the API, the page's Window and a way to report.
PRELUDE = """
var gui = require('qv.gui');
var win = gui.Window.get();
var fs = require('fs');
var path = require('path');
function resultPath(name) {
  return path.join(process.cwd(), name || 'result.json');
}
function report(value, name) {
  fs.writeFileSync(resultPath(name), JSON.stringify(value));
}
function done(value) {
  report(value);
  win.close(true);
}
"""


def page(script, body=""):
    return ("<html><head><title>api</title></head><body>%s<script>%s\n%s"
            "</script></body></html>" % (body, PRELUDE, script))


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class WindowApiTest(QvTestCase):

    def run_app(self, files, window=None, driver=None, timeout=40,
                main="index.html"):
        manifest = {"name": "window-api", "main": main}
        if window is not None:
            manifest["window"] = window
        files = dict(files)
        files["package.json"] = json.dumps(manifest)
        self.root = self.make_app("app", files)
        return self.run_qv([self.root], driver=driver, timeout=timeout)

    def result(self, name="result.json"):
        full = os.path.join(self.root, name)
        self.assertTrue(os.path.exists(full), "the page wrote no " + name)
        with open(full) as f:
            return json.load(f)

    def test_calls_reach_the_native_window(self):
        script = """
win.requestAttention(true);
win.requestAttention(false);
win.requestAttention(5);
win.moveTo('3', 4);
win.setBadgeLabel(7);
report({x: win.x, y: win.y});
// No "close" listener: the window closes by force.
win.close();
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), {"x": 3, "y": 4})
        flashes = [(e["flags"], e["count"])
                   for e in self.events("window.flash")]
        # FLASHW_ALL until focused (a count for -1), FLASHW_STOP, 5 times.
        self.assertEqual(len(flashes), 3, flashes)
        self.assertEqual(flashes[0][0], 3)
        self.assertEqual(flashes[1][0], 0)
        self.assertEqual(flashes[2], (3, 5))
        moves = self.events("window.move")
        self.assertEqual([moves[-1]["x"], moves[-1]["y"]], [3, 4])
        overlays = self.events("taskbar.overlay")
        self.assertTrue(overlays and overlays[-1]["icon"], overlays)
        self.assertTrue(self.events("window.destroy"))

    def test_reload_types(self):
        # Each load appends its pid; 'x' reloads normally (same process),
        # reloadDev() in a new process.
        script = """
var loads = fs.existsSync(resultPath()) ?
    JSON.parse(fs.readFileSync(resultPath())) : [];
loads.push(process.pid);
report(loads);
if (loads.length === 1) win.reload('x');
else if (loads.length === 2) win.reloadDev();
else win.close(true);
"""
        result = self.run_app({"index.html": page(script)}, timeout=60)
        self.assertEqual(result.code, 0, result)
        loads = self.result()
        self.assertEqual(len(loads), 3, loads)
        self.assertEqual(loads[0], loads[1])
        self.assertNotEqual(loads[1], loads[2])

    def test_bad_arguments_throw_type_errors(self):
        script = """
function thrown(f) {
  try { f(); return 'no error'; }
  catch (e) { return e.constructor.name + ': ' + e.message; }
}
// Only the class name and the type are looked at.
function Menu() { this.type = 'contextmenu'; this.id = 1; }
var menu = new Menu();
done([
  thrown(function() { win.setPosition('x'); }),
  thrown(function() { win.setProgressBar('a'); }),
  thrown(function() { win.menu = {}; }),
  thrown(function() { win.menu = menu; }),
]);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), [
            "TypeError: Invalid postion",
            "TypeError: progress must be a number",
            "TypeError: 'menu' property requries a valid Menu",
            'TypeError: Only menu of type "menubar" can be used as this.window'
            ' menu',
        ])

    def test_size_and_position_round_trip(self):
        script = """
win.moveTo(40, 50);
win.resizeTo(500, 400);
var first = [win.x, win.y, win.width, win.height];
win.x = 60;
win.height = 300;
var second = [win.x, win.y, win.width, win.height];
win.moveBy(-10, 5);
win.resizeBy(20, 0);
done({first: first, second: second,
      third: [win.x, win.y, win.width, win.height]});
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        seen = self.result()
        self.assertEqual(seen["first"], [40, 50, 500, 400])
        self.assertEqual(seen["second"], [60, 50, 500, 300])
        self.assertEqual(seen["third"], [50, 55, 520, 300])
        move = self.events("window.move")[-1]
        resize = self.events("window.resize")[-1]
        self.assertEqual([move["x"], move["y"], resize["width"],
                          resize["height"]], seen["third"])

    def test_negative_size_is_zero_within_the_minimum(self):
        script = """
win.setMinimumSize(100, 80);
win.resizeTo(-5, 300);
done([win.width, win.height]);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        width, height = self.result()
        # -5 became 0, which the minimum (plus a frame, if it counts one)
        # held up.
        self.assertGreaterEqual(width, 100)
        self.assertLess(width, 150)
        self.assertEqual(height, 300)

    def test_state_events_in_order(self):
        # Each step waits for the event of the one before.
        script = """
var seen = [];
['minimize', 'restore', 'maximize'].forEach(function(ev) {
  win.on(ev, function() { seen.push(ev); step(); });
});
function step() {
  if (seen.length === 1) win.restore();
  else if (seen.length === 2) win.maximize();
  else if (seen.length === 3) done(seen);
}
// Once the window is up.
setTimeout(function() { win.minimize(); }, 300);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), ["minimize", "restore", "maximize"])
        states = [e["state"] for e in self.events("window.state")]
        self.assertIsSubsequence(["minimized", "normal", "maximized"], states)

    def assertIsSubsequence(self, wanted, values):
        rest = iter(values)
        self.assertTrue(all(w in rest for w in wanted),
                        "%r is not in order in %r" % (wanted, values))

    def test_full_screen_and_kiosk(self):
        script = """
var seen = [];
win.on('enter-fullscreen', function() { seen.push('enter'); });
win.on('leave-fullscreen', function() { seen.push('leave'); });
var states = [];
win.enterFullscreen();
states.push(win.isFullscreen);
win.isFullscreen = false;
states.push(win.isFullscreen);
win.toggleFullscreen();
states.push(win.isFullscreen);
win.leaveFullscreen();
win.enterKioskMode();
states.push(win.isKioskMode);
win.toggleKioskMode();
states.push(win.isKioskMode);
setTimeout(function() { done({states: states, seen: seen}); }, 200);
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        seen = self.result()
        self.assertEqual(seen["states"], [True, False, True, True, False])
        self.assertEqual(seen["seen"][:2], ["enter", "leave"])
        self.assertIn("fullscreen",
                      [e["state"] for e in self.events("window.state")])

    def test_open_resolves_a_relative_url_and_gets_its_window(self):
        opener = """
var child = gui.Window.open('b.html', {width: 320, height: 200,
                                       title: 'child'});
report({id: child.id, sameAsOwn: child === win}, 'opener.json');
"""
        # The opener writes its answer once open() returned.
        child = """
var own = gui.Window.get();
var wait = setInterval(function() {
  if (!fs.existsSync(resultPath('opener.json'))) return;
  clearInterval(wait);
  done({id: own.id, url: window.location.href,
        opener: fs.readFileSync(resultPath('opener.json'), 'utf8')});
}, 20);
"""
        result = self.run_app(
            {"a/p.html": page(opener), "a/b.html": page(child)},
            main="a/p.html",
            driver=[{"on": {"event": "window.destroy"},
                     "do": {"action": "close_window", "window": 1},
                     "once": True}])
        self.assertEqual(result.code, 0, result)
        seen = self.result()
        opened = json.loads(seen["opener"])
        self.assertFalse(opened["sameAsOwn"])
        self.assertEqual(seen["id"], opened["id"])
        self.assertTrue(seen["url"].endswith("/a/b.html"), seen["url"])
        created = self.events("window.create")
        self.assertEqual(len(created), 2, created)
        child_resizes = [e for e in self.events("window.resize")
                         if e["window"] == created[1]["window"]]
        self.assertEqual(child_resizes[-1]["client"], [320, 200])
        self.assertIn("child", [e["title"] for e in self.events("window.title")])

    def test_eval_zoom_and_iframe_eval(self):
        script = """
var zooms = [];
win.on('zoom', function(level) { zooms.push(level); });
win.zoomLevel = 0.1;
var frame = document.getElementById('f');
var tries = 0;
// The iframe's document loads after this script.
var wait = setInterval(function() {
  var inFrame = win.eval(frame, 'typeof frameMarker');
  if (inFrame !== 'number' && ++tries < 200) return;
  clearInterval(wait);
  done({sum: win.eval(null, '1+1'), inFrame: inFrame,
        zoom: win.zoomLevel, zooms: zooms,
        workspaces: gui.Window.canSetVisibleOnAllWorkspaces()});
}, 25);
"""
        result = self.run_app({
            "index.html": page(script, '<iframe id="f" src="f.html"></iframe>'),
            "f.html": "<script>var frameMarker = 1;</script>"})
        self.assertEqual(result.code, 0, result)
        seen = self.result()
        self.assertEqual(seen["sum"], 2)
        self.assertEqual(seen["inFrame"], "number")
        self.assertEqual(seen["zoom"], 0.10000000149011612)
        self.assertEqual(seen["zooms"], [0.10000000149011612])
        self.assertTrue(seen["workspaces"])

    def test_eval_qvbin_runs_a_cache_made_in_a_page(self):
        script = """
var vm = require('vm');
var source = 'globalThis.fromBin = 6 * 7; fromBin';
var cache = new vm.Script(source).createCachedData();
var header = Buffer.alloc(8);
header.write('QVB1', 0, 'latin1');
header.writeUInt32LE(source.length, 4);
fs.writeFileSync(resultPath('good.bin'), Buffer.concat([header, cache]));
fs.writeFileSync(resultPath('empty.bin'), '');
done({good: win.evalQVBin(null, resultPath('good.bin')),
      global: window.fromBin,
      empty: String(win.evalQVBin(null, resultPath('empty.bin')))});
"""
        result = self.run_app({"index.html": page(script)})
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(),
                         {"good": 42, "global": 42, "empty": "undefined"})

    def test_user_close_without_listener_closes(self):
        script = "report('up'); document.title = 'ready';"
        # The user closes the window once the page has run.
        result = self.run_app(
            {"index.html": page(script)},
            driver=[{"on": {"event": "window.title", "title": "ready"},
                     "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), "up")
        self.assertTrue(self.events("window.destroy"))

    def test_user_close_with_listener_lets_the_page_decide(self):
        script = """
var asked = 0;
win.on('close', function() {
  asked++;
  report(asked);
  document.title = 'asked ' + asked;
  // Refuse the first time, give in the second.
  if (asked === 2) this.close(true);
});
document.title = 'ready';
"""
        # The user closes once the page listens, and again once it refused.
        close_twice = [{"on": {"event": "window.title", "title": "ready"},
                        "do": {"action": "close_window", "window": "$match"}},
                       {"on": {"event": "window.title", "title": "asked 1"},
                        "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_app({"index.html": page(script)},
                              driver=close_twice)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(self.result(), 2)
        self.assertEqual(len(self.events("window.destroy")), 1)


if __name__ == "__main__":
    unittest.main()
