"""Form autocomplete end to end: what a user submits in a form's text
fields is kept in the "Web Data" database of the app's data folder (owner
only), password fields and autocomplete="off" fields and forms left out;
the database outlives the run, and a corrupt one is replaced."""

import json
import os
import sqlite3
import stat
import unittest

from qvtest import QvTestCase, qv_gui_available

FORM_PAGE = """<title>form</title>
<form action="done.html" method="get">
  <input name="city" value="%(city)s">
  <input type="email" name="mail" value="me@example.test">
  <input type="password" name="secret" value="hunter2">
  <input name="private" autocomplete="off" value="not kept">
  <input name="empty" value="">
  <input type="submit" id="go">
</form>
<form id="off" autocomplete="off"><input name="city" value="Nowhere"></form>
<script>
addEventListener('load', () => {
  document.getElementById('off').requestSubmit();
  document.getElementById('go').click();
});
</script>"""

CLOSE_ON_DONE = [{"on": {"event": "window.title", "title": "done"},
                  "do": {"action": "close_window", "window": 1},
                  "once": True}]


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class AutofillTest(QvTestCase):
    def run_form(self, city, *args):
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "autofill-app",
                                        "main": "index.html"}),
            "index.html": FORM_PAGE % {"city": city},
            "done.html": "<title>done</title>",
        })
        result = self.run_qv([app] + list(args), driver=CLOSE_ON_DONE)
        self.assertEqual(result.code, 0, result)
        return result

    def web_data(self):
        for root, _, files in os.walk(self.home):
            if "Web Data" in files:
                return os.path.join(root, "Web Data")
        self.fail("no Web Data in the data folder")

    def rows(self):
        with sqlite3.connect(self.web_data()) as db:
            return sorted(db.execute(
                "SELECT name, value, count FROM autofill").fetchall())

    def test_submitted_text_fields_are_kept_across_runs(self):
        self.run_form("Lisbon")
        self.assertEqual(self.rows(), [("city", "Lisbon", 1),
                                       ("mail", "me@example.test", 1)])
        mode = stat.S_IMODE(os.stat(self.web_data()).st_mode)
        self.assertEqual(mode, 0o600, oct(mode))

        self.run_form("Lima")
        self.assertEqual(self.rows(), [("city", "Lima", 1),
                                       ("city", "Lisbon", 1),
                                       ("mail", "me@example.test", 2)])

    def test_a_corrupt_database_is_replaced(self):
        self.run_form("Lisbon")
        path = self.web_data()
        with open(path, "wb") as f:
            f.write(b"this is not a database" * 100)
        for suffix in ("-wal", "-shm"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        result = self.run_form("Oslo", "--enable-logging")
        self.assertIn("cannot be used; starting a new one", result.stderr)
        self.assertEqual(self.rows(), [("city", "Oslo", 1),
                                       ("mail", "me@example.test", 1)])


    def test_typing_offers_remembered_values_and_a_pick_fills_the_field(self):
        self.run_form("Lisbon")
        self.run_form("Lima")
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "autofill-app",
                                        "main": "typing.html"}),
            "typing.html": """<title>typing</title>
<input name="city" autocomplete="on">
<script>
const field = document.querySelector('input');
const events = [];
field.addEventListener('input', (e) => events.push('input:' + field.value));
field.addEventListener('change', () => {
  events.push('change');
  document.title = 'filled:' + JSON.stringify(events);
});
addEventListener('load', () => {
  field.focus();
  document.title = 'ready';
});
</script>""",
        })
        rules = [
            {"on": {"event": "window.title", "title": "ready"},
             "do": {"action": "type_text", "window": 1, "text": "L"},
             "once": True},
            {"on": {"event": "dialog.open", "kind": "autofill_popup"},
             "do": {"action": "answer_dialog", "dialog": "$match",
                    "answer": {"row": 1}},
             "once": True},
        ]
        done = {"on": {"event": "window.title"},
                "do": {"action": "close_window", "window": 1}}
        result = self.run_qv([app], driver=rules + [
            dict(done, on={"event": "window.title",
                           "title": 'filled:["input:L","input:Lisbon",'
                                    '"change"]'})])
        self.assertEqual(result.code, 0, result)
        popups = [e for e in self.events("dialog.open")
                  if e.get("kind") == "autofill_popup"]
        self.assertTrue(popups, result.stderr[-2000:])
        # Both values start with what was typed (equally used: by value).
        self.assertEqual([r["value"] for r in popups[-1]["rows"]],
                         ["Lima", "Lisbon"])
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn('filled:["input:L","input:Lisbon","change"]', titles)
        # The value the pick put in asks for nothing more.
        self.assertEqual(len(popups), 1, popups)


if __name__ == "__main__":
    unittest.main()
