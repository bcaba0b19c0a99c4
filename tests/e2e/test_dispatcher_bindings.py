"""The page side of the object protocol: qvDispatcher's natives as a page
reaches them, their errors, the in-renderer answers of callStaticMethodSync,
and the refusal in frames without Node. Pages report through Node's fs."""

import json
import os
import unittest

from qvtest import QvTestCase

# Runs |checks| (name -> function) and writes {name: value or "throws: msg"}
# to result.json in the app's folder, then ends the app.
HARNESS = """
function report(checks) {
  var out = {};
  Object.keys(checks).forEach(function(name) {
    try {
      var value = checks[name]();
      out[name] = value === undefined ? '<undefined>' : value;
    } catch (e) {
      out[name] = 'throws: ' + (e && e.message);
    }
  });
  require('fs').writeFileSync(process.cwd() + '/result.json',
                              JSON.stringify(out));
  process.exit(0);
}
"""

MAIN_PAGE = """<html><body>
<iframe id="plain" src="child.html" qvdisable></iframe>
<iframe id="node" src="child.html"></iframe>
<script>""" + HARNESS + """
// The frames' documents load after this one is parsed: check once they are
// in.
window.addEventListener('load', function() {
var d = qvDispatcher;
function Probe() {}
var probe = new Probe();
d.allocateObject(probe, {a: null, b: 1});
var probeId = probe.id;
probe.id = 99;

var plain = document.getElementById('plain').contentWindow;
var nodeFrame = document.getElementById('node');
var saved = nodeFrame.contentWindow.qvDispatcher;
var savedAllocateId = saved.allocateId;
var savedShellId = saved.getShellIdForCurrentContext;
var savedSync = saved.callObjectMethodSync;
var savedNodeIdBefore = savedAllocateId();
nodeFrame.parentNode.removeChild(nodeFrame);

var proxyBefore = d.callStaticMethodSync('App', 'getProxyForURL',
                                         ['http://example.com/']);
d.callStaticMethodSync('App', 'SetProxyConfig', ['foo:80']);

report({
  createShellOneArg: function() { return d.createShell('x'); },
  invalidProxyUrl: function() {
    return d.callStaticMethodSync('App', 'getProxyForURL', ['not a url']);
  },
  staticArgsNotList: function() {
    return d.callStaticMethod('App', 'x', 5);
  },
  staticSyncTwoArgs: function() {
    return d.callStaticMethodSync('App', 'x');
  },
  staticSyncArgsNotList: function() {
    return d.callStaticMethodSync('App', 'x', {});
  },
  unknownStaticAnswersEmpty: function() {
    return JSON.stringify(d.callStaticMethodSync('App', 'NoSuchMethod', []));
  },
  sameGui: function() { return d.requireQvGui() === d.requireQvGui(); },
  requireGivesGui: function() { return require('qv.gui') === d.requireQvGui(); },
  guiHasBase: function() { return typeof d.requireQvGui().Base; },
  idReadOnly: function() { return probe.id === probeId && probeId > 0; },
  idsIncrease: function() { return d.allocateId() > probeId; },
  dataPath: function() {
    return d.callStaticMethodSync('App', 'GetDataPath', [])[0];
  },
  proxyBefore: function() { return proxyBefore; },
  proxyAfter: function() {
    return d.callStaticMethodSync('App', 'getProxyForURL',
                                  ['http://example.com/']);
  },
  routingId: function() {
    return typeof d.getRoutingIDForCurrentContext();
  },
  absolutePath: function() {
    return d.getAbsolutePath('a/b') === process.cwd() + '/a/b' &&
           d.getAbsolutePath('/x/y') === '/x/y';
  },
  fixupUndefined: function() { return d.getNSStringWithFixup('x'); },
  whitelist: function() {
    d.callStaticMethodSync('App', 'AddOriginAccessWhitelistEntry',
                           'file:///', 'http', '127.0.0.1', false);
    d.callStaticMethodSync('App', 'RemoveOriginAccessWhitelistEntry',
                           'file:///', 'http', '127.0.0.1', false);
    return 'ok';
  },
  // A frame without Node.
  plainHasDispatcher: function() { return typeof plain.qvDispatcher; },
  plainRequire: function() { return plain.qvDispatcher.requireQvGui(); },
  plainAllocateId: function() { return plain.qvDispatcher.allocateId(); },
  plainStatic: function() {
    return plain.qvDispatcher.callStaticMethod('App', 'Quit', []);
  },
  plainStaticSync: function() {
    return plain.qvDispatcher.callStaticMethodSync('App', 'GetDataPath', []);
  },
  plainCreateShell: function() {
    return plain.qvDispatcher.createShell('about:blank', {});
  },
  plainAbsolutePath: function() {
    return plain.qvDispatcher.getAbsolutePath('/z');
  },
  // A detached frame's saved functions.
  savedWorkedBefore: function() { return savedNodeIdBefore > 0; },
  detachedAllocateId: function() { return savedAllocateId(); },
  detachedShellId: function() { return savedShellId(); },
  detachedSync: function() { return savedSync({id: 1}, 'x', []); },
});
});
</script></body></html>
"""

