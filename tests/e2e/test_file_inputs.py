"""File and colour inputs: the driver answers the desktop's select-file and
colour dialogs, the page gets the chosen files (with their paths), reads
them through the browser and submits them; what a page was never given
cannot be read."""

import http.server
import json
import os
import threading
import unittest

from qvtest import QvTestCase

# A Node page: opens the chooser from a timer (no click needed in a Node
# frame), then reports what it got into result.json and closes.
CHOOSER_PAGE = """<html><head><title>start</title></head><body>
<input type="file" id="f" %(attrs)s>
<script>
const fs = require('fs');
const f = document.getElementById('f');
const events = [];
f.addEventListener('input', () => events.push('input'));
f.addEventListener('change', () => events.push('change'));
function report(extra) {
  const files = [...f.files].map((file) => ({name: file.name, path: file.path,
                                             size: file.size,
                                             relative: file.webkitRelativePath}));
  fs.writeFileSync('result.json', JSON.stringify(Object.assign(
      {events, files, value: f.value}, extra)));
  process.exit(0);
}
f.addEventListener('change', () => setTimeout(() => report({}), 0));
setTimeout(() => f.%(open)s, 50);
// A cancelled chooser fires nothing: report after a while.
setTimeout(() => report({timedOut: true}), %(wait)d);
</script></body></html>"""


class UploadHandler(http.server.BaseHTTPRequestHandler):
    bodies = []

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        UploadHandler.bodies.append(
            (self.headers.get("Content-Type", ""), self.rfile.read(length)))
        body = b"<html><head><title>uploaded</title></head></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        body = self.server.page.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def answer_select_file(answer):
    return [{"on": {"event": "dialog.open", "kind": "select_file"},
             "do": dict({"action": "answer_dialog", "dialog": "$match",
                         "delay_ms": 20}, **answer)}]


