"""User input through the desktop driver: keys and text typed into a page,
the mouse at a point of a window, keys the page leaves going to the window's
menu accelerators, and input for windows or points that do not exist.

Windows are frameless, without toolbar, at (100, 100), so window client
coordinates are the page's."""

import http.server
import json
import os
import unittest
import urllib.parse

from qvtest import (FRAMELESS_WINDOW as WINDOW, NOTE_PRELUDE as PRELUDE,
                    QuietHandler, QvTestCase, qv_gui_available)


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class InputTest(QvTestCase):

    def run_app(self, body, script, driver, timeout=40, args=()):
        manifest = {"name": "input", "main": "index.html", "window": WINDOW}
        html = ("<html><head><title>input</title></head><body>%s<script>%s\n%s"
                "</script></body></html>" % (body, PRELUDE, script))
        self.root = self.make_app("app", {
            "package.json": json.dumps(manifest), "index.html": html})
        return self.run_qv([self.root] + list(args), driver=driver,
                           timeout=timeout)

    def log(self):
        full = os.path.join(self.root, "result.json")
        self.assertTrue(os.path.exists(full), "the page wrote no result")
        with open(full) as f:
            return json.load(f)

    def on_ready(self, actions):
        """Rules that act once the page set its title to "ready"."""
        return [{"on": {"event": "window.title", "title": "ready"},
                 "do": actions, "once": True}]

    def test_typing_into_an_input_changes_its_value_with_events_in_order(self):
        body = '<input id="a"><textarea id="b"></textarea>'
        script = """
var a = document.getElementById('a'), b = document.getElementById('b');
['keydown', 'keypress', 'beforeinput', 'input', 'keyup', 'focus', 'blur']
  .forEach(function(type) {
    [a, b].forEach(function(el) {
      el.addEventListener(type, function(e) {
        note(el.id + ':' + type + ':' + (e.key || e.data || '') + ':' +
             el.value + ':' + navigator.userActivation_ );
      });
    });
  });
a.focus();
document.addEventListener('keydown', function(e) {
  if (e.key === 'F2') { note('done ' + a.value + '|' + b.value); finish(100); }
});
document.title = 'ready';
"""
        actions = [
            {"action": "type_text", "text": "hI"},
            {"action": "press_key", "key": "BACKSPACE"},
            {"action": "press_key", "key": "TAB"},
            {"action": "type_text", "text": "x y"},
            {"action": "press_key", "key": "F2"},
        ]
        self.run_app(body, script.replace("+ ':' + navigator.userActivation_ ", ""),
                     self.on_ready(actions))
        log = self.log()
        self.assertEqual(log[:6], [
            "a:focus::", "a:keydown:h:", "a:keypress:h:", "a:beforeinput:h:",
            "a:input:h:h", "a:keyup:h:h"])
        # Shift+I, Backspace, then Tab moves focus to the textarea.
        self.assertIn("a:input::h", log)
        self.assertIn("a:blur::h", log)
        self.assertIn("b:focus::", log)
        self.assertIn("done h|x y", log)
        # No key event for a key press cancelled at keydown.
        self.assertEqual(log[-1], "end")

    def test_enter_and_space_press_the_focused_button(self):
        body = '<button id="b">b</button>'
        script = """
var b = document.getElementById('b');
b.addEventListener('click', function(e) { note('click ' + e.detail); });
b.focus();
document.addEventListener('keyup', function(e) { if (e.key === 'F2') finish(100); });
document.title = 'ready';
"""
        actions = [{"action": "press_key", "key": "SPACE"},
                   {"action": "press_key", "key": "ENTER"},
                   {"action": "press_key", "key": "F2"}]
        self.run_app(body, script, self.on_ready(actions))
        self.assertEqual(self.log(), ["click 1", "click 1", "end"])

    def test_cancelled_keys_stay_in_the_page_and_the_rest_reach_menu_keys(self):
        script = """
var menu = new gui.Menu({type: 'menubar'});
var file = new gui.Menu();
file.append(new gui.MenuItem({label: 'Open', key: 'o', modifiers: 'ctrl',
  click: function() { note('menu open'); }}));
file.append(new gui.MenuItem({label: 'Quit', key: 'q', modifiers: 'ctrl',
  click: function() { note('menu quit'); finish(200); }}));
menu.append(new gui.MenuItem({label: 'File', submenu: file}));
win.menu = menu;
document.addEventListener('keydown', function(e) {
  note('keydown ' + e.key + ' ' + e.ctrlKey);
  if (e.key === 'o' && !window.letThrough) { e.preventDefault(); window.letThrough = true; }
});
"""
        keys = [
            {"action": "press_key", "key": "O", "modifiers": ["ctrl"],
             "delay_ms": 300},
            {"action": "press_key", "key": "O", "modifiers": ["ctrl"],
             "delay_ms": 100},
            {"action": "press_key", "key": "Q", "modifiers": ["ctrl"],
             "delay_ms": 100},
        ]
        self.run_app("", script,
                     [{"on": {"event": "window.menu"}, "do": keys,
                       "once": True}])
        self.assertEqual(self.log(), [
            "keydown o true", "keydown o true", "menu open",
            "keydown q true", "menu quit", "end"])

    def test_a_busy_page_does_not_hold_the_windows_shortcuts(self):
        script = """
var menu = new gui.Menu({type: 'menubar'});
var file = new gui.Menu();
file.append(new gui.MenuItem({label: 'Open', key: 'o', modifiers: 'ctrl',
  click: function() { note('menu open'); finish(200); }}));
menu.append(new gui.MenuItem({label: 'File', submenu: file}));
win.menu = menu;
document.addEventListener('keydown', function(e) {
  note('keydown ' + e.key);
  var start = Date.now();
  while (Date.now() - start < 2500) {}
  e.preventDefault();
});
"""
        keys = [{"action": "press_key", "key": "O", "modifiers": ["ctrl"],
                 "delay_ms": 300}]
        self.run_app("", script, [{"on": {"event": "window.menu"},
                                   "do": keys, "once": True}])
        # The page took too long to answer: the key went to the menu.
        self.assertEqual(self.log(), ["keydown o", "menu open", "end"])

    def test_mouse_clicks_focus_and_reach_the_element_under_the_point(self):
        body = '<input id="a"><button id="b">b</button>'
        script = """
var a = document.getElementById('a');
document.elementFromPoint = function(x, y) {
  return y < 50 ? a : document.getElementById('b');
};
['mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu', 'wheel',
 'mouseover', 'mousemove'].forEach(function(type) {
  document.addEventListener(type, function(e) {
    note(type + ' ' + e.target.id + ' ' + e.button + ' ' + e.detail + ' ' +
         e.clientX + ',' + e.clientY + (type === 'wheel' ? ' ' + e.deltaY : ''));
  });
});
a.addEventListener('focus', function() { note('focus a'); });
document.addEventListener('keydown', function(e) { if (e.key === 'F2') finish(100); });
document.title = 'ready';
"""
        actions = [
            {"action": "click", "x": 10, "y": 10},
            {"action": "double_click", "x": 10, "y": 100},
            {"action": "click", "x": 10, "y": 100, "button": "right"},
            {"action": "scroll", "x": 10, "y": 100, "dy": 40},
            {"action": "click", "x": 5000, "y": 10},
            {"action": "click", "window": 999, "x": 10, "y": 10},
            {"action": "press_key", "key": "F2"},
        ]
        result = self.run_app(body, script, self.on_ready(actions),
                              args=["--enable-logging"])
        log = self.log()
        self.assertEqual(log[:6], [
            "mouseover a 0 0 10,10", "mousemove a 0 0 10,10",
            "mousedown a 0 1 10,10", "focus a", "mouseup a 0 1 10,10",
            "click a 0 1 10,10"])
        self.assertIn("dblclick b 0 2 10,100", log)
        self.assertIn("contextmenu b 2 1 10,100", log)
        self.assertIn("wheel b 0 0 10,100 40", log)
        self.assertNotIn("click b 2 1 10,100", log)
        # Points outside the window and closed windows: errors, no crash.
        self.assertIn("inside the window's client area", result.stderr)
        self.assertIn("an existing window", result.stderr)
        self.assertEqual(log[-1], "end")

    def serve_pages(self, pages):
        """Serves {path: (html, headers)} on loopback; GET /report?x records
        x in self.reports."""
        self.reports = []
        reports = self.reports

        class Handler(QuietHandler):
            def do_GET(self):
                url = urllib.parse.urlparse(self.path)
                if url.path == "/report":
                    reports.append(urllib.parse.unquote(url.query))
                    self.answer(204, b"", "text/plain")
                    return
                html, headers = pages.get(url.path, ("", None))
                self.answer(200 if html else 404, html.encode(),
                            "text/html", headers)

        server = self.serve(Handler)
        return "http://127.0.0.1:%d" % server.server_address[1]

    def test_full_screen_from_a_timer_in_a_node_page_and_not_in_others(self):
        origin = self.serve_pages({"/frame.html": ("""<html><body><script>
function report(what) { fetch('/report?' + encodeURIComponent(what)); }
document.addEventListener('fullscreenerror', function() { report('error event'); });
setTimeout(function() {
  document.body.requestFullscreen().then(function() { report('entered'); },
    function(e) { report('rejected ' + e.name + ' ' + !!document.fullscreenElement); });
}, 50);
</script></body></html>""", None)})
        script = """
var events = [];
var changes = 0;
document.addEventListener('fullscreenchange', function() {
  note('change ' + (document.fullscreenElement ? document.fullscreenElement.id : null) +
       ' ' + win.isFullscreen);
  changes++;
  // After Escape: again, and the window's own API leaves it this time.
  if (changes === 2) document.body.requestFullscreen();
  if (changes === 3) win.leaveFullscreen();
  if (changes === 4) finish(800);
});
document.addEventListener('pointerlockchange', function() {
  note('locked ' + (document.pointerLockElement === document.body));
});
win.on('enter-fullscreen', function() { note('window entered'); });
win.on('leave-fullscreen', function() { note('window left'); });
setTimeout(function() {
  document.getElementById('box').requestFullscreen().then(function() {
    note('resolved ' + document.webkitIsFullScreen);
    document.body.requestPointerLock();
    var frame = document.createElement('iframe');
    frame.src = '%s/frame.html';
    document.body.appendChild(frame);
  }, function(e) { note('rejected ' + e); });
}, 100);
""" % origin
        driver = [{"on": {"event": "window.state", "state": "fullscreen"},
                   "do": [{"action": "press_key", "key": "ESC",
                           "delay_ms": 600}],
                   "once": True}]
        result = self.run_app('<div id="box">box</div>', script, driver,
                              args=["--enable-logging"])
        log = self.log()
        self.assertIn("change box true", log)
        self.assertIn("resolved true", log)
        self.assertIn("window entered", log)
        self.assertIn("locked true", log)
        # Escape leaves it: the window and the page hear it.
        self.assertIn("window left", log)
        self.assertEqual(log.count("change null false"), 2, log)
        self.assertIn("change  true", log)
        states = [e["state"] for e in self.events("window.state")]
        self.assertIn("fullscreen", states)
        # The ordinary frame: refused, with the warning at its console.
        self.assertIn("error event", self.reports)
        self.assertIn("rejected TypeError false", self.reports)
        self.assertEqual(
            result.stderr.count("API can only be initiated by a user gesture."),
            1, result.stderr[-3000:])

    def test_x_frame_options_stop_frames_unless_the_top_page_runs_node(self):
        report = "<script>fetch('/report?' + location.pathname.slice(1))</script>"
        origin = self.serve_pages({
            "/deny": (report, {"X-Frame-Options": "DENY"}),
            "/same": (report, {"X-Frame-Options": "SAMEORIGIN"}),
            "/plain": (report, None),
            "/top.html": ("""<html><body><script>
var n = 0;
['deny', 'same', 'plain'].forEach(function(name) {
  var f = document.createElement('iframe');
  f.src = '/' + name;
  f.onload = function() {
    if (++n === 3) setTimeout(function() {
      fetch('/report?top-done').then(function() { document.title = 'top-done'; });
    }, 300);
  };
  document.body.appendChild(f);
});
</script></body></html>""", None)})
        script = """
var n = 0;
var f = document.createElement('iframe');
f.src = '%s/deny';
f.onload = function() {
  note('node top: frame loaded');
  setTimeout(function() { location = '%s/top.html'; }, 300);
};
document.body.appendChild(f);
""" % (origin, origin)
        driver = [{"on": {"event": "window.title", "title": "top-done"},
                   "do": [{"action": "close_window"}], "once": True}]
        self.run_app("", script, driver)
        self.assertIn("node top: frame loaded", self.log())
        # Under the Node page the DENY page ran; under the ordinary page only
        # the page of the same origin (SAMEORIGIN) and the plain one did.
        self.assertEqual(self.reports.count("deny"), 1, self.reports)
        self.assertIn("same", self.reports)
        self.assertIn("plain", self.reports)
        self.assertIn("top-done", self.reports)

    def test_pop_ups_need_a_gesture_outside_node_frames(self):
        origin = self.serve_pages({
            "/opener.html": ("""<html><body>
<a id="link" href="/arrived" target="_blank">x</a><script>
document.elementFromPoint = function() { return document.getElementById('link'); };
setTimeout(function() {
  var w = window.open('/popup');
  fetch('/report?open-' + (w === null ? 'blocked' : 'opened'));
  document.getElementById('link').click();
  var form = document.createElement('form');
  form.action = '/popup';
  form.target = 'nowhere';
  document.body.appendChild(form);
  form.submit();
  fetch('/report?clicked').then(function() { document.title = 'opener-ready'; });
}, 100);
</script></body></html>""", None),
            "/arrived": ("<script>fetch('/report?arrived').then(function() "
                         "{ document.title = 'arrived'; })</script>", None),
            "/popup": ("<script>fetch('/report?popup')</script>", None)})
        script = """
setTimeout(function() {
  var w = window.open('about:blank', '', 'width=200,height=100');
  note('node open ' + (w !== null));
  // A form aimed at a frame that does not exist, submitted from a timer:
  // allowed here; the browser opens it in this window.
  setTimeout(function() {
    var form = document.createElement('form');
    form.action = '%s/opener.html';
    form.target = 'nowhere';
    document.body.appendChild(form);
    form.submit();
  }, 300);
}, 100);
""" % origin
        # Once the ordinary page ran its timer, the user clicks its link;
        # once that arrived, the user closes both windows.
        driver = [{"on": {"event": "window.title", "title": "opener-ready"},
                   "do": [{"action": "click", "window": 1, "x": 5, "y": 5}],
                   "once": True},
                  {"on": {"event": "window.title", "title": "arrived"},
                   "do": [{"action": "close_window", "window": 2},
                          {"action": "close_window", "window": 1,
                           "delay_ms": 300}],
                   "once": True}]
        self.run_app("", script, driver)
        self.assertEqual(self.log(), ["node open true"])
        self.assertIn("open-blocked", self.reports)
        self.assertIn("clicked", self.reports)
        self.assertNotIn("popup", self.reports)
        # The script's click and form opened nothing; the user's click
        # opened the link in the same window (OpenURLFromTab).
        self.assertEqual(self.reports.count("arrived"), 1, self.reports)
        windows = {e["window"] for e in self.events("window.create")}
        self.assertEqual(len(windows), 2)


if __name__ == "__main__":
    unittest.main()
