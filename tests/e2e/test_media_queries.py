"""Media query lists follow the window: resizing it fires window "resize"
in the page and "change" at each MediaQueryList whose answer flipped."""

import json
import unittest

from qvtest import QvTestCase, qv_gui_available

WIDTH, HEIGHT = 400, 300

PAGE = """<!DOCTYPE html>
<html><head><title>mq</title></head><body>
<script>
var win = require('qv.gui').Window.get();
var start = innerWidth;
var wide = matchMedia('(min-width: ' + (start + 40) + 'px)');
var any = matchMedia('(min-width: 1px)');
var seen = {resize: 0, wide: [], any: 0};
addEventListener('resize', function() { seen.resize++; });
any.addListener(function() { seen.any++; });
wide.onchange = function(event) {
  seen.wide.push({matches: event.matches, media: event.media,
                  isEvent: event instanceof MediaQueryListEvent,
                  width: innerWidth, now: wide.matches});
  setTimeout(function() {
    document.title = 'mq:' + JSON.stringify({start: start, before: false,
                                             seen: seen});
    setTimeout(function() { document.title = 'mq-done'; }, 0);
  }, 50);
};
addEventListener('load', function() {
  setTimeout(function() { win.resizeTo(start + 100, %(height)d); }, 0);
});
</script></body></html>
"""

DONE_DRIVER = [{"on": {"event": "window.title", "title": "mq-done"},
                "do": {"action": "close_window", "window": "$match"}}]


@unittest.skipUnless(qv_gui_available(),
                     "this build's pages have no require('qv.gui')")
class MediaQueriesTest(QvTestCase):

    def test_resizing_the_window_changes_media_query_lists(self):
        manifest = {"name": "media-queries", "main": "index.html",
                    "window": {"width": WIDTH, "height": HEIGHT,
                               "frame": False, "toolbar": False}}
        app = self.make_app("app", {
            "package.json": json.dumps(manifest),
            "index.html": PAGE % {"height": HEIGHT},
        })
        result = self.run_qv([app], driver=DONE_DRIVER, timeout=40)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("mq:")]
        self.assertTrue(titles, result)
        value = json.loads(titles[-1][len("mq:"):])
        self.assertEqual(value["start"], WIDTH)
        seen = value["seen"]
        self.assertGreaterEqual(seen["resize"], 1)
        self.assertEqual(len(seen["wide"]), 1, seen)
        change = seen["wide"][0]
        self.assertTrue(change["matches"])
        self.assertTrue(change["now"])
        self.assertTrue(change["isEvent"])
        self.assertEqual(change["media"], "(min-width: %dpx)" % (WIDTH + 40))
        self.assertGreaterEqual(change["width"], WIDTH + 40)
        self.assertEqual(seen["any"], 0, "a list whose answer stays sends nothing")


if __name__ == "__main__":
    unittest.main()
