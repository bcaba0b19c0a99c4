"""Draggable regions: a frameless window's page marks areas with
-webkit-app-region, the renderer sends them after layout, and the window's
hit test makes them its caption. The desktop driver drags the window from
points inside and outside them."""

import json
import unittest

from qvtest import QvTestCase

PAGE = """<!DOCTYPE html>
<html><head><title>drag</title><style>
body { margin: 0; }
#strip { position: absolute; left: 0; top: 0; width: 320px; height: 40px;
         -webkit-app-region: drag; background: #336; }
#button { position: absolute; left: 10px; top: 5px; width: 50px;
          height: 30px; -webkit-app-region: no-drag; }
</style></head>
<body><div id="strip"><div id="button"></div></div>
<script>
window.addEventListener('load', () => {
  setTimeout(() => { document.title = 'ready'; }, 200);
});
// The driver's last drag is done: move the strip down the page.
function moveStrip() {
  document.getElementById('strip').style.top = '100px';
  setTimeout(() => { document.title = 'moved'; }, 200);
}
</script></body></html>
"""


class DraggableRegionsTest(QvTestCase):

    def run_app(self, rules, page=PAGE, frame=False):
        root = self.make_app("app", {
            "package.json": json.dumps({
                "name": "drag-regions", "main": "index.html",
                "window": {"width": 320, "height": 200, "frame": frame,
                           "toolbar": False}}),
            "index.html": page,
        })
        result = self.run_qv([root], driver=rules, timeout=40)
        self.assertEqual(result.code, 0, result)
        drags = self.events("window.drag")
        self.assertTrue(drags, result)
        # Where the window was when the first drag began, and its moves
        # from then on.
        created = self.events("window.create")[0]
        before = (created["bounds"][0], created["bounds"][1])
        moves = []
        for move in self.events("window.move"):
            if move["seq"] < drags[0]["seq"]:
                before = (move["x"], move["y"])
            else:
                moves.append((move["x"], move["y"]))
        return before, drags, moves

    def drag(self, x, y, dx, dy, delay=0):
        return {"action": "drag_window", "window": "$match", "x": x, "y": y,
                "dx": dx, "dy": dy, "delay_ms": delay}

    def test_the_window_moves_when_dragged_on_a_drag_region_only(self):
        rules = [{"on": {"event": "window.title", "title": "ready"},
                  "do": [self.drag(100, 20, 50, 30),    # on the strip
                         self.drag(20, 15, 100, 100),   # on the no-drag part
                         self.drag(100, 150, 100, 100),  # below the strip
                         {"action": "close_window", "window": "$match",
                          "delay_ms": 100}],
                  "once": True}]
        (x, y), drags, moves = self.run_app(rules)
        self.assertEqual([(d["x"], d["y"], d["hit"]) for d in drags],
                         [(100, 20, 2), (20, 15, 1), (100, 150, 1)])
        self.assertEqual(moves, [(x + 50, y + 30)])

    def test_regions_follow_the_page_after_it_changes(self):
        # The page moves its strip itself once the first layout is in.
        page = PAGE.replace("setTimeout(() => { document.title = 'ready'; }, 200);",
                            "setTimeout(() => { document.title = 'ready'; moveStrip(); }, 200);")
        rules = [{"on": {"event": "window.title", "title": "moved"},
                  "do": [self.drag(100, 20, 10, 10),    # where it was
                         self.drag(100, 120, 20, 20),   # where it is now
                         {"action": "close_window", "window": "$match",
                          "delay_ms": 100}],
                  "once": True}]
        (x, y), drags, moves = self.run_app(rules, page)
        self.assertEqual([d["hit"] for d in drags], [1, 2])
        self.assertEqual(moves, [(x + 20, y + 20)])

    def test_a_framed_window_ignores_the_page_regions(self):
        rules = [{"on": {"event": "window.title", "title": "ready"},
                  "do": [self.drag(100, 50, 50, 30),
                         {"action": "close_window", "window": "$match",
                          "delay_ms": 100}],
                  "once": True}]
        _, drags, moves = self.run_app(rules, frame=True)
        # (100, 50) in the window is the page's strip below the title bar.
        self.assertEqual([d["hit"] for d in drags], [1])
        self.assertEqual(moves, [])


if __name__ == "__main__":
    unittest.main()
