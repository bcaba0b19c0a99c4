"""The window styles of each manifest combination, as the desktop sees
them through the journal: made, moved, given size limits and then made
non-resizable by the page."""

import json
import unittest

from qvtest import QvTestCase

WS_CAPTION = 0x00C00000
WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
ALL = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
RESIZE = WS_THICKFRAME | WS_MAXIMIZEBOX
WS_EX_COMPOSITED = 0x02000000

PAGE = """<html><head><title>start</title></head><body><script>
var w = require('qv.gui').Window.get();
w.moveTo(30, 40);
w.setMinimumSize(200, 150);
setTimeout(function() {
  w.setResizable(false);
  document.title = 'done';
}, 0);
</script></body></html>"""


class WindowStylesTest(QvTestCase):

    def test_styles_of_each_manifest_combination(self):
        cases = [
            # switches, window options, style once made, once not resizable,
            # composited, whole-window region
            ([], {}, ALL, ALL, False, False),
            ([], {"resizable": False}, ALL & ~RESIZE, ALL & ~RESIZE, False,
             False),
            # A frameless window carries every bit, also when it may not
            # resize; with transparency allowed they stay.
            ([], {"frame": False}, ALL, ALL, False, False),
            ([], {"frame": False, "resizable": False}, ALL, ALL, False,
             False),
            ([], {"frame": False, "transparent": True}, ALL, ALL, True, True),
            ([], {"transparent": True}, ALL, ALL, True, True),
            (["--disable-transparency"], {}, ALL, ALL & ~RESIZE, False,
             False),
            (["--disable-transparency"], {"frame": False}, ALL,
             ALL & ~RESIZE, False, False),
            (["--disable-transparency"],
             {"frame": False, "transparent": True}, ALL, ALL & ~RESIZE, False,
             False),
        ]
        for index, (switches, window, made, fixed, composited,
                    full_region) in enumerate(cases):
            with self.subTest(switches=switches, window=window):
                app = self.make_app("styles%d" % index, {
                    "package.json": json.dumps({
                        "name": "styles", "main": "index.html",
                        "window": dict({"width": 300, "height": 200},
                                       **window)}),
                    "index.html": PAGE})
                result = self.run_qv([app] + switches, driver=[
                    {"on": {"event": "window.title", "title": "done"},
                     "do": {"action": "close_window", "window": "$match"}}])
                self.assertEqual(result.code, 0, result)
                window_id = self.events("window.create")[0]["window"]
                events = [e for e in self.events()
                          if e.get("window") == window_id]
                shown = next(i for i, e in enumerate(events)
                             if e["event"] == "window.show")
                styles = [(i, e) for i, e in enumerate(events)
                          if e["event"] == "window.style"]
                before = [e for i, e in styles if i < shown]
                self.assertTrue(before, result)
                self.assertEqual(made, before[-1]["style"] & ALL)
                # From then on the caption stays, through the page's move
                # and size changes.
                for i, event in styles:
                    if i > shown:
                        self.assertTrue(event["style"] & WS_CAPTION, event)
                self.assertEqual(fixed, styles[-1][1]["style"] & ALL)
                self.assertEqual(composited,
                                 bool(styles[-1][1]["ex_style"] &
                                      WS_EX_COMPOSITED))
                regions = [e for e in self.events("window.region")
                           if e["window"] == window_id and "view" not in e]
                if full_region:
                    self.assertTrue(regions, result)
                    rects = regions[-1]["rects"]
                    self.assertEqual(1, len(rects))
                    self.assertEqual([0, 0], rects[0][:2])
                else:
                    self.assertFalse([r for r in regions if r.get("rects")])
                limits = self.events("window.limits")
                self.assertTrue(any(e["min"][0] >= 200 for e in limits))


if __name__ == "__main__":
    unittest.main()
