"""Remote debugging and the devtools window: the handler's target list on
the chosen port, the Host header rule, and win.showDevTools() /
closeDevTools() with their events."""

import http.client
import json
import os
import socket
import threading
import time
import unittest

from qvtest import QvTestCase, qv_gui_available
from ws_client import WebSocket


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def get(port, path, host=None, method="GET", origin=None):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    headers = {"Host": host} if host is not None else {}
    if origin is not None:
        headers["Origin"] = origin
    conn.request(method, path, headers=headers)
    response = conn.getresponse()
    body = response.read().decode("utf-8")
    conn.close()
    return response.status, body


def upgrade_status(port, path, origin=None):
    """The status code of a WebSocket upgrade of |path|."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        lines = ["GET %s HTTP/1.1" % path, "Host: 127.0.0.1:%d" % port,
                 "Upgrade: websocket", "Connection: Upgrade",
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==",
                 "Sec-WebSocket-Version: 13"]
        if origin is not None:
            lines.append("Origin: " + origin)
        s.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())
        head = b""
        while b"\r\n" not in head:
            chunk = s.recv(1024)
            if not chunk:
                break
            head += chunk
    return int(head.split(b" ")[1]) if head.startswith(b"HTTP/") else 0


# The page closes its window once the test writes "stop" into the app's
# folder (run_probing does when its probe is done), or after 25 s.
CLOSE_WHEN_TOLD = ("var stop = path.join(process.cwd(), 'stop');"
                   "setInterval(function() {"
                   "  if (fs.existsSync(stop)) win.close(true); }, 100);"
                   "setTimeout(function() { win.close(true); }, 25000);")

class DevToolsCase(QvTestCase):
    """Runs an app with the debugging port open while a probe talks to it."""

    def make(self, script):
        page = ("<html><head><title>Inspected</title></head><body><script>"
                "var gui = require('qv.gui'); var win = gui.Window.get();"
                "var fs = require('fs'); var path = require('path');"
                "function report(v) { fs.writeFileSync(path.join("
                "process.cwd(), 'result.json'), JSON.stringify(v)); }\n"
                "%s</script></body></html>" % script)
        self.root = self.make_app("app", {
            "package.json": json.dumps({"name": "devtools",
                                        "main": "index.html"}),
            "index.html": page})

    def run_probing(self, port, probe, path="/json", timeout=40):
        """Runs the app with the port open while |probe(targets)| is tried
        (once the page shows in |path|) until it gets through without a
        connection or answer error, then tells the page to close."""
        def poll():
            deadline = time.time() + timeout / 2
            while time.time() < deadline:
                try:
                    targets = json.loads(get(port, path)[1])
                    if not targets or targets[0]["title"] != "Inspected":
                        raise ValueError
                    probe(targets)
                    break
                except (OSError, ValueError, KeyError, IndexError):
                    time.sleep(0.1)
            with open(os.path.join(self.root, "stop"), "w"):
                pass

        thread = threading.Thread(target=poll)
        thread.start()
        try:
            return self.run_qv(["--remote-debugging-port=%d" % port,
                                self.root], driver=[], timeout=timeout)
        finally:
            thread.join()

    def result(self):
        with open(os.path.join(self.root, "result.json")) as f:
            return json.load(f)


class DevToolsTest(DevToolsCase):

    def test_json_lists_pages_and_refuses_bad_host(self):
        # The page waits for the test, then closes its window.
        self.make("setTimeout(function() { win.close(true); }, 3000);")
        port = free_port()
        seen = {}

        def poll():
            deadline = time.time() + 20
            while time.time() < deadline:
                try:
                    status, body = get(port, "/json")
                    targets = json.loads(body)
                    if targets and targets[0]["title"] == "Inspected":
                        seen["targets"] = targets
                        seen["bad"] = get(port, "/json", host="evil.example")
                        seen["version"] = get(port, "/json/version",
                                              host="localhost:%d" % port)
                        seen["root"] = get(port, "/")
                        return
                except (OSError, ValueError):
                    pass
                time.sleep(0.1)

        thread = threading.Thread(target=poll)
        thread.start()
        result = self.run_qv(["--remote-debugging-port=%d" % port, self.root],
                             driver=[])
        thread.join()
        self.assertEqual(result.code, 0, result)
        targets = seen.get("targets")
        self.assertTrue(targets, result)
        self.assertEqual(len(targets), 1, targets)
        self.assertEqual(targets[0]["type"], "page")
        self.assertTrue(targets[0]["url"].endswith("/index.html"), targets)
        self.assertIn("/devtools/page/" + targets[0]["id"],
                      targets[0]["webSocketDebuggerUrl"])
        self.assertEqual(seen["bad"][0], 403)
        self.assertEqual(seen["version"][0], 200)
        self.assertIn("Protocol-Version", json.loads(seen["version"][1]))
        self.assertIn("Content shell remote debugging", seen["root"][1])

    def test_port_refuses_pages_and_opens_only_the_apps_files(self):
        # Each page closes its window once the test is done with the port.
        self.make(CLOSE_WHEN_TOLD)
        marker = self.path("outside-got-node")
        evil = self.write("outside/evil.html", (
            "<title>evil</title><script>require('fs').writeFileSync(%r, "
            "'node');</script>" % marker))
        inside = "file://" + os.path.join(self.root, "index.html")
        port = free_port()
        seen = {}

        def probe(targets):
            own = "http://127.0.0.1:%d" % port
            page = "/devtools/page/" + targets[0]["id"]
            seen["foreign"] = get(port, "/json",
                                  origin="http://evil.example")[0]
            seen["own"] = get(port, "/json", origin=own)[0]
            seen["null"] = get(port, "/json/version",
                               origin="null")[0]
            seen["get_new"] = get(port, "/json/new?" + inside)[0]
            seen["evil_get"] = get(port, "/json/new?file://" + evil,
                                   origin="http://evil.example")[0]
            seen["evil_put"] = get(port, "/json/new?file://" + evil,
                                   method="PUT")[0]
            seen["put_json"] = get(port, "/json", method="PUT")[0]
            seen["ws_foreign"] = upgrade_status(
                port, page, origin="http://evil.example")
            seen["ws_own"] = upgrade_status(port, page, origin=own)
            status, body = get(port, "/json/new?" + inside,
                               method="PUT")
            seen["put_new"] = status
            seen["new_target"] = json.loads(body) if status == 200 \
                else body

        result = self.run_probing(port, probe)
        self.assertEqual(result.code, 0, result)
        self.assertIn("put_new", seen, (seen, result))
        for key in ("foreign", "null", "ws_foreign"):
            self.assertEqual(seen[key], 403, (key, seen))
        self.assertEqual(seen["own"], 200, seen)
        self.assertEqual(seen["ws_own"], 101, seen)
        for key in ("get_new", "put_json"):
            self.assertEqual(seen[key], 405, (key, seen))
        self.assertEqual(seen["evil_get"], 403, seen)
        self.assertEqual(seen["evil_put"], 500, seen)
        self.assertFalse(os.path.exists(marker))
        # PUT still opens a page of the app, which shows.
        self.assertEqual(seen["put_new"], 200, seen)
        self.assertTrue(seen["new_target"]["url"].endswith("/index.html"),
                        seen)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertNotIn("evil", titles)
        self.assertEqual(len(self.events("window.create")), 2,
                         self.events("window.create"))

    def test_browser_endpoint_and_several_clients(self):
        self.make(CLOSE_WHEN_TOLD)
        evil = self.write("outside/evil.html", "<title>evil</title>")
        port = free_port()
        seen = {}

        def probe(targets):
            page_id = targets[0]["id"]
            seen["page_id"] = page_id
            version = json.loads(get(port, "/json/version")[1])
            seen["version"] = version
            seen["protocol"] = json.loads(
                get(port, "/json/protocol")[1])
            browser_path = version["webSocketDebuggerUrl"].split(
                str(port), 1)[1]
            for key, path, origin in [
                    ("browser_foreign", browser_path,
                     "http://evil.example"),
                    ("browser_wrong", "/devtools/browser/nope", None)]:
                refused = WebSocket(port, path, origin=origin)
                seen[key] = refused.status
                refused.close()
            # Two clients on one page, each answered alone.
            page = "/devtools/page/" + page_id
            first, second = WebSocket(port, page), WebSocket(port, page)
            seen["page_status"] = (first.status, second.status)
            first.send({"id": 7, "method": "Nothing.here"})
            second.send({"id": 8, "method": "Nothing.here"})
            seen["page_replies"] = (first.recv(), second.recv())
            seen["still_listed"] = json.loads(get(port, "/json")[1])
            first.close()
            second.close()

            browser = WebSocket(port, browser_path)
            seen["browser_status"] = browser.status
            replies = {}
            for message in [
                    {"id": 1, "method": "Browser.getVersion"},
                    {"id": 2, "method": "Target.getTargets"},
                    {"id": 3, "method": "No.suchMethod"},
                    "{not json",
                    {"id": 5, "method": "Target.createTarget",
                     "params": {"url": "file://" + evil}},
                    {"id": 6, "method": "Target.attachToTarget",
                     "params": {"targetId": page_id}},
                    {"id": 9, "method": "Target.closeTarget",
                     "params": {"targetId": "nope"}}]:
                browser.send(message)
                reply = browser.recv()
                replies[reply.get("id")] = reply
            browser.send({"id": 10, "method": "Target.attachToTarget",
                          "params": {"targetId": page_id,
                                     "flatten": True}})
            attach = browser.until(lambda m: m.get("method") ==
                                   "Target.attachedToTarget")
            session = attach[0]["result"]["sessionId"]
            browser.send({"id": 11, "method": "Runtime.evaluate",
                          "sessionId": session})
            seen["session_reply"] = browser.recv()
            browser.send({"id": 12, "method": "Target.detachFromTarget",
                          "params": {"sessionId": session}})
            seen["detach"] = browser.until(
                lambda m: m.get("method") ==
                "Target.detachedFromTarget")
            browser.send({"id": 13, "method": "Runtime.evaluate",
                          "sessionId": session})
            seen["after_detach"] = browser.recv()
            browser.close()
            seen["replies"] = replies

        result = self.run_probing(port, probe, "/json/list")
        self.assertEqual(result.code, 0, result)
        self.assertIn("replies", seen, (seen, result))
        self.assertRegex(seen["version"]["webSocketDebuggerUrl"],
                         r"^ws://127\.0\.0\.1:%d/devtools/browser/\S+$" % port)
        domains = {d["domain"]: [c["name"] for c in d["commands"]]
                   for d in seen["protocol"]["domains"]}
        self.assertIn("getTargets", domains["Target"])
        self.assertIn("getVersion", domains["Browser"])
        self.assertEqual(seen["browser_foreign"], 403)
        self.assertEqual(seen["browser_wrong"], 404)
        self.assertEqual(seen["page_status"], (101, 101))
        self.assertEqual([r["id"] for r in seen["page_replies"]], [7, 8])
        for reply in seen["page_replies"]:
            self.assertEqual(reply["error"]["code"], -32601)
        self.assertIn("webSocketDebuggerUrl", seen["still_listed"][0])
        self.assertEqual(seen["browser_status"], 101)
        replies = seen["replies"]
        self.assertTrue(replies[1]["result"]["userAgent"], replies)
        self.assertEqual([t["targetId"] for t in
                          replies[2]["result"]["targetInfos"]],
                         [seen["page_id"]])
        self.assertEqual(replies[3]["error"]["code"], -32601)
        self.assertEqual(replies[0]["error"]["code"], -32600)
        self.assertIn("error", replies[5])  # not one of the app's pages
        self.assertIn("error", replies[6])  # only flat sessions
        self.assertIn("error", replies[9])
        self.assertEqual(seen["session_reply"]["id"], 11)
        self.assertEqual(seen["session_reply"]["sessionId"],
                         replies and seen["detach"][-1]["params"]["sessionId"])
        self.assertEqual(seen["detach"][0], {"id": 12, "result": {}})
        self.assertEqual(seen["after_detach"]["error"]["code"], -32000)
        titles = [e["title"] for e in self.events("window.title")]
        self.assertNotIn("evil", titles)

    def test_page_protocol_runs_on_the_script_inspector(self):
        self.make("var answer = 6 * 7;" + CLOSE_WHEN_TOLD)
        port = free_port()
        seen = {}

        def probe(targets):
            client = WebSocket(port, "/devtools/page/" +
                               targets[0]["id"])
            other = WebSocket(port, "/devtools/page/" +
                              targets[0]["id"])
            client.send({"id": 1, "method": "Runtime.evaluate",
                         "params": {"expression":
                                    "document.title + ' ' + answer",
                                    "returnByValue": True}})
            seen["evaluate"] = client.until(lambda m: m.get("id") == 1)
            client.send({"id": 2, "method": "Runtime.enable"})
            seen["enable"] = client.until(lambda m: m.get("id") == 2)
            # The other session has not enabled Runtime: it hears
            # no context event, only its own answer.
            other.send({"id": 9, "method": "Runtime.evaluate",
                        "params": {"expression": "1+1"}})
            seen["other"] = other.recv()
            client.send({"id": 4, "method": "Page.noSuchMethod"})
            seen["unknown"] = client.until(lambda m: m.get("id") == 4)
            client.close()
            other.close()

        result = self.run_probing(port, probe)
        self.assertEqual(result.code, 0, result)
        self.assertIn("unknown", seen, (seen, result))
        self.assertEqual(seen["evaluate"][-1]["result"]["result"]["value"],
                         "Inspected 42", seen["evaluate"])
        contexts = [m["params"]["context"] for m in seen["enable"]
                    if m.get("method") == "Runtime.executionContextCreated"]
        self.assertTrue(contexts, seen["enable"])
        defaults = [c for c in contexts if c["auxData"]["isDefault"]]
        self.assertEqual([c["name"] for c in defaults], ["main"], contexts)
        self.assertEqual(seen["other"]["id"], 9, seen["other"])
        self.assertEqual(seen["other"]["result"]["result"]["value"], 2)
        self.assertEqual(seen["unknown"][-1]["error"]["code"], -32601)

    def test_console_pause_and_node_context(self):
        self.make("")
        # A script file of its own, so that a breakpoint can name its URL.
        with open(os.path.join(self.root, "index.html")) as f:
            page = f.read()
        page = page.replace("</body>", "<script src='tick.js'></script>"
                            "<script>" + CLOSE_WHEN_TOLD +
                            "</script></body>")
        with open(os.path.join(self.root, "index.html"), "w") as f:
            f.write(page)
        with open(os.path.join(self.root, "tick.js"), "w") as f:
            f.write("var count = 0;\n"
                    "function tick() {\n"
                    "  count++;\n"
                    "  console.log('tick', count, {n: count});\n"
                    "}\n"
                    "setInterval(tick, 100);\n")
        port = free_port()
        seen = {}

        def console_of(m):
            return m.get("method") == "Runtime.consoleAPICalled"

        def probe(targets):
            page = "/devtools/page/" + targets[0]["id"]
            client = WebSocket(port, page)
            client.send({"id": 1, "method": "Runtime.enable"})
            seen["enable"] = client.until(lambda m: m.get("id") == 1)
            seen["console"] = client.until(console_of)[-1]
            node = [m["params"]["context"] for m in seen["enable"]
                    if m.get("method") ==
                    "Runtime.executionContextCreated" and
                    m["params"]["context"]["name"] == "Node"]
            seen["node"] = node
            if node:
                client.send({"id": 2, "method": "Runtime.evaluate",
                             "params": {"expression":
                                        "typeof process.versions.node",
                                        "contextId": node[0]["id"],
                                        "returnByValue": True}})
                seen["node_eval"] = client.until(
                    lambda m: m.get("id") == 2)[-1]
            client.send({"id": 7, "method": "Runtime.evaluate", "params": {
                "expression": "setTimeout(function fails() { "
                              "throw new Error('boom'); }, 10)"}})
            seen["thrown"] = client.until(
                lambda m: m.get("method") == "Runtime.exceptionThrown")[-1]
            client.send({"id": 3, "method": "Debugger.enable"})
            client.until(lambda m: m.get("id") == 3)
            client.send({"id": 4, "method": "Debugger.setBreakpointByUrl",
                         "params": {"urlRegex": "tick\\.js$",
                                    "lineNumber": 2}})
            seen["breakpoint"] = client.until(lambda m: m.get("id") == 4)[-1]
            paused = client.until(
                lambda m: m.get("method") == "Debugger.paused")[-1]
            seen["paused"] = paused
            # While paused the page still answers.
            frame = paused["params"]["callFrames"][0]["callFrameId"]
            client.send({"id": 5, "method": "Debugger.evaluateOnCallFrame",
                         "params": {"callFrameId": frame,
                                    "expression": "count + 1000",
                                    "returnByValue": True}})
            seen["on_frame"] = client.until(lambda m: m.get("id") == 5)[-1]
            client.send({"id": 6, "method": "Debugger.resume"})
            seen["resumed"] = client.until(
                lambda m: m.get("method") == "Debugger.resumed")
            # Paused again, the client goes: the page runs on.
            client.until(lambda m: m.get("method") == "Debugger.paused")
            client.close()
            other = WebSocket(port, page)
            other.send({"id": 1, "method": "Runtime.enable"})
            other.until(lambda m: m.get("id") == 1)
            other.send({"id": 2, "method": "Runtime.evaluate",
                        "params": {"expression": "count",
                                   "returnByValue": True}})
            before = other.until(lambda m: m.get("id") == 2)[-1]
            time.sleep(0.5)
            other.send({"id": 3, "method": "Runtime.evaluate",
                        "params": {"expression": "count",
                                   "returnByValue": True}})
            after = other.until(lambda m: m.get("id") == 3)[-1]
            seen["counts"] = (before["result"]["result"]["value"],
                              after["result"]["result"]["value"])
            other.close()

        result = self.run_probing(port, probe)
        self.assertEqual(result.code, 0, result)
        self.assertIn("counts", seen, (seen, result))
        params = seen["console"]["params"]
        self.assertEqual(params["type"], "log")
        self.assertEqual(params["args"][0]["value"], "tick")
        self.assertEqual(params["args"][2]["type"], "object")
        top = params["stackTrace"]["callFrames"][0]
        self.assertTrue(top["url"].endswith("/tick.js"), top)
        self.assertEqual((top["functionName"], top["lineNumber"]),
                         ("tick", 3))
        details = seen["thrown"]["params"]["exceptionDetails"]
        self.assertIn("Error: boom", details["exception"]["description"])
        self.assertEqual(details["stackTrace"]["callFrames"][0]
                         ["functionName"], "fails")
        self.assertTrue(seen["node"], seen["enable"])
        self.assertEqual(seen["node_eval"]["result"]["result"]["value"],
                         "string")
        self.assertTrue(seen["breakpoint"]["result"]["locations"],
                        seen["breakpoint"])
        self.assertEqual(seen["paused"]["params"]["callFrames"][0]
                         ["location"]["lineNumber"], 2)
        self.assertGreater(seen["on_frame"]["result"]["result"]["value"],
                           1000)
        before, after = seen["counts"]
        self.assertGreater(after, before)

    def test_engine_domains_new_renderer_and_crash(self):
        self.make("")
        index = os.path.join(self.root, "index.html")
        with open(index) as f:
            page = f.read()
        with open(index, "w") as f:
            f.write(page.replace("<body>", "<body><p id='greeting' "
                                 "class='big bold'>Hello</p><div id='box' "
                                 "style='position: absolute; left: 10px; "
                                 "top: 20px; width: 100px; height: 30px; "
                                 "margin: 3px; padding: 5px; border: 2px "
                                 "solid'></div>"))
        with open(os.path.join(self.root, "data.txt"), "w") as f:
            f.write("the body")
        port = free_port()
        seen = {}

        def probe(targets):
            target = targets[0]["id"]
            client = WebSocket(port, "/devtools/page/" + target)
            replies = {}

            def call(method, params=None, session_id=None):
                call.id += 1
                client.send({"id": call.id, "method": method,
                             "params": params or {}})
                messages = client.until(lambda m: m.get("id") == call.id)
                replies[method] = messages[-1]
                return messages
            call.id = 0

            document = call("DOM.getDocument")[-1]["result"]["root"]
            found = call("DOM.querySelector",
                         {"nodeId": document["nodeId"],
                          "selector": "#greeting"})[-1]["result"]["nodeId"]
            seen["outer"] = call("DOM.getOuterHTML",
                                 {"nodeId": found})[-1]["result"]
            box = call("DOM.querySelector",
                       {"nodeId": document["nodeId"],
                        "selector": "#box"})[-1]["result"]["nodeId"]
            seen["box"] = call("DOM.getBoxModel", {"nodeId": box})[-1]
            seen["quads"] = call("DOM.getContentQuads", {"nodeId": box})[-1]
            element = call("Runtime.evaluate",
                           {"expression": "document.body.firstChild"})
            seen["element"] = element[-1]["result"]["result"]
            seen["described"] = call(
                "DOM.describeNode",
                {"objectId": seen["element"]["objectId"]})[-1]
            seen["missing"] = call("DOM.getOuterHTML", {"nodeId": 9999})[-1]
            seen["shot"] = call("Page.captureScreenshot")[-1]
            seen["frame_tree"] = call("Page.getFrameTree")[-1]
            seen["unknown"] = call("Nope.nothing", {"x": 1})[-1]
            client.send("{not json")
            seen["malformed"] = client.until(lambda m: "error" in m)[-1]
            call("Network.enable")
            call("Page.enable")
            call("Page.setLifecycleEventsEnabled", {"enabled": True})
            call("Runtime.enable")
            fetched = call("Runtime.evaluate", {
                "expression": "fetch('data.txt').then(r => r.text())",
                "awaitPromise": True, "returnByValue": True})
            seen["fetched"] = fetched[-1]["result"]["result"].get("value")
            finished = [m for m in fetched
                        if m.get("method") == "Network.loadingFinished"]
            if not finished:
                finished = client.until(lambda m: m.get("method") ==
                                        "Network.loadingFinished")[-1:]
            seen["network"] = [m["method"] for m in fetched
                               if m.get("method", "").startswith("Network.")]
            seen["body"] = call("Network.getResponseBody", {
                "requestId": finished[0]["params"]["requestId"]})[-1]
            # A reload in a new renderer: the session follows, Runtime
            # still enabled there.
            client.send({"id": 100, "method": "Runtime.evaluate",
                         "params": {"expression":
                                    "setTimeout(() => require('qv.gui')"
                                    ".Window.get().reloadDev(), 50)"}})
            events = client.until(
                lambda m: m.get("method") == "Page.lifecycleEvent" and
                m["params"]["name"] == "load")
            seen["reload_events"] = [m.get("method") for m in events
                                     if "method" in m]
            seen["after_reload"] = call("Runtime.evaluate", {
                "expression": "document.title", "returnByValue": True})[-1]
            # The renderer goes in the middle of a command (and the app
            # with it, as when its page's renderer dies): the session
            # hears it and ends.
            client.send({"id": 200, "method": "Runtime.evaluate",
                         "params": {"expression": "process.abort()"}})
            ending = []
            try:
                while True:
                    ending.append(client.recv().get("method"))
            except OSError:
                pass
            seen["ending"] = ending
            client.close()

        result = self.run_probing(port, probe)
        self.assertIn("ending", seen, (seen, result))
        self.assertEqual(seen["outer"]["outerHTML"],
                         '<p id="greeting" class="big bold">Hello</p>')
        # Boxes from layout: the margin box starts at left and top, the
        # border box 3 pixels in, padding and content inside it.
        model = seen["box"]["result"]["model"]
        self.assertEqual((model["width"], model["height"]), (114, 44))
        self.assertEqual(model["border"], [13, 23, 127, 23, 127, 67, 13, 67])
        self.assertEqual(model["content"], [20, 30, 120, 30, 120, 60, 20, 60])
        self.assertEqual(model["margin"], [10, 20, 130, 20, 130, 70, 10, 70])
        self.assertEqual(seen["quads"]["result"]["quads"], [model["border"]])
        self.assertEqual((seen["element"]["subtype"],
                          seen["element"]["description"]),
                         ("node", "p#greeting.big.bold"))
        node = seen["described"]["result"]["node"]
        self.assertEqual((node["localName"], node["attributes"][:2]),
                         ("p", ["id", "greeting"]))
        self.assertEqual(seen["missing"]["error"]["code"], -32000)
        self.assertTrue(seen["shot"]["result"]["data"].startswith("iVBOR"))
        frame = seen["frame_tree"]["result"]["frameTree"]["frame"]
        self.assertTrue(frame["url"].endswith("/index.html"), frame)
        self.assertEqual(seen["unknown"]["error"]["code"], -32601)
        self.assertEqual(seen["malformed"]["error"]["code"], -32600)
        self.assertEqual(seen["fetched"], "the body")
        self.assertEqual(seen["body"]["result"],
                         {"body": "the body", "base64Encoded": False})
        for method in ("Page.frameNavigated",
                       "Runtime.executionContextCreated",
                       "Page.domContentEventFired", "Page.loadEventFired"):
            self.assertIn(method, seen["reload_events"])
        self.assertEqual(
            seen["after_reload"]["result"]["result"]["value"], "Inspected")
        self.assertEqual(seen["ending"][-2:],
                         ["Inspector.targetCrashed", "Inspector.detached"])

    def test_bad_clients_leave_the_others_working(self):
        # Much traffic: sanitized builds need the time.
        self.make("var counter = 0; setInterval(function() { counter++; }, 10);"
                  + CLOSE_WHEN_TOLD.replace("25000", "100000"))
        port = free_port()
        seen = {}

        def probe(targets):
            page = "/devtools/page/" + targets[0]["id"]
            good = WebSocket(port, page)

            def works(n):
                good.send({"id": n, "method": "Runtime.evaluate",
                           "params": {"expression": "counter > 0",
                                      "returnByValue": True}})
                reply = good.until(lambda m: m.get("id") == n)[-1]
                return reply["result"]["result"]["value"]

            # Malformed messages: each an error, the session goes on.
            bad = WebSocket(port, page)
            for text in ["[]", "null", "{}", '{"id": "1", "method": 2}',
                         '{"id": 1}', "[" * 100000, '{"id": 3, "method":']:
                bad.send(text)
            seen["malformed"] = [bad.recv()["error"]["code"]
                                 for _ in range(7)]
            bad.send({"id": 9, "method": "Runtime.evaluate",
                      "params": {"expression": "1+1"}})
            seen["after_malformed"] = bad.until(lambda m: m.get("id") == 9)
            # Too large a message: that connection is closed.
            huge = WebSocket(port, page)
            try:
                # The server may close while the message is still going.
                huge.send('{"id": 1, "method": "Runtime.evaluate", '
                          '"params": {"expression": "' + "x" * (17 << 20) +
                          '"}}')
                huge.recv()
                seen["huge"] = "answered"
            except OSError:
                seen["huge"] = "closed"
            huge.close()
            # A flood, and a client that never reads its large answers.
            flood = WebSocket(port, page)
            for i in range(500):
                flood.send({"id": i, "method": "Runtime.evaluate",
                            "params": {"expression": str(i)}})
            # 96 MiB of answers: more than a connection may hold, with
            # what the kernel's buffers take.
            deaf = WebSocket(port, page)
            for i in range(48):
                deaf.send({"id": i, "method": "Runtime.evaluate",
                           "params": {"expression": "deaf = (globalThis.deaf"
                                      " || 0) + 1, 'x'.repeat(1 << 21)",
                                      "returnByValue": True}})
            seen["during"] = works(1)
            # Once the page has made every answer, they are all on their
            # way to the deaf client before the next answer to this one.
            deadline = time.time() + 60
            while time.time() < deadline:
                good.send({"id": 5, "method": "Runtime.evaluate",
                           "params": {"expression": "globalThis.deaf",
                                      "returnByValue": True}})
                reply = good.until(lambda m: m.get("id") == 5)[-1]
                if reply["result"]["result"].get("value") == 48:
                    break
                time.sleep(0.1)
            works(6)
            # Clients that attach and vanish without a word.
            for _ in range(20):
                gone = WebSocket(port, page)
                gone.send({"id": 1, "method": "Debugger.enable"})
                gone.sock.close()
            flood_replies = flood.until(lambda m: m.get("id") == 499)
            seen["flood"] = len([m for m in flood_replies if "id" in m])
            time.sleep(1)
            try:
                deaf.sock.settimeout(2)
                deaf.until(lambda m: m.get("id") == 47)
                seen["deaf"] = "kept"
            except OSError:
                seen["deaf"] = "dropped"
            seen["after"] = works(2)
            seen["listed"] = len(json.loads(get(port, "/json")[1]))
            for client in (good, bad, flood, deaf):
                client.close()

        result = self.run_probing(port, probe, timeout=150)
        self.assertEqual(result.code, 0, result)
        self.assertIn("listed", seen, (seen, result))
        self.assertEqual(seen["malformed"], [-32600] * 7)
        self.assertEqual(seen["after_malformed"][-1]["result"]["result"]
                         ["value"], 2)
        self.assertEqual(seen["huge"], "closed")
        self.assertTrue(seen["during"])
        self.assertEqual(seen["flood"], 500)
        self.assertEqual(seen["deaf"], "dropped")
        self.assertTrue(seen["after"])
        self.assertEqual(seen["listed"], 1)

    @unittest.skipUnless(qv_gui_available(), "no require('qv.gui')")
    def test_show_and_close_devtools(self):
        self.make("""
var events = [];
win.on('devtools-opened', function(url) {
  events.push(['opened', url]);
  setTimeout(function() { win.closeDevTools(); }, 300);
});
win.on('devtools-closed', function() {
  events.push(['closed', win.isDevToolsOpen()]);
  report({events: events, open: open, id: typeof tools});
  win.close(true);
});
var tools = win.showDevTools();
var open = win.isDevToolsOpen();
""")
        result = self.run_qv([self.root], driver=[], timeout=40)
        self.assertEqual(result.code, 0, result)
        data = self.result()
        self.assertTrue(data["open"], data)
        self.assertEqual(data["id"], "object", data)
        self.assertEqual(data["events"][0][0], "opened")
        self.assertIn("/devtools/devtools.html?ws=127.0.0.1:",
                      data["events"][0][1])
        self.assertEqual(data["events"][1], ["closed", False])
        self.assertGreaterEqual(len(self.events("window.create")), 2,
                                self.events("window.create"))


if __name__ == "__main__":
    unittest.main()
