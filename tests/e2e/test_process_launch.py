"""How renderers are started: each is the browser's own child with its own
command line and the manifest's flags, whether made by the fork server or
by fork and exec; a "new-instance" window gets a process of its own; a
crash still reaches the browser; Node in the page still trusts the
NODE_EXTRA_CA_CERTS file."""

import http.server
import json
import os
import signal
import ssl
import subprocess
import threading
import unittest

from qvtest import QvTestCase

REPORT = """
var fs = require('fs'), path = require('path');
function cmdline(pid) {
  return fs.readFileSync('/proc/' + pid + '/cmdline', 'latin1')
           .split('\\0').filter(Boolean);
}
function report(name, extra) {
  var me = Object.assign({pid: process.pid, ppid: process.ppid,
                          argv: cmdline(process.pid),
                          parent: cmdline(process.ppid),
                          gc: typeof gc}, extra || {});
  fs.writeFileSync(path.join(process.cwd(), name), JSON.stringify(me));
}
"""

OPENER = """<html><body><script>%s
report('first.json');
require('qv.gui').Window.open('second.html', {'new-instance': true});
</script></body></html>""" % REPORT

SECOND = """<html><body><script>%s
report('second.json');
require('qv.gui').App.quit();
</script></body></html>""" % REPORT


class ProcessLaunchTest(QvTestCase):

    def read(self, app, name):
        with open(os.path.join(app, name)) as f:
            return json.load(f)

    def test_renderers_are_the_browsers_children_with_their_own_switches(self):
        for extra in ([], ["--no-zygote"]):
            with self.subTest(extra=extra):
                app = self.make_app("app%d" % len(extra), {
                    "package.json": json.dumps({
                        "name": "launch", "main": "index.html",
                        "js-flags": "--expose-gc"}),
                    "index.html": OPENER, "second.html": SECOND})
                result = self.run_qv([app] + extra, driver=None)
                self.assertEqual(0, result.code, result)
                first = self.read(app, "first.json")
                second = self.read(app, "second.json")
                # A window of its own, in a process of its own.
                self.assertNotEqual(first["pid"], second["pid"])
                for page in (first, second):
                    self.assertEqual(first["ppid"], page["ppid"])
                    # The parent is the browser, which runs the app.
                    self.assertIn(app, page["parent"])
                    self.assertFalse(any(a.startswith("--type=")
                                         for a in page["parent"]))
                    self.assertIn("--type=renderer", page["argv"])
                    self.assertIn("--nodejs", page["argv"])
                    self.assertIn("--working-directory=" + app, page["argv"])
                    # The manifest's V8 flags reached the renderer's V8.
                    self.assertEqual("function", page["gc"])

    def test_a_renderer_crash_reaches_the_browser(self):
        for extra in ([], ["--no-zygote"]):
            with self.subTest(extra=extra):
                app = self.make_app("crash%d" % len(extra), {
                    "package.json": json.dumps({"name": "crash",
                                                "main": "index.html"}),
                    "index.html": "<script>process.kill(process.pid, "
                                  "'SIGSEGV');</script>"})
                result = self.run_qv([app] + extra, driver=None)
                # The application ends with its crashed renderer's signal.
                self.assertEqual(signal.SIGSEGV, result.code, result)


class ExtraCaCertsTest(QvTestCase):
    """A page's https request to a server whose certificate only the
    NODE_EXTRA_CA_CERTS file vouches for."""

    def setUp(self):
        super().setUp()
        ca_key, self.ca = self.path("ca.key"), self.path("ca.pem")
        key, csr, cert = (self.path(n) for n in ("s.key", "s.csr", "s.pem"))
        ext = self.write("ext.cnf", "subjectAltName=DNS:localhost\n")

        def openssl(*args):
            subprocess.run(["openssl"] + list(args), check=True,
                           capture_output=True)
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                "-subj", "/CN=qv test CA", "-keyout", ca_key, "-out", self.ca)
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj",
                "/CN=localhost", "-keyout", key, "-out", csr)
        openssl("x509", "-req", "-in", csr, "-CA", self.ca, "-CAkey", ca_key,
                "-CAcreateserial", "-days", "2", "-extfile", ext, "-out", cert)

        class Hello(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Length", "5")
                self.end_headers()
                self.wfile.write(b"hello")

            def log_message(self, *args):
                pass
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Hello)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.port = server.server_address[1]

    def test_the_file_is_trusted_only_when_named(self):
        page = """<script>
var fs = require('fs'), path = require('path');
function done(text) {
  fs.writeFileSync(path.join(process.cwd(), 'result.txt'), text);
  require('qv.gui').App.quit();
}
require('https').get('https://localhost:%d/', function(res) {
  var body = '';
  res.on('data', function(d) { body += d; });
  res.on('end', function() { done('body:' + body); });
}).on('error', function(e) { done('error:' + e.code); });
</script>""" % self.port
        for name, env, expected in (
                ("named", {"NODE_EXTRA_CA_CERTS": self.ca}, "body:hello"),
                ("unset", {}, "error:UNABLE_TO_VERIFY_LEAF_SIGNATURE")):
            with self.subTest(name):
                app = self.make_app(name, {
                    "package.json": json.dumps({"name": "tls",
                                                "main": "index.html"}),
                    "index.html": page})
                result = self.run_qv([app], env=env, driver=None)
                self.assertEqual(0, result.code, result)
                with open(os.path.join(app, "result.txt")) as f:
                    self.assertEqual(expected, f.read())


if __name__ == "__main__":
    unittest.main()