class FileInputTest(QvTestCase):

    def run_page(self, page, driver, timeout=30):
        page = page.replace("'result.json'",
                            json.dumps(self.path("result.json")))
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "files",
                                        "main": "index.html"}),
            "index.html": page})
        result = self.run_qv([app], driver=driver, timeout=timeout)
        self.assertEqual(result.code, 0, result)
        with open(self.path("result.json")) as f:
            return json.load(f), result

    def chooser_page(self, attrs="", wait=3000, open_call="click()"):
        return CHOOSER_PAGE % {"attrs": attrs, "wait": wait,
                               "open": open_call}

    def dialog(self):
        dialogs = self.events("dialog.open")
        self.assertEqual(len(dialogs), 1, dialogs)
        return dialogs[0]

    def test_chosen_file_is_read_and_submitted_in_a_multipart_form(self):
        chosen = self.write("data/notes.txt", "hello from disk\n")
        server = self.serve(UploadHandler)
        UploadHandler.bodies = []
        url = "http://127.0.0.1:%d/upload" % server.server_address[1]
        page = """<html><head><title>start</title></head><body>
<form id="form" method="post" enctype="multipart/form-data" action="%s">
<input type="text" name="note" value="memo">
<input type="file" name="doc" id="f" accept=".txt,image/*"></form>
<script>
const fs = require('fs');
const f = document.getElementById('f');
f.addEventListener('change', () => {
  const file = f.files[0];
  const reader = new FileReader();
  reader.onload = () => {
    const slice = file.slice(6, 10);
    Promise.all([slice.text(),
                 fetch(URL.createObjectURL(file)).then((r) => r.text())])
        .then(([part, fetched]) => {
      fs.writeFileSync('result.json', JSON.stringify({
        name: file.name, path: file.path, size: file.size,
        text: reader.result, part, fetched, value: f.value}));
      document.getElementById('form').submit();
    });
  };
  reader.readAsText(file);
});
setTimeout(() => f.click(), 50);
</script></body></html>""" % url
        driver = answer_select_file({"path": chosen}) + [
            {"on": {"event": "window.title", "title": "uploaded"},
             "do": {"action": "close_window", "window": "$match"}}]
        got, _ = self.run_page(page, driver)
        self.assertEqual(got, {"name": "notes.txt", "path": chosen,
                               "size": 16, "text": "hello from disk\n",
                               "part": "from",
                               "fetched": "hello from disk\n",
                               "value": "C:\\fakepath\\notes.txt"})
        dialog = self.dialog()
        self.assertEqual(dialog["type"], "open")
        self.assertEqual(dialog["window"], 1)
        self.assertEqual(dialog["filter_index"], 1)
        self.assertTrue(dialog["include_all_files"])
        self.assertIn("txt", dialog["filters"][0])
        self.assertIn("png", dialog["filters"][0])
        self.assertEqual(len(UploadHandler.bodies), 1)
        content_type, body = UploadHandler.bodies[0]
        self.assertTrue(content_type.startswith("multipart/form-data"))
        self.assertIn(b'name="note"\r\n\r\nmemo\r\n', body)
        self.assertIn(b'name="doc"; filename="notes.txt"', body)
        self.assertIn(b"\r\n\r\nhello from disk\n\r\n", body)

    def test_chooser_kinds_pass_their_parameters(self):
        folder = self.path("tree")
        for relative in ("a.txt", "sub/b.txt", "sub/deeper/c.txt"):
            self.write(os.path.join("tree", relative), relative)
        os.makedirs(self.path("tree", "empty"))
        work = self.path("work")
        os.makedirs(work)
        cases = [
            # (attributes, answer, dialog fields, expected file paths)
            ("webkitdirectory", {"path": folder},
             {"type": "folder", "no_type_filter": False},
             sorted(os.path.join(folder, p)
                    for p in ("a.txt", "sub/b.txt", "sub/deeper/c.txt"))),
            ("qvdirectory", {"path": folder},
             {"type": "folder", "no_type_filter": True}, [folder]),
            ('qvsaveas="out.txt" qvworkingdir="%s"' % work,
             {"path": os.path.join(work, "saved.txt")},
             {"type": "save_as", "default_path": "out.txt",
              "working_directory": work}, [os.path.join(work, "saved.txt")]),
            ("multiple", {"paths": [os.path.join(folder, "a.txt"),
                                    os.path.join(folder, "sub/b.txt")]},
             {"type": "open_multiple", "filters": [], "filter_index": 0},
             [os.path.join(folder, "a.txt"),
              os.path.join(folder, "sub/b.txt")]),
        ]
        for attrs, answer, fields, paths in cases:
            with self.subTest(attrs=attrs):
                # showPicker() opens the chooser as a click does.
                open_call = "showPicker()" if attrs == "multiple" else "click()"
                got, _ = self.run_page(
                    self.chooser_page(attrs, open_call=open_call),
                    answer_select_file(answer))
                self.assertEqual(got["events"], ["input", "change"])
                self.assertEqual(sorted(f["path"] for f in got["files"]),
                                 paths)
                if attrs == "webkitdirectory":
                    self.assertEqual(
                        sorted(f["relative"] for f in got["files"]),
                        ["tree/a.txt", "tree/sub/b.txt",
                         "tree/sub/deeper/c.txt"])
                else:
                    self.assertEqual({f["relative"] for f in got["files"]},
                                     {""})
                dialog = self.dialog()
                for key, value in fields.items():
                    self.assertEqual(dialog[key], value, (key, dialog))

    def test_cancel_changes_nothing(self):
        got, _ = self.run_page(self.chooser_page(wait=1500),
                               answer_select_file({}))
        self.assertEqual(got, {"events": [], "files": [], "value": "",
                               "timedOut": True})
        self.assertEqual(len(self.events("dialog.answer")), 1)

    def test_vanished_and_non_utf8_files(self):
        # A folder holds a file that goes before it is read, and one whose
        # name is not UTF-8 (only a listing can name it: the driver speaks
        # JSON).
        gone = self.write("tree/gone.txt", "soon gone")
        with open(os.path.join(self.tmp.encode(), b"tree", b"caf\xe9.txt"),
                  "wb") as f:
            f.write(b"latin-1 name")
        page = """<html><head><title>start</title></head><body>
<input type="file" id="f" webkitdirectory><script>
const fs = require('fs');
const f = document.getElementById('f');
const read = (file) => new Promise((resolve) => {
  const reader = new FileReader();
  reader.onload = () => resolve({text: reader.result});
  reader.onerror = () => resolve({error: reader.error.name});
  reader.readAsText(file);
});
f.addEventListener('change', async () => {
  fs.unlinkSync('%s');
  const out = [];
  for (const file of f.files) out.push(Object.assign({name: file.name}, await read(file)));
  out.sort((a, b) => a.name < b.name ? -1 : 1);
  fs.writeFileSync('result.json', JSON.stringify(out));
  process.exit(0);
});
setTimeout(() => f.click(), 50);
</script></body></html>""" % gone
        got, _ = self.run_page(page,
                               answer_select_file({"path": self.path("tree")}))
        self.assertEqual(got, [
            {"name": "caf\ufffd.txt", "text": "latin-1 name"},
            {"name": "gone.txt", "error": "NotFoundError"}])
    def test_colour_chooser_sets_the_value(self):
        # The first dialog picks a colour and defines a custom colour; the
        # second offers it again and is cancelled, which changes nothing.
        page = """<html><head><title>start</title></head><body>
<input type="color" id="c" value="#112233"><script>
const fs = require('fs');
const c = document.getElementById('c');
const events = [];
c.addEventListener('input', () => events.push('input ' + c.value));
c.addEventListener('change', () => {
  events.push('change ' + c.value);
  setTimeout(() => c.click(), 0);
  setTimeout(() => {
    fs.writeFileSync('result.json', JSON.stringify(events.concat(c.value)));
    process.exit(0);
  }, 1500);
});
setTimeout(() => c.click(), 50);
</script></body></html>"""
        driver = [{"on": {"event": "dialog.open", "kind": "color",
                          "color": "#112233"},
                   "do": {"action": "answer_dialog", "dialog": "$match",
                          "color": "#ff8000",
                          "custom_colors": ["#010203"]}},
                  {"on": {"event": "dialog.open", "kind": "color",
                          "color": "#ff8000"},
                   "do": {"action": "answer_dialog", "dialog": "$match"}}]
        got, _ = self.run_page(page, driver)
        self.assertEqual(got, ["input #ff8000", "change #ff8000", "#ff8000"])
        dialogs = self.events("dialog.open")
        self.assertEqual(len(dialogs), 2)
        self.assertEqual(dialogs[0]["window"], 1)
        self.assertEqual(dialogs[0]["custom_colors"], ["#000000"] * 16)
        self.assertEqual(dialogs[1]["custom_colors"],
                         ["#010203"] + ["#000000"] * 15)

    def test_colour_dialog_closes_when_its_page_goes(self):
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "colours",
                                        "main": "index.html"}),
            "index.html": """<html><body><input type="color" id="c">
<script>
document.getElementById('c').click();
</script></body></html>""",
            "next.html": "<html><head><title>next</title></head></html>"})
        # The page moves on while its colour dialog is open.
        driver = [
            {"on": {"event": "dialog.open", "kind": "color"},
             "do": {"action": "type_text", "window": 1, "field": "Address",
                    "text": "file://%s" % os.path.join(app, "next.html"),
                    "key": "ENTER"}},
            {"on": {"event": "window.title", "title": "next"},
             "do": {"action": "close_window", "window": "$match",
                    "delay_ms": 100}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        events = self.events()
        closes = [e for e in events if e["event"] == "dialog.close"]
        next_title = [e for e in events if e["event"] == "window.title"
                      and e["title"] == "next"]
        self.assertEqual(len(closes), 1, events)
        # Closed by the page's going, while its window stayed.
        self.assertLess(closes[0]["seq"], next_title[0]["seq"])

    def test_constructors_refuse_in_a_qvdisabled_frame(self):
        probe = """<script>
const out = [];
for (const make of [() => new File(['x'], 'x'), () => new FileList()]) {
  try { make(); out.push('ok'); } catch (e) { out.push(e.message); }
}
top.document.body.dataset[%r] = JSON.stringify(out);
</script>%s"""
        page = """<html><body>
<iframe qvdisable src="child.html"></iframe><script>
const fs = require('fs');
setTimeout(() => {
  fs.writeFileSync('result.json', JSON.stringify(document.body.dataset));
  process.exit(0);
}, 1500);
</script></body></html>"""
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "frames",
                                        "main": "index.html"}),
            "index.html": page.replace("'result.json'", json.dumps(
                self.path("result.json"))),
            "child.html": probe % ("child", '<iframe src="grand.html"></iframe>'),
            "grand.html": probe % ("grand", "")})
        result = self.run_qv([app], driver=[], timeout=30)
        self.assertEqual(result.code, 0, result)
        with open(self.path("result.json")) as f:
            got = {k: json.loads(v) for k, v in json.load(f).items()}
        self.assertEqual(got, {
            "child": ["File constructor cannot be called in qvdisabled frame.",
                      "FileList constructor cannot be called in qvdisabled "
                      "frame."],
            "grand": ["ok", "ok"]})

    def test_next_dialog_opens_in_the_last_folder(self):
        chosen = self.write("picked/one.txt", "1")
        page = """<html><body><input type="file" id="a">
<input type="file" id="b" qvworkingdir=""><script>
const fs = require('fs');
const a = document.getElementById('a'), b = document.getElementById('b');
a.addEventListener('change', () => setTimeout(() => b.click(), 0));
b.addEventListener('change', () => {
  fs.writeFileSync('result.json', JSON.stringify(b.files[0].path));
  process.exit(0);
});
setTimeout(() => a.click(), 50);
</script></body></html>"""
        got, _ = self.run_page(page, answer_select_file({"path": chosen}))
        self.assertEqual(got, chosen)
        dialogs = self.events("dialog.open")
        self.assertEqual([d["working_directory"] for d in dialogs],
                         ["", os.path.dirname(chosen)])

    def test_folder_of_100000_files_is_listed(self):
        folder = self.path("many")
        os.makedirs(folder)
        for i in range(100000):
            open(os.path.join(folder, "f%06d" % i), "w").close()
        page = """<html><head><title>start</title></head><body>
<input type="file" id="f" webkitdirectory><script>
const fs = require('fs');
const f = document.getElementById('f');
const started = Date.now();
let ticks = 0;
setInterval(() => ticks++, 10);
f.addEventListener('change', () => {
  const names = new Set([...f.files].map((file) => file.name));
  fs.writeFileSync('result.json', JSON.stringify({count: f.files.length,
      distinct: names.size, last: f.files.item(f.files.length - 1).size}));
  process.exit(0);
});
setTimeout(() => f.click(), 50);
</script></body></html>"""
        got, _ = self.run_page(page, answer_select_file({"path": folder}),
                               timeout=120)
        self.assertEqual(got, {"count": 100000, "distinct": 100000,
                               "last": 0})


