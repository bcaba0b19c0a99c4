"""The frame attributes of iframes: a "qvfaketop" frame is the top of its
scripts' world (top, parent, frameElement, location.ancestorOrigins and the
"_top" target), and the attributes are reflected as iframe properties."""

import http.server
import json

from qvtest import QvTestCase

# The fake-top child and its grandchild write what they see to session
# storage (shared by the window's frames); the grandchild then opens a page
# in "_top", which must land in the child, not the window. The main page
# reports once the child shows that page.
INDEX = """<html><head><title>start</title></head><body>
<iframe id="f" qvfaketop src="child.html"></iframe>
<iframe id="n" src="plain.html"></iframe>
<script>
sessionStorage.clear();
var f = document.getElementById('f'), n = document.getElementById('n');
var props = [f.qvfaketop, n.qvfaketop, f.qvdisable, JSON.stringify(n.qvUserAgent)];
n.qvUserAgent = 'Agent X';
n.qvdisable = true;
props.push(n.getAttribute('qvuseragent'), n.hasAttribute('qvdisable'));
f.addEventListener('load', function() {
  if (!/target\\.html$/.test(f.contentWindow.location.pathname)) return;
  document.title = ['child:' + sessionStorage.getItem('child'),
                    'grand:' + sessionStorage.getItem('grand'),
                    'plain:' + sessionStorage.getItem('plain'),
                    'props:' + props.join(','),
                    'main:' + /index\\.html$/.test(location.pathname)].join('|');
  setTimeout(function() { require('qv.gui').App.quit(); }, 50);
});
</script></body></html>"""

CHILD = """<html><body><iframe src="grand.html"></iframe><script>
sessionStorage.setItem('child', [top === window, parent === window,
    frameElement === undefined, 'frameElement' in window,
    location.ancestorOrigins.length].join(','));
</script></body></html>"""

GRAND = """<html><body><script>
sessionStorage.setItem('grand', [top === parent, top !== window,
    /child\\.html$/.test(top.location.pathname),
    location.ancestorOrigins.length,
    location.ancestorOrigins[0] === location.origin,
    location.ancestorOrigins.contains(location.origin),
    location.ancestorOrigins.item(1)].join(','));
setTimeout(function() { window.open('target.html', '_top'); }, 0);
</script></body></html>"""

PLAIN = """<html><body><script>
sessionStorage.setItem('plain', [top === parent, frameElement !== null,
    location.ancestorOrigins.length].join(','));
</script></body></html>"""


class FrameAttributesTest(QvTestCase):

    def test_fake_top_frame_is_its_scripts_top(self):
        app = self.make_app("frames", {
            "package.json": json.dumps({"name": "frames",
                                        "main": "index.html"}),
            "index.html": INDEX, "child.html": CHILD, "grand.html": GRAND,
            "plain.html": PLAIN,
            "target.html": "<html><body>target</body></html>"})
        result = self.run_qv([app], driver=[], timeout=30)
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        expected = "|".join([
            "child:true,true,true,true,0",
            "grand:true,true,true,1,true,true,",
            "plain:true,true,1",
            'props:true,false,false,"",Agent X,true',
            "main:true"])
        self.assertIn(expected, titles, result)


