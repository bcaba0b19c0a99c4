"""A page's alert, confirm and prompt show dialogs on the desktop; the page's
script waits for the user's answer and then goes on with it."""

import json
import unittest

from qvtest import QvTestCase

# Each call's result goes into the title once every dialog has answered.
PAGE = """<html><head><title>start</title></head><body><script>
var seen = [];
alert('Hello\\nthere');
seen.push('alerted');
seen.push(confirm('Proceed?'));
seen.push(confirm('Really?'));
seen.push(prompt('Your name?', 'anon'));
seen.push(prompt('Keep the default?', 'kept'));
seen.push(prompt('Cancel me', 'x'));
seen.push(prompt('No default'));
document.title = 'result ' + JSON.stringify(seen);
</script></body></html>"""

# The driver's answer to the dialog with each message.
ANSWERS = {
    "Hello\nthere": {},
    "Proceed?": {"button": "ok"},
    "Really?": {"button": "cancel"},
    "Your name?": {"text": "Ann"},
    "Keep the default?": {"button": "ok"},
    "Cancel me": {"button": "cancel", "text": "typed"},
    "No default": {"text": ""},
}


# What the page's title shows after those answers.
EXPECTED = "result " + json.dumps(
    ["alerted", True, False, "Ann", "kept", None, ""], separators=(",", ":"))


class JsDialogsTest(QvTestCase):

    def run_app(self, page, driver, files=None):
        app_files = {"package.json": json.dumps({"name": "dialogs",
                                                 "main": "index.html"}),
                     "index.html": page}
        app_files.update(files or {})
        app = self.make_app("app", app_files)
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        return result

    def titles(self):
        return [e["title"] for e in self.events("window.title")]

    def test_answers_reach_the_script(self):
        driver = [{"on": {"event": "dialog.open", "message": message},
                   "do": dict({"action": "answer_dialog",
                               "dialog": "$match"}, **answer)}
                  for message, answer in ANSWERS.items()]
        driver.append({"on": {"event": "window.title", "title": EXPECTED},
                       "do": {"action": "close_window", "window": "$match",
                              "delay_ms": 50}})
        self.run_app(PAGE, driver)

        self.assertIn(EXPECTED, self.titles())

        opened = self.events("dialog.open")
        self.assertEqual([d["message"] for d in opened], list(ANSWERS))
        by_message = {d["message"]: d for d in opened}
        alert = by_message["Hello\nthere"]
        self.assertEqual(alert["kind"], "alert")
        self.assertEqual(alert["caption"], "Alert")
        self.assertEqual(alert["buttons"], ["OK"])
        self.assertEqual(alert["window"], 1)
        self.assertNotIn("default_text", alert)
        confirm = by_message["Proceed?"]
        self.assertEqual(confirm["kind"], "confirm")
        self.assertEqual(confirm["caption"], "Confirm")
        self.assertEqual(confirm["buttons"], ["OK", "Cancel"])
        prompt = by_message["Your name?"]
        self.assertEqual(prompt["kind"], "prompt")
        self.assertEqual(prompt["caption"], "Prompt")
        self.assertEqual(prompt["default_text"], "anon")
        self.assertEqual(by_message["No default"]["default_text"], "")
        # One dialog at a time: each opened after the previous answered.
        self.assertEqual(len(self.events("dialog.answer")), len(ANSWERS))

    def test_dialogs_of_a_child_frame(self):
        child = """<html><body><script>
parent.document.title = 'child ' + confirm('From the frame');
</script></body></html>"""
        page = """<html><head><title>start</title></head><body>
<iframe src="child.html"></iframe></body></html>"""
        expected = "child true"
        driver = [
            {"on": {"event": "dialog.open", "kind": "confirm"},
             "do": {"action": "answer_dialog", "button": "ok"}},
            {"on": {"event": "window.title", "title": expected},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 50}}]
        self.run_app(page, driver, {"child.html": child})
        self.assertIn(expected, self.titles())
        self.assertEqual(self.events("dialog.open")[0]["message"],
                         "From the frame")

    def test_closing_the_window_with_a_dialog_open(self):
        page = """<html><head><title>start</title></head><body><script>
var answer = prompt('Still there?', 'yes');
document.title = 'answered ' + answer;
</script></body></html>"""
        driver = [{"on": {"event": "dialog.open", "kind": "prompt"},
                   "do": {"action": "close_window", "window": 1,
                          "delay_ms": 50}}]
        self.run_app(page, driver)
        closed = self.events("dialog.close")
        self.assertEqual(len(closed), 1)
        self.assertEqual(closed[0]["kind"], "prompt")
        self.assertEqual(self.events("dialog.answer"), [])
        # The prompt came back as cancelled before the window went.
        self.assertIn("answered null", self.titles())
        self.assertEqual(len(self.events("window.destroy")), 1)


if __name__ == "__main__":
    unittest.main()