class PageWithoutNodeTest(QvTestCase):
    """A remote page: its file input needs the user's click, and it reads
    only what the user gave it."""

    PAGE = """<html><head></head><body>
<input type="file" id="f"><script>
const out = {};
function check(name, fn) {
  try { fn(); out[name] = 'ok'; } catch (e) { out[name] = e.name + ': ' + e.message; }
}
check('fileOneArg', () => new File('/etc/hostname'));
check('fileBadOptions', () => new File(['x'], 'x', 7));
check('fileSymbolName', () => new File('/etc/hostname', Symbol('x')));
check('fileListCall', () => FileList());
check('appendNothing', () => new FileList().append());
check('appendNonFile', () => new FileList().append('x'));
const list = new FileList();
list.append(new File(['a'], 'a.txt'));
list.append(new File(['bb'], 'b.txt'));
out.list = [list.length, list.item(1).name, list[1].name, FileList.length];
const f = document.getElementById('f');
f.files = list;
out.inputFiles = [...f.files].map((file) => file.name);
list.clear();
out.cleared = [list.length, list[0] === undefined, f.files.length];
const file = new File('/etc/hostname', '');
out.pathFile = [file.name, file.path, file.size, new File(['x'], 'y').path];
f.click();
const reader = new FileReader();
reader.onload = () => { out.read = 'read'; done(); };
reader.onerror = () => { out.read = reader.error.name; done(); };
reader.readAsText(file);
function done() {
  setTimeout(() => {
    document.title = 'done ' + JSON.stringify(out);
    setTimeout(() => { document.title = 'finished'; }, 50);
  }, 300);
}
</script></body></html>"""

    def test_no_chooser_without_a_click_and_no_read_without_a_grant(self):
        class Handler(UploadHandler):
            pass
        server = self.serve(Handler)
        server.page = self.PAGE
        manifest = {"name": "remote",
                    "main": "http://127.0.0.1:%d/" % server.server_address[1]}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        driver = [{"on": {"event": "window.title", "title": "finished"},
                   "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_qv(["--enable-logging", app], driver=driver,
                             timeout=30)
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")
                  if e["title"].startswith("done ")]
        self.assertEqual(len(titles), 1, result)
        out = json.loads(titles[0][len("done "):])
        self.assertEqual(out["fileOneArg"], "TypeError: Failed to construct "
                         "'File': 2 arguments required, but only 1 present.")
        self.assertEqual(out["fileBadOptions"], "TypeError: Failed to "
                         "construct 'File': The 3rd argument is not of type "
                         "Object.")
        self.assertTrue(out["fileSymbolName"].startswith("TypeError"))
        self.assertEqual(out["fileListCall"], "TypeError: Failed to construct "
                         "'FileList': Please use the 'new' operator, this DOM "
                         "object constructor cannot be called as a function.")
        self.assertEqual(out["appendNothing"], "TypeError: Failed to execute "
                         "'append' on 'FileList': 1 argument required, but "
                         "only 0 present.")
        self.assertTrue(out["appendNonFile"].startswith("TypeError"))
        self.assertEqual(out["list"], [2, "b.txt", "b.txt", 0])
        self.assertEqual(out["inputFiles"], ["a.txt", "b.txt"])
        self.assertEqual(out["cleared"], [0, True, 2])
        self.assertEqual(out["pathFile"], ["hostname", "/etc/hostname", 0, ""])
        self.assertEqual(out["read"], "NotReadableError")
        # No chooser opened without the user's click.
        self.assertEqual(self.events("dialog.open"), [])
        self.assertIn("may not read /etc/hostname", result.stderr)

    def test_an_ordinary_page_needs_a_click(self):
        chosen = self.write("data/picked.txt", "given by the user")
        page = """<html><body><input type="file" id="f"><script>
const f = document.getElementById('f');
const out = [];
document.elementFromPoint = () => f;
f.addEventListener('change', () => {
  const reader = new FileReader();
  reader.onload = () => {
    out.push(f.files[0].name + ': ' + reader.result);
    document.title = 'done ' + JSON.stringify(out);
    setTimeout(() => { document.title = 'finished'; }, 50);
  };
  reader.readAsText(f.files[0]);
});
// From a timer, without the user: nothing opens.
setTimeout(() => {
  f.click();
  out.push('timer');
  setTimeout(() => { document.title = 'ready'; }, 200);
}, 50);
</script></body></html>"""
        server = self.serve(UploadHandler)
        server.page = page
        manifest = {"name": "remote",
                    "main": "http://127.0.0.1:%d/" % server.server_address[1],
                    "window": {"toolbar": False, "frame": False}}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        driver = [
            {"on": {"event": "window.title", "title": "ready"},
             "do": {"action": "click", "window": 1, "x": 5, "y": 5},
             "once": True},
            {"on": {"event": "dialog.open", "kind": "select_file"},
             "do": {"action": "answer_dialog", "dialog": "$match",
                    "path": chosen}},
            {"on": {"event": "window.title", "title": "finished"},
             "do": {"action": "close_window", "window": "$match"}}]
        result = self.run_qv([app], driver=driver, timeout=30)
        self.assertEqual(result.code, 0, result)
        events = self.events()
        titles = [e["title"] for e in events if e["event"] == "window.title"]
        self.assertIn('done ["timer","picked.txt: given by the user"]',
                      titles)
        # The one dialog opened after the user's click, not for the timer.
        opens = [e for e in events if e["event"] == "dialog.open"]
        ready = [e for e in events if e["event"] == "window.title"
                 and e["title"] == "ready"]
        self.assertEqual(len(opens), 1)
        self.assertGreater(opens[0]["seq"], ready[0]["seq"])


if __name__ == "__main__":
    unittest.main()
