// Copyright (c) The qv authors.
// The Window class of the renderer's Node context and its natives, in a
// real renderer with pages; a fake browser answers the messages.

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_writer.h"
#include "base/json/string_escape.h"
#include "base/strings/string_number_conversions.h"
#include "base/values.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_view.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_message.h"
#include "src/api/bindings/qv_bin.h"
#include "src/api/bindings/window_bindings.h"
#include "src/common/qv_messages.h"
#include "tests/unit/qv_renderer/renderer_test_harness.h"

namespace content {
namespace {

std::string Json(const base::Value& value) {
  std::string json;
  base::JSONWriter::Write(value, &json);
  return json;
}

// Answers the window bindings' messages as the browser would, and keeps a
// line per message: "<method> <arguments as JSON>".
class FakeBrowser : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    std::unique_ptr<IPC::Message> owned(message);
    if (message->is_reply()) {
      reply_.reset(owned.release());
      return true;
    }
    routing_ids_.push_back(message->routing_id());
    IPC_BEGIN_MESSAGE_MAP(FakeBrowser, *message)
    IPC_MESSAGE_HANDLER(QvViewHostMsg_AllocateId, OnAllocateId)
    IPC_MESSAGE_HANDLER(QvViewHostMsg_AllocateObject, OnAllocateObject)
    IPC_MESSAGE_HANDLER(QvViewHostMsg_CallObjectMethod, OnCallObjectMethod)
    IPC_MESSAGE_HANDLER(QvViewHostMsg_CallObjectMethodSync,
                        OnCallObjectMethodSync)
    IPC_END_MESSAGE_MAP()
    if (message->is_sync() && reply_) {
      std::unique_ptr<IPC::MessageReplyDeserializer> deserializer(
          static_cast<IPC::SyncMessage*>(message)->GetReplyDeserializer());
      deserializer->SerializeOutputParameters(*reply_);
      reply_.reset();
    }
    return true;
  }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
  }

  int next_id_ = 1000;
  int devtools_id_ = 0;
  std::vector<int> routing_ids_;

 private:
  void OnAllocateId(int* id) { *id = next_id_++; }
  void OnAllocateObject(int id,
                        const std::string& type,
                        const base::DictionaryValue& option) {
    calls_.push_back("AllocateObject " + base::NumberToString(id) + " " + type +
                     " " + Json(option));
  }
  void OnCallObjectMethod(int id,
                          const std::string& type,
                          const std::string& method,
                          const base::ListValue& arguments) {
    calls_.push_back(method + " " + Json(arguments));
    EXPECT_EQ("Window", type);
  }
  void OnCallObjectMethodSync(int id,
                              const std::string& type,
                              const std::string& method,
                              const base::ListValue& arguments,
                              base::ListValue* result) {
    calls_.push_back(method + " " + Json(arguments));
    if (method == "GetPosition") {
      result->AppendInteger(10);
      result->AppendInteger(20);
    } else if (method == "GetSize") {
      result->AppendInteger(300);
      result->AppendInteger(200);
    } else if (method == "IsFullscreen") {
      result->AppendBoolean(true);
    } else if (method == "ShowDevTools") {
      result->AppendInteger(devtools_id_);
    }
  }

  std::vector<std::string> calls_;
  std::unique_ptr<IPC::Message> reply_;
};

using Calls = std::vector<std::string>;

class WindowBindingsTest : public testing_support::RendererNodeTest {
 protected:
  void SetUp() override {
    qvapi::WindowBindings::SetSenderForTesting(&browser_);
    // A page with Node and an iframe; its Window object is |win|.
    testing_support::WriteFile("inner.html", "inner");
    Navigate(GURL("file://" +
                  testing_support::WriteFile("win.html",
                                             "<title>T</title>"
                                             "<iframe id=f src=inner.html>"
                                             "</iframe>")));
    ASSERT_TRUE(frame()->IsNodeJS());
    window_id_ = ++last_window_id_;
    ASSERT_EQ("ok", EvalInPage(PageWindowScript()));
    browser_.TakeCalls();
  }