CHILD_PAGE = "<html><body>child</body></html>"


class DispatcherBindingsTest(QvTestCase):

    def run_app(self, manifest, files, timeout=60):
        manifest = dict({"name": "dispatcher-app", "main": "index.html"},
                        **manifest)
        files = dict(files)
        files["package.json"] = json.dumps(manifest)
        root = self.make_app("app", files)
        # The page ends the app itself once it has written its result.
        return root, self.run_qv([root], timeout=timeout, driver=None)

    def read_result(self, root):
        path = os.path.join(root, "result.json")
        self.assertTrue(os.path.exists(path), "the page wrote no result")
        with open(path) as f:
            return json.load(f)

    def test_natives_from_a_node_page(self):
        root, result = self.run_app({}, {"index.html": MAIN_PAGE,
                                         "child.html": CHILD_PAGE})
        self.assertEqual(result.code, 0, result)
        seen = self.read_result(root)
        refused = ("throws: qv.gui needs Node, which this frame does not "
                   "have: refused ")
        expected = {
            "createShellOneArg": "throws: CreateShell requries 2 arguments",
            "invalidProxyUrl":
                "throws: Invalid URL passed to App.getProxyForURL()",
            "staticArgsNotList":
                "throws: Unable to convert 'args' passed to CallStaticMethod",
            "staticSyncTwoArgs":
                "throws: CallStaticMethodSync requries 3 arguments",
            "staticSyncArgsNotList":
                "throws: Unable to convert 'args' passed to "
                "CallStaticMethodSync",
            "unknownStaticAnswersEmpty": "[]",
            "sameGui": True,
            "requireGivesGui": True,
            "guiHasBase": "function",
            "idReadOnly": True,
            "idsIncrease": True,
            "dataPath": os.path.join(self.env["XDG_CONFIG_HOME"],
                                     "dispatcher-app"),
            "proxyBefore": "DIRECT",
            "proxyAfter": "PROXY foo:80",
            "routingId": "number",
            "absolutePath": True,
            "fixupUndefined": "<undefined>",
            "whitelist": "ok",
            "plainHasDispatcher": "object",
            "plainRequire": refused + "RequireQvGui",
            "plainAllocateId": refused + "AllocateId",
            "plainStatic": refused + "CallStaticMethod",
            "plainStaticSync": refused + "CallStaticMethodSync",
            "plainCreateShell": refused + "CreateShell",
            "plainAbsolutePath": "/z",
            "savedWorkedBefore": True,
            "detachedAllocateId":
                "throws: Unable to get render view in AllocateId",
            "detachedShellId":
                "throws: Unable to get render view in CallStaticMethodSync",
            "detachedSync":
                "throws: Unable to get render view in CallObjectMethod",
        }
        for name, value in expected.items():
            with self.subTest(name):
                self.assertEqual(seen.get(name), value)


if __name__ == "__main__":
    unittest.main()
