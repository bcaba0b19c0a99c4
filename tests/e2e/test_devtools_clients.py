"""The debugging port with the real clients people use: chrome-remote-interface
and puppeteer-core, installed from npm at test time and kept under
.deps/npm/devtools. Each client runs as a Node script against the running
app and prints what it saw as JSON."""

import json
import os
import subprocess
import time
import unittest

from qvtest import npm_modules
from test_devtools import CLOSE_WHEN_TOLD, DevToolsCase, free_port

# puppeteer-core 23 is the newest line that runs on the machine's Node 20.
PACKAGES = ["chrome-remote-interface@0.33.3", "puppeteer-core@23.11.1"]



def modules():
    """node_modules with the packages, installed once per machine."""
    return npm_modules("devtools", PACKAGES)


# The page's work: a named script file, so that a breakpoint can name it.
WORK_JS = """var runs = 0;
function work() {
  runs++;
  document.body.dataset.runs = runs;
}
setInterval(work, 100);
"""

CRI_CLIENT = r"""
const CDP = require('chrome-remote-interface');
const port = Number(process.argv[2]);
const once = (subscribe, test = () => true) => new Promise((resolve) => {
  const off = subscribe((params) => { if (test(params)) { off(); resolve(params); } });
});
(async () => {
  const out = {};
  // Its defaults: localhost, the first page of /json/list, the protocol
  // from /json/protocol.
  const client = await CDP({ port });
  const { Runtime, Debugger } = client;
  const contexts = [];
  Runtime.executionContextCreated(({ context }) => contexts.push(context));
  await Runtime.enable();
  out.page = (await Runtime.evaluate({ expression: 'document.title + " " + typeof work',
                                       returnByValue: true })).result.value;
  const node = contexts.find((c) => c.name === 'Node');
  out.node = node && (await Runtime.evaluate({
    expression: 'typeof require("fs").readFileSync', contextId: node.id,
    returnByValue: true })).result.value;
  const logged = once((f) => Runtime.consoleAPICalled(f),
                      (p) => p.args[0] && p.args[0].value === 'later');
  await Runtime.evaluate({ expression: "setTimeout(function late() { console.warn('later', 6 * 7); }, 50)" });
  const message = await logged;
  out.console = { type: message.type, values: message.args.map((a) => a.value),
                  top: message.stackTrace.callFrames[0].functionName };
  await Debugger.enable();
  const paused = once((f) => Debugger.paused(f));
  const breakpoint = await Debugger.setBreakpointByUrl({ urlRegex: 'work\\.js$', lineNumber: 2 });
  out.locations = breakpoint.locations.length;
  const stop = await paused;
  out.paused = { line: stop.callFrames[0].location.lineNumber,
                 fn: stop.callFrames[0].functionName,
                 hit: stop.hitBreakpoints.length };
  const runs = (await Debugger.evaluateOnCallFrame({
    callFrameId: stop.callFrames[0].callFrameId, expression: 'runs', returnByValue: true })).result.value;
  await Debugger.removeBreakpoint({ breakpointId: breakpoint.breakpointId });
  const resumed = once((f) => Debugger.resumed(f));
  await Debugger.resume();
  await resumed;
  await new Promise((r) => setTimeout(r, 400));
  const later = (await Runtime.evaluate({ expression: 'runs', returnByValue: true })).result.value;
  out.ranOn = later > runs;
  await client.close();
  console.log(JSON.stringify(out));
})().catch((e) => { console.log(JSON.stringify({ error: String(e && e.stack || e) })); process.exit(1); });
"""