  void TearDown() override {
    RendererNodeTest::TearDown();
    qvapi::WindowBindings::SetSenderForTesting(nullptr);
  }

  // Makes |win| the page's Window object, and lets `on` find it as the
  // dispatcher bindings would.
  std::string PageWindowScript() {
    const std::string id = base::NumberToString(window_id_);
    return "var win = global.__qvWindowsStore[" + id +
           "] || new global.Window(" +
           base::NumberToString(view_->GetRoutingID()) + ", true, " + id +
           ");"
           "window.__qvWindowId = " +
           id +
           ";"
           "window.qvDispatcher = { requireQvGui: function() {"
           "  return { Window: { get: function() { return win; } } }; } };"
           "'ok'";
  }

  FakeBrowser browser_;
  int window_id_ = 0;
  static inline int last_window_id_ = 500;
};

TEST_F(WindowBindingsTest, MethodsSendTheirArguments) {
  const struct {
    const char* script;
    const char* sent;
  } kCases[] = {
      {"win.reload('x')", "Reload [0]"},
      {"win.reload(3)", "Reload [3]"},
      {"win.reload(7)", "Reload [0]"},
      {"win.reloadIgnoringCache()", "Reload [1]"},
      {"win.reloadDev()", "Reload [3]"},
      {"win.requestAttention(true)", "RequestAttention [-1]"},
      {"win.requestAttention(false)", "RequestAttention [0]"},
      {"win.requestAttention(5)", "RequestAttention [5]"},
      {"win.moveTo('3', 4)", "MoveTo [3,4]"},
      {"win.resizeTo(640, '480')", "ResizeTo [640,480]"},
      {"win.setBadgeLabel(7)", "SetBadgeLabel [\"7\"]"},
      {"win.close()", "Close [false]"},
      {"win.close(1)", "Close [true]"},
      {"win.show()", "Show []"},
      {"win.show(false)", "Hide []"},
      {"win.maximize()", "Maximize []"},
      {"win.toggleKioskMode()", "ToggleKioskMode []"},
      {"win.setAlwaysOnTop(1)", "SetAlwaysOnTop [true]"},
      {"win.setMinimumSize('1', 2)", "SetMinimumSize [\"1\",2]"},
      {"win.setProgressBar(0.5)", "SetProgressBar [0.5]"},
      {"win.setPosition('center')", "SetPosition [\"center\"]"},
      {"win.isFullscreen = false", "LeaveFullscreen []"},
      {"win.menu = null", "ClearMenu []"},
      {"win.disableCache(true)", "setCacheDisabled []"},
      {"win.capturePage(null, 'gif')", "CapturePage [\"jpeg\"]"},
      {"win.capturePage(null, {format: 'png'})", "CapturePage [\"png\"]"},
  };
  for (const auto& c : kCases) {
    EvalInPage(c.script);
    EXPECT_EQ(Calls{c.sent}, browser_.TakeCalls()) << c.script;
  }
  // Sent through the page's view.
  EXPECT_EQ(view_->GetRoutingID(), browser_.routing_ids_.back());
}