class AgentHandler(http.server.BaseHTTPRequestHandler):
    """Serves the pages below and remembers each path's User-Agent."""
    pages = {
        "/index.html": b"""<html><head><title>start</title></head><body>
<iframe qvuseragent="Agent X/1.0" src="/frame.html"></iframe>
<script>
sessionStorage.clear();
var main = navigator.userAgent;
var poll = setInterval(function() {
  var frame = sessionStorage.getItem('frame');
  var grand = sessionStorage.getItem('grand');
  if (frame && grand) {
    clearInterval(poll);
    document.title = 'agents:' + (main !== 'Agent X/1.0') + ',' + frame +
        ',' + grand;
  }
}, 50);
</script></body></html>""",
        "/frame.html": b"""<html><body><iframe src="/grand.html"></iframe>
<script>sessionStorage.setItem('frame', navigator.userAgent);
</script></body></html>""",
        "/grand.html": b"""<html><body><script>
sessionStorage.setItem('grand', navigator.userAgent);
// Pop-ups need the user's input: this opens once the user pressed a key.
var tries = setInterval(function() {
  if (window.open('/opened.html')) clearInterval(tries);
}, 100);
</script></body></html>""",
        # Opened from the qvuseragent frame: the window keeps its agent, for
        # its own frames too.
        "/opened.html": b"""<html><body><iframe src="/opened_sub.html">
</iframe><script>
window.addEventListener('load', function() {
  document.title = 'opened:' + navigator.userAgent + ',' +
      frames[0].navigator.userAgent;
});
</script></body></html>""",
        "/opened_sub.html": b"<html><body>sub</body></html>",
        # Under a manifest's agent: subframes carry it, a qvuseragent wins.
        "/manifest.html": b"""<html><head><title>start</title></head><body>
<iframe src="/plain_sub.html"></iframe>
<iframe qvuseragent="Agent Y" src="/agent_sub.html"></iframe>
<script>
window.addEventListener('load', function() {
  document.title = 'manifest:' + [navigator.userAgent,
      frames[0].navigator.userAgent, frames[1].navigator.userAgent].join(',');
});
</script></body></html>""",
        "/plain_sub.html": b"<html><body>plain</body></html>",
        "/agent_sub.html": b"<html><body>agent</body></html>",
    }
    agents = {}

    def do_GET(self):
        AgentHandler.agents[self.path] = self.headers.get("User-Agent")
        body = self.pages.get(self.path)
        self.send_response(200 if body else 404)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(body or b"")

    def log_message(self, *args):
        pass


class FrameUserAgentTest(QvTestCase):

    def test_qvuseragent_reaches_the_server_and_the_frames_scripts(self):
        server = self.serve(AgentHandler)
        app = self.make_app("agents", {"package.json": json.dumps({
            "name": "agents",
            "main": "http://127.0.0.1:%d/index.html"
                    % server.server_address[1]})})
        expected = "agents:true,Agent X/1.0,Agent X/1.0"
        opened = "opened:Agent X/1.0,Agent X/1.0"
        result = self.run_qv([app], timeout=30, driver=[
            {"on": {"event": "window.title", "title": expected},
             "do": [{"action": "press_key", "window": "$match", "key": "F9"}]},
            {"on": {"event": "window.title", "title": opened},
             "do": [{"action": "close_window", "window": "$match"},
                    {"action": "close_window", "window": 1}]}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn(expected, titles, result)
        self.assertIn(opened, titles, result)
        for path in ("/frame.html", "/grand.html", "/opened.html",
                     "/opened_sub.html"):
            self.assertEqual(AgentHandler.agents.get(path), "Agent X/1.0",
                             path)
        self.assertNotEqual(AgentHandler.agents.get("/index.html"),
                            "Agent X/1.0")

    def test_the_manifests_agent_reaches_every_frame(self):
        server = self.serve(AgentHandler)
        app = self.make_app("manifest-agent", {"package.json": json.dumps({
            "name": "manifest-agent", "user-agent": "Manifest/%ver",
            "version": "2",
            "main": "http://127.0.0.1:%d/manifest.html"
                    % server.server_address[1]})})
        expected = "manifest:Manifest/2,Manifest/2,Agent Y"
        result = self.run_qv([app], timeout=30, driver=[
            {"on": {"event": "window.title", "title": expected},
             "do": {"action": "close_window", "window": "$match"}}])
        self.assertEqual(result.code, 0, result)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertIn(expected, titles, result)
        self.assertEqual(
            [AgentHandler.agents.get(p) for p in
             ("/manifest.html", "/plain_sub.html", "/agent_sub.html")],
            ["Manifest/2", "Manifest/2", "Agent Y"])
