// Copyright (c) The qv authors.
// The renderer's own events and notices in one process with real views:
// injected scripts, the renderer dispatcher's object, document, zoom and
// window-policy events, and the render-process observer's notices.

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/values.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/web/web_cache.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_view.h"
#include "content/common/view_messages.h"
#include "gtest/gtest.h"
#include "src/api/dispatcher/dispatcher.h"
#include "src/common/qv_messages.h"
#include "src/renderer/qv_render_view_observer.h"
#include "src/renderer/shell_content_renderer_client.h"
#include "src/renderer/shell_render_process_observer.h"
#include "tests/unit/qv_renderer/renderer_test_harness.h"
#include "url/gurl.h"
#include "v8.h"

namespace content {
namespace {

using testing_support::RendererNodeTest;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Injected scripts ---------------------------------------------------------

TEST_F(RendererNodeTest, InjectedScriptsRunInEveryFrameOfEveryLoad) {
  const std::string folder = TempFolder() + "/inject";
  base::CreateDirectory(base::FilePath(folder));
  // Each script notes where it ran, in the top page's list.
  WriteFile("inject/start.js",
            "(top.__seen = top.__seen || []).push('start ' + "
            "location.pathname.split('/').pop());");
  WriteFile("inject/end.js",
            "top.__seen.push('end ' + location.pathname.split('/').pop());");
  WriteFile("inject/child.html",
            "<script>(top.__seen = top.__seen || []).push('child')</script>");
  const std::string page =
      WriteFile("inject/index.html",
                "<script>(top.__seen = top.__seen || []).push('page')</script>"
                "<iframe id=f src=child.html></iframe>");
  RendererPreferences prefs;
  prefs.package_root = base::FilePath(folder);
  prefs.inject_js_start = "start.js";
  prefs.inject_js_end = "end.js";
  view_ = MakeView(GURL("file://" + page), prefs);
  // The frame's document loads after its parent's has been parsed (as in
  // browsers, the parent's document end does not wait for its frames).
  const char kExpected[] =
      "start index.html,page,end index.html,start child.html,child,"
      "end child.html";
  EXPECT_EQ(kExpected, EvalInPage("__seen.join()"));
  // A reload runs them again, once per frame.
  Navigate(GURL("file://" + page));
  EXPECT_EQ(kExpected, EvalInPage("__seen.join()"));

  // A name that is no file runs nothing; the page loads on.
  prefs.inject_js_start = "missing.js";
  prefs.inject_js_end = "";
  view_->OnMessageReceived(
      ViewMsg_SetRendererPrefs(view_->GetRoutingID(), prefs));
  Navigate(GURL("file://" + page));
  EXPECT_EQ("page,child", EvalInPage("__seen.join()"));
}

TEST_F(RendererNodeTest, InjectNamesStayInsideThePackage) {
  const base::FilePath root("/apps/one");
  const struct {
    const char* name;
    const char* path;  // null: refused
  } kCases[] = {
      {"start.js", "/apps/one/start.js"},
      {"lib/start.js", "/apps/one/lib/start.js"},
      {"lib/./a.js", "/apps/one/lib/./a.js"},
      {"", nullptr},
      {"/etc/passwd", nullptr},
      {"../other/x.js", nullptr},
      {"lib/../../x.js", nullptr},
      {"..", nullptr},
  };
  for (const auto& c : kCases) {
    base::FilePath path;
    EXPECT_EQ(c.path != nullptr,
              qv::QvRenderViewObserver::InjectScriptPath(root, c.name, &path))
        << c.name;
    if (c.path) {
      EXPECT_EQ(c.path, path.value()) << c.name;
    }
  }
}

// The renderer dispatcher -------------------------------------------------

TEST_F(RendererNodeTest, BrowserEventsReachTheObjectOfTheirId) {
  Navigate(GURL("file://" + WriteFile("events.html", "<p>x</p>")));
  RecordRegistryEvents();
  base::ListValue arguments;
  arguments.AppendInteger(1);
  arguments.AppendString("two");
  std::unique_ptr<base::DictionaryValue> three(new base::DictionaryValue);
  three->SetBoolean("x", true);
  arguments.Append(std::move(three));
  EXPECT_TRUE(view_->OnMessageReceived(QvViewMsg_Object_On_Event(
      view_->GetRoutingID(), 41, "changed", arguments)));
  // An id with no live object is dropped by the registry.
  EXPECT_TRUE(view_->OnMessageReceived(QvViewMsg_Object_On_Event(
      view_->GetRoutingID(), 999, "lost", base::ListValue())));
  EXPECT_EQ("41 changed [1,\"two\",{\"x\":true}]",
            EvalInNode("__events.join('|')"));

  // Parameters that cannot be read: handled, marked as a bad message.
  IPC::Message bad(view_->GetRoutingID(), QvViewMsg_Object_On_Event::ID,
                   IPC::Message::PRIORITY_NORMAL);
  bad.WriteInt(41);
  EXPECT_TRUE(view_->OnMessageReceived(bad));
  EXPECT_TRUE(bad.dispatch_error());
  EXPECT_EQ(1, std::stoi(EvalInNode("__events.length")));
}

TEST_F(RendererNodeTest, DocumentEventsForEveryFrameOfAPageWithAWindow) {
  RecordRegistryEvents();
  WriteFile("docev-child.html", "<p>child</p>");
  // The page learns its window id from its first script, so the main
  // frame's own document-start has gone by; its iframes' have not.
  Navigate(GURL("file://" + WriteFile("docev.html",
                                      "<script>__qvWindowId = 7</script>"
                                      "<iframe id=a src=docev-child.html>"
                                      "</iframe>")));
  // The iframe's document loads after its parent's end.
  EXPECT_EQ(
      "7 document-end [null]|7 document-start [\"iframe#a\"]|"
      "7 document-end [\"iframe#a\"]",
      EvalInNode("__events.join('|')"));

  // Zoom: the level in single precision.
  EvalInNode("__events = []");
  view_->GetWebView()->setZoomLevel(0.1);
  qvapi::Dispatcher::ZoomLevelChanged(view_->GetWebView());
  EXPECT_EQ("7 zoom [0.10000000149011612]", EvalInNode("__events.join('|')"));

  // Without a window id nothing is raised.
  EvalInNode("__events = []");
  Navigate(GURL("file://" +
                WriteFile("docev-none.html", "<iframe src=docev-child.html>")));
  qvapi::Dispatcher::ZoomLevelChanged(view_->GetWebView());
  EXPECT_EQ("", EvalInNode("__events.join('|')"));
}

TEST_F(RendererNodeTest, NewWindowPolicyIsThePagesToDecide) {
  Navigate(GURL("file://" +
                WriteFile("policy.html", "<script>__qvWindowId = 7</script>")));
  RecordRegistryEvents();
  // The page's handler answers with what the test puts in __answer.
  EXPECT_EQ(
      "function",
      EvalInNode(
          "__keep[1].handleEvent = function(event, element, url, policy) {"
          "  __events.push(event + ' ' + element + ' ' + url);"
          "  for (var k in __answer) policy[k] = __answer[k];"
          "}; typeof __keep[1].handleEvent"));
  const struct {
    const char* answer;
    blink::WebNavigationPolicy policy;
    const char* manifest;
  } kCases[] = {
      {"{}", blink::WebNavigationPolicyNewForegroundTab, ""},
      {"{val: 'ignore'}", blink::WebNavigationPolicyIgnore, ""},
      {"{val: 'download'}", blink::WebNavigationPolicyDownload, ""},
      {"{val: 'current'}", blink::WebNavigationPolicyCurrentTab, ""},
      {"{val: 'new-window'}", blink::WebNavigationPolicyNewWindow, ""},
      {"{val: 'new-popup', manifest: '{\"width\":300}'}",
       blink::WebNavigationPolicyNewPopup, "{\"width\":300}"},
      {"{val: 'foo'}", blink::WebNavigationPolicyNewForegroundTab, ""},
      {"{val: 6, manifest: {}}", blink::WebNavigationPolicyNewForegroundTab,
       ""},
  };
  blink::WebURLRequest request(GURL("file:///x/next.html"));
  for (const auto& c : kCases) {
    EvalInNode(std::string("__events = []; global.__answer = ") + c.answer);
    blink::WebNavigationPolicy policy =
        blink::WebNavigationPolicyNewForegroundTab;
    blink::WebString manifest;
    client_->GetNavigationPolicy(view_, frame(), request, &policy, &manifest);
    EXPECT_EQ(c.policy, policy) << c.answer;
    EXPECT_EQ(c.manifest, manifest.utf8()) << c.answer;
    EXPECT_EQ("new-win-policy null file:///x/next.html",
              EvalInNode("__events.join('|')"));
  }

  // window.open honours it: ignore opens nothing, current navigates the
  // page itself.
  EvalInNode("__answer = {val: 'ignore'}");
  EXPECT_EQ("null", EvalInPage("String(window.open('next.html'))"));
  EvalInNode("__answer = {val: 'current'}");
  EXPECT_EQ("true", EvalInPage("window.open('next.html') === window"));
}

// Process-wide notices ----------------------------------------------------

TEST_F(RendererNodeTest, OpenAndReopenReachTheAppObjectOnce) {
  ShellRenderProcessObserver observer;
  // Before any page made the App object they are dropped.
  EvalInNode("delete process._qv_app");
  EXPECT_TRUE(observer.OnControlMessageReceived(QvMsg_Open("early")));
  EvalInNode(
      "global.__opened = [];"
      "process._qv_app = new process.EventEmitter();"
      "process._qv_app.on('open', function(t) { __opened.push('open ' + t) });"
      "process._qv_app.on('reopen', function() {"
      "  __opened.push('reopen ' + arguments.length) });");
  EXPECT_TRUE(observer.OnControlMessageReceived(QvMsg_Open("qv --foo x")));
  EXPECT_TRUE(observer.OnControlMessageReceived(QvMsg_Reopen()));
  EXPECT_EQ("open qv --foo x|reopen 0", EvalInNode("__opened.join('|')"));
  EXPECT_FALSE(observer.OnControlMessageReceived(ViewMsg_Close(1)));

  IPC::Message bad(IPC::MSG_ROUTING_CONTROL, QvMsg_Open::ID,
                   IPC::Message::PRIORITY_NORMAL);
  EXPECT_TRUE(observer.OnControlMessageReceived(bad));
  EXPECT_TRUE(bad.dispatch_error());
  EvalInNode("delete process._qv_app");
}

TEST_F(RendererNodeTest, ClearCacheWaitsForThePageEngine) {
  ShellRenderProcessObserver observer;
  const int before = blink::WebCache::clearCount();
  EXPECT_TRUE(observer.OnControlMessageReceived(QvMsg_ClearCache()));
  EXPECT_EQ(before, blink::WebCache::clearCount());
  observer.WebKitInitialized();
  EXPECT_TRUE(observer.OnControlMessageReceived(QvMsg_ClearCache()));
  EXPECT_EQ(before + 1, blink::WebCache::clearCount());
}

}  // namespace
}  // namespace content