TEST_F(WindowBindingsTest, BadArgumentsThrowAndSendNothing) {
  const struct {
    const char* script;
    const char* error;
  } kCases[] = {
      {"win.setPosition('x')", "TypeError: Invalid postion"},
      {"win.setProgressBar('a')", "TypeError: progress must be a number"},
      {"win.menu = {}", "TypeError: 'menu' property requries a valid Menu"},
      {"function Menu() { this.type = 'contextmenu'; }"
       "win.menu = new Menu()",
       "TypeError: Only menu of type \"menubar\" can be used as this.window "
       "menu"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(std::string("throws ") + c.error, EvalInPage(c.script))
        << c.script;
    EXPECT_TRUE(browser_.TakeCalls().empty()) << c.script;
  }
  EXPECT_EQ("true", EvalInPage("function Menu() { this.type = 'menubar';"
                               "  this.id = 9; }"
                               "var bar = new Menu(); win.menu = bar;"
                               "win.menu === bar"));
  EXPECT_EQ(Calls{"SetMenu [9]"}, browser_.TakeCalls());
  EXPECT_EQ("undefined", EvalInPage("win.menu = null; String(win.menu)"));
}

TEST_F(WindowBindingsTest, GeometryIsReadBackFromTheBrowser) {
  EXPECT_EQ("10,20,300,200",
            EvalInPage("[win.x, win.y, win.width, win.height].join()"));
  browser_.TakeCalls();
  EvalInPage("win.x = 5");
  EXPECT_EQ((Calls{"GetPosition []", "MoveTo [5,20]"}), browser_.TakeCalls());
  EvalInPage("win.height = 50");
  EXPECT_EQ((Calls{"GetSize []", "ResizeTo [300,50]"}), browser_.TakeCalls());
  EvalInPage("win.moveBy(1, -2); win.resizeBy(10, 10)");
  EXPECT_EQ((Calls{"GetPosition []", "MoveTo [11,18]", "GetSize []",
                   "ResizeTo [310,210]"}),
            browser_.TakeCalls());
  EXPECT_EQ("true", EvalInPage("win.isFullscreen"));
  // A window with no view behind it.
  EXPECT_EQ("throws Error: Unable to get render view in GetPosition",
            EvalInPage("new global.Window(99999, true, 99999).x"));
  EXPECT_EQ("throws Error: Unable to get render view in GetWindowObject",
            EvalInPage("global.__qvWindowsStore[99999].window"));
}

TEST_F(WindowBindingsTest, ConstructorAllocatesAndBindsUnlessTold) {
  EXPECT_EQ("1000|true|true|1000",
            EvalInPage("var w = new global.Window(" +
                       base::NumberToString(view_->GetRoutingID()) +
                       ");"
                       "w.id = 5;"
                       "[w.id, global.__qvWindowsStore[w.id] === w,"
                       " global.__qvObjectsRegistry.get(w.id) === w,"
                       " w.id].join('|')"));
  EXPECT_EQ(Calls{"AllocateObject 1000 Window {}"}, browser_.TakeCalls());
  EXPECT_EQ("true|true", EvalInPage("[win.window === window,"
                                    " win.title === 'T'].join('|')"));
  EvalInPage("win.title = 'New'");
  EXPECT_EQ("New", EvalInPage("document.title"));
  // A page window focuses through its own window.focus() and blur().
  EXPECT_EQ("ok",
            EvalInPage("win.focus(); win.focus(false); win.blur(); 'ok'"));
  EXPECT_TRUE(browser_.TakeCalls().empty());
}

TEST_F(WindowBindingsTest, ZoomIsTheRenderersAndRaisesZoom) {
  EXPECT_EQ("0.10000000149011612",
            EvalInPage("var zooms = [];"
                       "win.on('zoom', function(l) { zooms.push(l); });"
                       "win.zoomLevel = 0.1; win.zoomLevel"));
  EXPECT_EQ("0.10000000149011612", EvalInPage("zooms.join()"));
  EXPECT_DOUBLE_EQ(0.1, view_->GetWebView()->zoomLevel());
  EXPECT_TRUE(browser_.TakeCalls().empty());

  // A level that reads as a number from a string goes through too.
  EvalInPage("win.zoomLevel = '2'");
  EXPECT_EQ("0.10000000149011612,2", EvalInPage("zooms.join()"));
  EXPECT_EQ("2", EvalInPage("win.zoomLevel"));
}

TEST_F(WindowBindingsTest, EvalRunsInTheMainFrameOrAnIframe) {
  EXPECT_EQ("2", EvalInPage("win.eval(null, '1+1')"));
  EXPECT_EQ("iframe", EvalInPage("win.eval(document.getElementById('f'),"
                                 "  'var where = \"iframe\"; where')"));
  EXPECT_EQ("undefined|iframe",
            EvalInPage("[typeof where,"
                       " document.getElementById('f').contentWindow.where]"
                       ".join('|')"));
  EXPECT_EQ("undefined", EvalInPage("String(win.eval(document.body, '1'))"));
}

TEST_F(WindowBindingsTest, EvalQvBinRunsACodeCacheWithoutItsSource) {
  const std::string source = "globalThis.fromBin = 40 + 2; fromBin";
  const std::string cache_file = testing_support::TempFolder() + "/cache";
  EvalInPage(
      "var vm = require('vm');"
      "var script = new vm.Script(" +
      base::GetQuotedJSONString(source) +
      ");"
      "require('fs').writeFileSync('" +
      cache_file + "', script.createCachedData());");
  std::string cache;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(cache_file), &cache));
  ASSERT_FALSE(cache.empty());

  const std::string good = testing_support::WriteFile(
      "good.bin", qvapi::MakeQvBin(source.size(), cache));
  EXPECT_EQ("42|42", EvalInPage("[win.evalQVBin(null, '" + good +
                                "'), window.fromBin].join('|')"));

  const struct {
    const char* name;
    std::string contents;
  } kBad[] = {
      {"empty.bin", ""},
      {"header.bin", qvapi::MakeQvBin(source.size(), "")},
      {"magic.bin", "XVB1" + qvapi::MakeQvBin(source.size(), cache).substr(4)},
      // V8 refuses a cache for a source of another length.
      {"length.bin", qvapi::MakeQvBin(source.size() + 1, cache)},
      {"garbage.bin", qvapi::MakeQvBin(source.size(), "not a cache at all")},
  };
  for (const auto& bad : kBad) {
    const std::string path = testing_support::WriteFile(bad.name, bad.contents);
    EXPECT_EQ("undefined",
              EvalInPage("String(win.evalQVBin(null, '" + path + "'))"))
        << bad.name;
  }
  EXPECT_EQ("undefined",
            EvalInPage("String(win.evalQVBin(null, '/no/such/file'))"));
}