PUPPETEER_CLIENT = r"""
const puppeteer = require('puppeteer-core');
const port = Number(process.argv[2]);
const second = process.argv[3];
(async () => {
  const out = {};
  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`,
                                            defaultViewport: null, protocolTimeout: 15000 });
  const pages = await browser.pages();
  out.titles = await Promise.all(pages.map((p) => p.title()));
  const page = pages[0];
  out.sum = await page.evaluate((a, b) => a * b, 6, 7);
  out.runs = await page.$eval('body', (body) => Number(body.dataset.runs) > 0);
  // Input takes the window's own road: keys to the focused field, the
  // mouse to the page.
  await page.evaluate(() => {
    document.addEventListener('mousedown', (e) => {
      document.body.dataset.down = [e.clientX, e.clientY, e.button].join();
    });
    document.getElementById('field').focus();
  });
  await page.keyboard.type('Hi there!');
  await page.mouse.click(30, 20, { button: 'right' });
  out.input = await page.evaluate(() => [document.getElementById('field').value,
                                         document.body.dataset.down]);
  await page.evaluateOnNewDocument(() => { window.early = document.readyState; });
  await page.goto(second);
  out.afterGoto = [page.url().endsWith('/second.html'), await page.title(),
                   await page.evaluate(() => window.early)];
  const shot = await page.screenshot();
  out.png = [Buffer.from(shot).subarray(1, 4).toString(), shot.length > 100];
  // A window the page opens is a target too.
  const opened = browser.waitForTarget((t) => t.url().endsWith('/third.html'),
                                       { timeout: 10000 });
  await page.evaluate(() => { window.open('third.html'); });
  const popup = await (await opened).page();
  out.popup = await popup.evaluate(() => document.title);
  await popup.close();
  // Closing the page closes its window, the app's last.
  await page.close();
  out.closed = page.isClosed();
  await browser.disconnect();
  console.log(JSON.stringify(out));
})().catch((e) => { console.log(JSON.stringify({ error: String(e && e.stack || e) })); process.exit(1); });
"""


class DevToolsClientsTest(DevToolsCase):

    def make_work_app(self):
        self.make("")
        index = os.path.join(self.root, "index.html")
        with open(index) as f:
            page = f.read()
        page = page.replace("</body>", "<input id='field'>"
                            "<script src='work.js'></script>"
                            "<script>" + CLOSE_WHEN_TOLD +
                            "</script></body>")
        with open(index, "w") as f:
            f.write(page)
        with open(os.path.join(self.root, "work.js"), "w") as f:
            f.write(WORK_JS)
        with open(os.path.join(self.root, "second.html"), "w") as f:
            f.write("<title>Second</title><p>second page</p>")
        with open(os.path.join(self.root, "third.html"), "w") as f:
            f.write("<title>Third</title><p>third page</p>")

    def run_client(self, source, *args):
        script = self.write("client.js", source)
        env = dict(os.environ, NODE_PATH=modules())
        done = subprocess.run(["node", script] + [str(a) for a in args],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              env=env, timeout=60)
        lines = done.stdout.decode().strip().splitlines()
        out = json.loads(lines[-1]) if lines else {}
        if "error" in out or not lines:
            out["error"] = "%s\n%s" % (out.get("error"),
                                       done.stderr.decode()[-6000:])
        return out

    def test_chrome_remote_interface(self):
        modules()
        self.make_work_app()
        port = free_port()
        seen = {}

        def probe(targets):
            seen.update(self.run_client(CRI_CLIENT, port))

        result = self.run_probing(port, probe)
        self.assertEqual(result.code, 0, result)
        self.assertNotIn("error", seen, seen)
        self.assertEqual(seen["page"], "Inspected function")
        self.assertEqual(seen["node"], "function")
        self.assertEqual(seen["console"], {"type": "warning",
                                           "values": ["later", 42],
                                           "top": "late"})
        self.assertEqual(seen["locations"], 1)
        self.assertEqual(seen["paused"], {"line": 2, "fn": "work", "hit": 1})
        self.assertTrue(seen["ranOn"], seen)

    def test_puppeteer(self):
        modules()
        self.make_work_app()
        port = free_port()
        second = "file://" + os.path.join(self.root, "second.html")
        seen = {}

        def probe(targets):
            seen.update(self.run_client(PUPPETEER_CLIENT, port, second))

        started = time.time()
        result = self.run_probing(port, probe)
        self.assertEqual(result.code, 0, result)
        self.assertNotIn("error", seen, seen)
        self.assertEqual(seen["titles"], ["Inspected"])
        self.assertEqual(seen["sum"], 42)
        self.assertTrue(seen["runs"])
        self.assertEqual(seen["input"], ["Hi there!", "30,20,2"])
        # The script for new documents ran before the document's own.
        self.assertEqual(seen["afterGoto"], [True, "Second", "loading"])
        self.assertEqual(seen["png"], ["PNG", True])
        self.assertEqual(seen["popup"], "Third")
        self.assertTrue(seen["closed"])
        # The window closed by the client, not by the page's timer.
        self.assertLess(time.time() - started, 20)


if __name__ == "__main__":
    unittest.main()
