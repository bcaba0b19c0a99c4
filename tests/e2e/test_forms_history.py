"""Form submission and session history end to end: GET and POST
submissions (urlencoded, multipart, text/plain) and a link click reach a
loopback server as a browser sends them; pushState and fragment entries
are walked with the toolbar's Back and Forward without reloading (popstate,
hashchange); cross-document entries load again, a POST result with GET."""

import http.server
import json
import re
import unittest

from qvtest import GIVE_UP_MS, QvTestCase, qv_gui_available


class RecordingHandler(http.server.BaseHTTPRequestHandler):
    """Answers the pages of |pages| (by path without the query) and records
    every request: method, path, content type and body."""
    pages = {}
    requests = []

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        type(self).requests.append({
            "method": self.command, "path": self.path,
            "type": self.headers.get("Content-Type", ""), "body": body})
        page = type(self).pages.get(self.path.split("?")[0])
        data = (page or "<title>missing</title>").encode()
        self.send_response(200 if page else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    do_GET = answer
    do_POST = answer

    def log_message(self, *args):
        pass


def on_title(title, actions, once=True):
    return {"on": {"event": "window.title", "title": title}, "do": actions,
            "once": once}


def click(button, delay_ms=0):
    return {"action": "click_button", "button": button, "delay_ms": delay_ms}


CLOSE = {"action": "close_window", "window": 1}

# Each page submits the next form once loaded (a click on its submit
# button, as a user would), so one run sends every kind of submission.
SUBMISSION_PAGES = {
    "/start": """<title>start</title>
<form action="/got?old=query#top" method="get">
  <input name="q" value="a b&amp;c"><input name="none" type="checkbox">
  <input name="yes" type="checkbox" checked value="Y">
  <select name="s" multiple><option selected>one</option><option selected value="2">two</option></select>
  <input type="submit" name="go" value="Go" id="go"></form>
<script>addEventListener('load', () => document.getElementById('go').click());</script>""",
    "/got": """<title>got</title>
<form action="/post-url" method="post"><textarea name="t">line1
line2</textarea><input name="e" value="é"></form>
<script>addEventListener('load', () => document.forms[0].requestSubmit());</script>""",
    "/post-url": """<title>post-url</title>
<form action="/post-multipart" method="post" enctype="multipart/form-data">
  <input name="who" value="me"><input type="file" name="up"></form>
<script>addEventListener('load', () => document.forms[0].submit());</script>""",
    "/post-multipart": """<title>post-multipart</title>
<form action="/post-text" method="get"><input name="k" value="v">
  <button formmethod="post" formenctype="text/plain" formaction="/post-text?x=1">send</button></form>
<script>addEventListener('load', () => document.querySelector('button').click());</script>""",
    "/post-text": """<title>post-text</title><a href="/linked#frag" id="link">next</a>
<script>addEventListener('load', () => {
  if (!sessionStorage.getItem('seen')) {
    sessionStorage.setItem('seen', '1');
    document.getElementById('link').click();
  } else {
    document.title = 'post-text-again';
  }
});</script>""",
    "/linked": """<title>linked</title>""",
}

HISTORY_PAGES = {
    "/spa": """<title>spa</title><script>
let pops = 0;
addEventListener('popstate', (e) => {
  pops++;
  document.title = 'pop' + pops + ':' + JSON.stringify(e.state) + ':' +
      location.pathname + location.hash;
  // Back at the first entry: a fragment navigation makes a new one.
  if (pops === 4) setTimeout(() => { location.hash = 'h'; }, 0);
});
addEventListener('hashchange', () => { document.title += ' hash:' + location.hash; });
addEventListener('load', () => {
  history.pushState({n: 1}, '', '/spa/one');
  history.pushState({n: 2}, '', '/spa/two');
  document.title = 'pushed:' + history.length;
});
</script>""",
}

CROSS_PAGES = {
    "/one": """<title>one</title><a href="/two" id="to-two">two</a><script>
addEventListener('load', () => {
  if (history.state) {
    document.title = 'restored:' + JSON.stringify(history.state) + ':' + location.search;
    return;
  }
  history.pushState({k: 'v'}, '', '/one?pushed');
  document.getElementById('to-two').click();
});</script>""",
    "/two": """<title>two</title><script>
const visits = Number(sessionStorage.getItem('visits') || 0) + 1;
sessionStorage.setItem('visits', visits);
document.title = 'two:' + visits;
</script>""",
}


@unittest.skipUnless(qv_gui_available(), "qv.gui modules are not built")
class FormsHistoryTest(QvTestCase):
    def start(self, pages):
        handler = type("Handler", (RecordingHandler,),
                       {"pages": pages, "requests": []})
        server = self.serve(handler)
        self.origin = "http://127.0.0.1:%d" % server.server_address[1]
        return handler

    def run_app(self, main, rules):
        manifest = {"name": "forms-history", "main": self.origin + main}
        app = self.make_app("app", {"package.json": json.dumps(manifest)})
        # Whatever happens, the window goes in the end.
        rules = rules + [{"on": {"event": "window.show"},
                          "do": dict(CLOSE, delay_ms=GIVE_UP_MS),
                          "once": True}]
        result = self.run_qv([app], driver=rules, timeout=60)
        self.assertEqual(result.code, 0, result)
        # Setting document.title passes through "" (the title element's
        # text is replaced): those are left out.
        return result, [e["title"] for e in self.events("window.title")
                        if e["title"]]

    def test_submissions_and_links_reach_the_server_as_sent(self):
        handler = self.start(SUBMISSION_PAGES)
        result, titles = self.run_app("/start", [
            on_title("linked", click("Back", 300)),
            on_title("post-text-again", dict(CLOSE, delay_ms=300)),
        ])
        self.assertIn("post-text-again", titles, result.stderr[-3000:])
        got = [(r["method"], r["path"]) for r in handler.requests
               if r["path"] != "/favicon.ico"]
        self.assertEqual(got, [
            ("GET", "/start"),
            ("GET", "/got?q=a+b%26c&yes=Y&s=one&s=2&go=Go"),
            ("POST", "/post-url"),
            ("POST", "/post-multipart"),
            ("POST", "/post-text?x=1"),
            ("GET", "/linked"),
            # Back to a POST result loads it again without posting.
            ("GET", "/post-text?x=1"),
        ])
        posts = {r["path"]: r for r in handler.requests if r["method"] == "POST"}
        url = posts["/post-url"]
        self.assertEqual(url["type"], "application/x-www-form-urlencoded")
        self.assertEqual(url["body"], b"t=line1%0D%0Aline2&e=%C3%A9")
        multipart = posts["/post-multipart"]
        boundary = re.match(r"multipart/form-data; boundary=(\S+)$",
                            multipart["type"]).group(1)
        self.assertEqual(multipart["body"].decode(), (
            '--{b}\r\nContent-Disposition: form-data; name="who"\r\n\r\nme\r\n'
            '--{b}\r\nContent-Disposition: form-data; name="up"; filename=""\r\n'
            'Content-Type: application/octet-stream\r\n\r\n\r\n'
            '--{b}--\r\n').format(b=boundary))
        text = posts["/post-text?x=1"]
        self.assertEqual(text["type"], "text/plain")
        self.assertEqual(text["body"], b"k=v\r\n")

    def test_toolbar_walks_pushed_entries_and_fragments_in_the_page(self):
        handler = self.start(HISTORY_PAGES)
        last = "pop6:null:/spa hash:"
        result, titles = self.run_app("/spa", [
            on_title("pushed:3", click("Back", 200)),
            on_title('pop1:{"n":1}:/spa/one', click("Forward", 200)),
            on_title('pop2:{"n":2}:/spa/two', click("Back", 200)),
            on_title('pop3:{"n":1}:/spa/one', click("Back", 200)),
            on_title("pop5:null:/spa#h hash:#h", click("Back", 200)),
            on_title(last, dict(CLOSE, delay_ms=300)),
        ])
        self.assertIn(last, titles, result.stderr[-3000:])
        self.assertEqual(titles[titles.index("pushed:3"):], [
            "pushed:3", 'pop1:{"n":1}:/spa/one', 'pop2:{"n":2}:/spa/two',
            'pop3:{"n":1}:/spa/one', "pop4:null:/spa", "pop5:null:/spa#h",
            "pop5:null:/spa#h hash:#h", "pop6:null:/spa", last])
        # Every move stayed in the page.
        self.assertEqual([r["path"] for r in handler.requests
                          if r["path"] != "/favicon.ico"], ["/spa"])
        states = self.events("toolbar.state")
        urls = [s["url"] for s in states]
        for path in ("/spa/one", "/spa/two", "/spa#h"):
            self.assertIn(self.origin + path, urls)
        self.assertEqual(states[-1]["url"], self.origin + "/spa")
        self.assertTrue(states[-1]["forward"])
        self.assertFalse(states[-1]["back"])

    def test_cross_document_back_restores_the_entry_state(self):
        handler = self.start(CROSS_PAGES)
        result, titles = self.run_app("/one", [
            on_title("two:1", click("Back", 200)),
            on_title('restored:{"k":"v"}:?pushed', click("Forward", 200)),
            on_title("two:2", dict(CLOSE, delay_ms=300)),
        ])
        self.assertIn("two:2", titles, result.stderr[-3000:])
        self.assertIn('restored:{"k":"v"}:?pushed', titles)
        self.assertEqual([r["path"] for r in handler.requests
                          if r["path"] != "/favicon.ico"],
                         ["/one", "/two", "/one?pushed", "/two"])


if __name__ == "__main__":
    unittest.main()