TEST_F(WindowBindingsTest, DevToolsJailIsTheIframeOrNone) {
  blink::WebFrame* main = view_->GetWebView()->mainFrame();
  EvalInPage("win.__setDevToolsJail('f')");
  ASSERT_TRUE(main->devtoolsJail());
  EXPECT_EQ(main->firstChild(), main->devtoolsJail());
  EvalInPage("win.__setDevToolsJail()");
  EXPECT_FALSE(main->devtoolsJail());

  // A jail element given to showDevTools waits for the browser's call.
  browser_.devtools_id_ = 0;
  EXPECT_EQ("undefined", EvalInPage("String(win.showDevTools("
                                    "  document.getElementById('f'), true))"));
  EXPECT_EQ(Calls{"ShowDevTools [\"\",true]"}, browser_.TakeCalls());
  EvalInPage("win.__setDevToolsJail()");
  EXPECT_EQ(main->firstChild(), main->devtoolsJail());

  browser_.devtools_id_ = 4242;
  EXPECT_EQ("4242|true|true",
            EvalInPage("var dt = win.showDevTools('f');"
                       "[dt.id, dt.__qv_is_devtools,"
                       " win.showDevTools('f') === dt].join('|')"));
  EXPECT_EQ((Calls{"ShowDevTools [\"f\",false]", "ShowDevTools [\"f\",false]"}),
            browser_.TakeCalls());
  EXPECT_EQ("null", EvalInPage("String(win._pending_devtools_jail)"));
  EvalInPage("dt.focus(); dt.blur()");
  EXPECT_EQ((Calls{"Focus []", "Blur []"}), browser_.TakeCalls());
}

TEST_F(WindowBindingsTest, CloseWithoutListenerForcesAndClosedForgets) {
  EvalInPage("win.handleEvent('close')");
  EXPECT_EQ(Calls{"Close [true]"}, browser_.TakeCalls());
  // A listener decides, even one that goes after its first call.
  EXPECT_EQ("1", EvalInPage("var closes = 0;"
                            "win.once('close', function() { closes++; });"
                            "win.handleEvent('close'); closes"));
  EXPECT_TRUE(browser_.TakeCalls().empty());
  EXPECT_EQ("false", EvalInPage("win.handleEvent('closed');"
                                "String(" +
                                base::NumberToString(window_id_) +
                                " in global.__qvWindowsStore)"));
}

TEST_F(WindowBindingsTest, ZombieListenersOfAnOldPageAreRemoved) {
  EvalInPage("win.on('resize', function(w, h) { global.oldGot = w; })");
  EvalInNode(
      "global.nodeGot = 0;"
      "global.__qvWindowsStore[" +
      base::NumberToString(window_id_) +
      "].on('resize', function() { global.nodeGot++; })");
  // The same view shows a new page, which adds its own listener.
  Navigate(
      GURL("file://" + testing_support::WriteFile(
                           "next.html", "<iframe src=inner.html></iframe>")));
  ASSERT_EQ("ok", EvalInPage(PageWindowScript()));
  EvalInPage("var got = []; win.on('resize', function(w) { got.push(w); })");
  EXPECT_EQ("3", EvalInPage("win.listenerCount('resize')"));

  EvalInPage("win.handleEvent('resize', 640, 480)");
  EXPECT_EQ("640|undefined|1|2",
            EvalInPage("[got.join(), String(global.oldGot), global.nodeGot,"
                       " win.listenerCount('resize')].join('|')"));
  // An iframe's listener belongs to its top page's window.
  EXPECT_EQ("2|3",
            EvalInPage("var f = document.getElementsByTagName('iframe')[0];"
                       "f.contentWindow.qvDispatcher = window.qvDispatcher;"
                       "f.contentWindow.eval('top.win.on(\"resize\","
                       "  function() { top.got.push(\"frame\"); })');"
                       "win.handleEvent('resize', 1, 1);"
                       "[got.length - 1, win.listenerCount('resize')]"
                       ".join('|')"));
}

TEST_F(WindowBindingsTest, NewWindowPolicyGetsItsDecisions) {
  EXPECT_EQ("new-popup|{\"a\":1}",
            EvalInPage("var policy = {};"
                       "win.on('new-win-policy', function(frame, url, p) {"
                       "  p.forceNewPopup(); p.setNewWindowManifest({a: 1});"
                       "});"
                       "win.handleEvent('new-win-policy', null, 'u', policy);"
                       "policy.val + '|' + policy.manifest"));
  EXPECT_EQ("ignore,current,download,new-window",
            EvalInPage("['ignore', 'forceCurrent', 'forceDownload',"
                       " 'forceNewWindow'].map(function(m) {"
                       "  policy[m](); return policy.val; }).join()"));
}

TEST_F(WindowBindingsTest, CapturePageCallsBackOnceInTheAskedForm) {
  const struct {
    const char* options;
    const char* expected;
  } kCases[] = {
      {"'gif'", "string data:image/jpeg;base64,iVBORw=="},
      {"new String('png')", "string data:image/png;base64,iVBORw=="},
      {"{format: 'png', datatype: 'raw'}", "string iVBORw=="},
      {"{format: 'png', datatype: 'buffer'}", "Buffer 137,80,78,71"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(std::string("1 ") + c.expected,
              EvalInPage(std::string("var got = [];"
                                     "win.capturePage(function(d) {"
                                     "  got.push(Buffer.isBuffer(d) ?"
                                     "    'Buffer ' + Array.from(d).join() :"
                                     "    typeof d + ' ' + d); }, ") +
                         c.options +
                         ");"
                         "win.handleEvent('__qv_capturepagedone', 'iVBORw==');"
                         "win.handleEvent('__qv_capturepagedone', 'iVBORw==');"
                         "got.length + ' ' + got[0]"))
        << c.options;
  }
}

TEST_F(WindowBindingsTest, CookieRequestsAreNumberedAndAnswered) {
  EXPECT_EQ("null|[{\"name\":\"a\"}]|1",
            EvalInPage("var answers = [];"
                       "win.cookies.get({url: 'http://e/', name: 'zz'},"
                       "  function(c) { answers.push(JSON.stringify(c)); });"
                       "win.cookies.getAll({}, function(l) {"
                       "  answers.push(JSON.stringify(l)); });"
                       "win.handleEvent('__qv_gotcookie2', [{name: 'a'}]);"
                       "win.handleEvent('__qv_gotcookie1', []);"
                       "win.handleEvent('__qv_gotcookie1', []);"
                       "var changes = 0;"
                       "win.cookies.onChanged.addListener(function() {"
                       "  changes++; });"
                       "win.handleEvent('__qv_cookie_changed', {});"
                       "answers.reverse().join('|') + '|' + changes"));
  EXPECT_EQ((Calls{"CookieGet [1,{\"name\":\"zz\",\"url\":\"http://e/\"}]",
                   "CookieGetAll [2,{}]"}),
            browser_.TakeCalls());
  EvalInPage("win.cookies.remove({name: 'a'}); win.cookies.set({name: 'b'})");
  EXPECT_EQ((Calls{"CookieRemove [3,{\"name\":\"a\"}]",
                   "CookieSet [4,{\"name\":\"b\"}]"}),
            browser_.TakeCalls());
}

// window.js as the dispatcher bindings run it, with a stand-in qvDispatcher.
TEST_F(WindowBindingsTest, WindowModuleGetsAndOpensWindows) {
  // Slashes in the query and the fragment must not count.
  Navigate(
      GURL("file://" + testing_support::TempFolder() + "/win.html?q=a/b#f/g"));
  ASSERT_EQ("ok", EvalInPage(PageWindowScript()));
  std::string module;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(__FILE__).DirName().Append(
                                         "../../../src/api/window/window.js"),
                                     &module));
  const std::string routing = base::NumberToString(view_->GetRoutingID());
  ASSERT_EQ("ok",
            EvalInPage("var shells = [];"
                       "var qv = {"
                       "  shellId: " +
                       base::NumberToString(window_id_) +
                       ","
                       "  getShellIdForCurrentContext: function() {"
                       "    return this.shellId; },"
                       "  getRoutingIDForCurrentContext: function() { return " +
                       routing +
                       "; },"
                       "  allocateId: function() { return 777; },"
                       "  createShell: function(url, options) {"
                       "    shells.push([url, JSON.stringify(options)]);"
                       "    return " +
                       routing +
                       "; }"
                       "};"
                       "var gui = {};"
                       "global.eval('(function(qv, exports, window) {' + " +
                       base::GetQuotedJSONString(module) +
                       " + '\\n})')(qv, gui, window);"
                       "delete window.__qvWindowId; 'ok'"));
  EXPECT_EQ("true|true", EvalInPage("[gui.Window.get() === win,"
                                    " window.__qvWindowId === win.id]"
                                    ".join('|')"));
  // Another page's global is asked for its own window.
  EXPECT_EQ("true", EvalInPage("gui.Window.get(window) === win"));
  // No shell: a Window of its own, bound at once.
  EXPECT_EQ("1000", EvalInPage("delete window.__qvWindowId; qv.shellId = -1;"
                               "gui.Window.get().id"));
  EXPECT_EQ(Calls{"AllocateObject 1000 Window {}"}, browser_.TakeCalls());

  EXPECT_EQ("777|true",
            EvalInPage("var opened = gui.Window.open('b.html', {width: 5});"
                       "[opened.id, global.__qvWindowsStore[777] === opened]"
                       ".join('|')"));
  const std::string folder = testing_support::TempFolder();
  EXPECT_EQ("file://" + folder +
                "/b.html|{\"width\":5,\"focus\":false,\"qv_win_id\":777,"
                "\"object_id\":777}",
            EvalInPage("shells[0].join('|')"));
  EXPECT_EQ("http://x/y|{\"focus\":true,\"qv_win_id\":777,\"object_id\":777}",
            EvalInPage("gui.Window.open('http://x/y', {focus: true});"
                       "shells[1].join('|')"));
  EXPECT_TRUE(browser_.TakeCalls().empty());
  EXPECT_EQ("true", EvalInPage("gui.Window.canSetVisibleOnAllWorkspaces()"));
}

}  // namespace
}  // namespace content
