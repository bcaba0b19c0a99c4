// Copyright (c) The qv authors.
// The renderer's Node start-up and Node in pages, in one process as a
// renderer runs them: Node's per-process part, the client's thread start
// (which starts the page engine with Node), then real render views that
// navigate to documents.

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/web/web_cache.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/public/web/web_view.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/render_frame.h"
#include "content/renderer/render_view_impl.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/content/renderer_blink_platform_impl.h"
#include "engine_changes/node/node_environment.h"
#include "gtest/gtest.h"
#include "src/api/dispatcher/dispatcher.h"
#include "src/common/qv_messages.h"
#include "src/renderer/qv_render_view_observer.h"
#include "src/renderer/renderer_node_process.h"
#include "src/renderer/shell_content_renderer_client.h"
#include "src/renderer/shell_render_process_observer.h"
#include "src/shell_content_browser_client.h"
#include "url/gurl.h"
#include "url/url_util.h"
#include "v8.h"

namespace content {
namespace {

std::string TempFolder() {
  static std::string* folder = [] {
    char pattern[] = "/tmp/qv-renderer-test-XXXXXX";
    return new std::string(mkdtemp(pattern));
  }();
  return *folder;
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = TempFolder() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

class RendererNodeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (client_)
      return;
    const std::string main =
        WriteFile("main.js", "global.mainRan = __filename;\n");
    base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
    command_line->AppendSwitch("nodejs");
    command_line->AppendSwitchASCII("node-main", main);
    command_line->AppendSwitchASCII("snapshot", TempFolder() + "/s.bin");
    command_line->AppendSwitchASCII("working-directory", TempFolder());
    command_line->AppendSwitchASCII("ds-quota", "3");

    static char arg0[] = "qv_renderer_unittests";
    static char* argv[] = {arg0, nullptr};
    std::string error;
    ASSERT_TRUE(qv::RendererNodeProcess::Initialize(1, argv, &error)) << error;

    // As the system's content client registers it in every process.
    url::AddStandardScheme("app");
    static ContentClient content_client;
    SetContentClient(&content_client);
    client_ = new ShellContentRendererClient();
    SetRendererClientForTesting(client_);
    client_->RenderThreadStarted();
    ASSERT_TRUE(node::g_env);
    isolate_ = v8::Isolate::GetCurrent();
    // Node-main runs on the first tick, as the pump runs it.
    {
      v8::HandleScope handle_scope(isolate_);
      node::CallTickCallback(node::g_env, v8::Undefined(isolate_));
    }
    // The app's first window: the page the Node context stands for.
    home_view_ = MakeView(
        GURL("file://" + WriteFile("home.html", "<title>home</title>home")));
  }

  static RenderViewImpl* MakeView(
      const GURL& url,
      const RendererPreferences& prefs = RendererPreferences()) {
    ViewMsg_New_Params params;
    params.renderer_preferences = prefs;
    params.view_id = 100 + ++views_made_ * 2;
    params.main_frame_routing_id = params.view_id + 1;
    RenderViewImpl* view = RenderViewImpl::Create(params);
    ViewMsg_Navigate_Params navigate;
    navigate.url = url;
    view->OnMessageReceived(ViewMsg_Navigate(view->GetRoutingID(), navigate));
    return view;
  }

  // Runs |source| in |context| and gives the result as a string.
  static std::string Eval(v8::Local<v8::Context> context,
                          const std::string& source) {
    v8::EscapableHandleScope handle_scope(isolate_);
    v8::Context::Scope context_scope(context);
    v8::TryCatch catcher(isolate_);
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> result;
    if (!v8::Script::Compile(
             context,
             v8::String::NewFromUtf8(isolate_, source.c_str()).ToLocalChecked())
             .ToLocal(&script) ||
        !script->Run(context).ToLocal(&result)) {
      v8::String::Utf8Value text(isolate_, catcher.Exception());
      return std::string("throws ") + (*text ? *text : "?");
    }
    v8::String::Utf8Value text(isolate_, result);
    return *text ? *text : "?";
  }

  static std::string EvalInNode(const std::string& source) {
    v8::HandleScope handle_scope(isolate_);
    return Eval(blink::GetNodeContext(isolate_), source);
  }

  // Records in the Node context every event the registry hands to the
  // object with id 41 and to the page window with id 7.
  static void RecordRegistryEvents() {
    EvalInNode(
        "global.__events = [];"
        "global.__keep = [];"
        "[41, 7].forEach(function(id) {"
        "  var o = {handleEvent: function() {"
        "    var a = Array.prototype.slice.call(arguments);"
        "    __events.push(id + ' ' + a[0] + ' ' + JSON.stringify(a.slice(1),"
        "        function(k, v) { return v && v.tagName ? 'iframe#' + v.id"
        "                                               : v; }));"
        "  }};"
        "  __keep.push(o);"
        "  __qvObjectsRegistry.delete(id);"
        "  __qvObjectsRegistry.set(id, o);"
        "});");
  }

  // A render view showing |url|.
  RenderViewImpl* Navigate(const GURL& url) {
    if (!view_) {
      view_ = MakeView(url);
      return view_;
    }
    ViewMsg_Navigate_Params navigate;
    navigate.url = url;
    view_->OnMessageReceived(ViewMsg_Navigate(view_->GetRoutingID(), navigate));
    return view_;
  }

  blink::WebLocalFrame* frame() {
    return view_->GetMainRenderFrame()->GetWebFrame();
  }

  std::string EvalInPage(const std::string& source) {
    v8::HandleScope handle_scope(isolate_);
    return Eval(frame()->mainWorldScriptContext(), source);
  }

  void TearDown() override {
    if (view_)
      view_->OnMessageReceived(ViewMsg_Close(view_->GetRoutingID()));
    view_ = nullptr;
  }

  static ShellContentRendererClient* client_;
  static v8::Isolate* isolate_;
  static int views_made_;
  static RenderViewImpl* home_view_;
  RenderViewImpl* view_ = nullptr;
};

ShellContentRendererClient* RendererNodeTest::client_ = nullptr;
v8::Isolate* RendererNodeTest::isolate_ = nullptr;
int RendererNodeTest::views_made_ = 0;
RenderViewImpl* RendererNodeTest::home_view_ = nullptr;

TEST_F(RendererNodeTest, NodeContextIsMadeWithTheWindowBindings) {
  v8::HandleScope handle_scope(isolate_);
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate_);
  ASSERT_FALSE(node_context.IsEmpty());
  EXPECT_TRUE(blink::IsNodeContext(node_context));
  // It stays the entered context of the main thread.
  EXPECT_TRUE(isolate_->GetEnteredOrMicrotaskContext() == node_context);

  v8::String::Utf8Value slot0(isolate_, node_context->GetEmbedderData(0));
  EXPECT_STREQ("node", *slot0);

  // Node's start-up made the extension's Window an initialised emitter.
  EXPECT_EQ("function", EvalInNode("typeof Window"));
  EXPECT_EQ("true", EvalInNode("Window.initialized === true"));
  EXPECT_EQ("function", EvalInNode("typeof Window.prototype.on"));
  EXPECT_EQ("1", EvalInNode("process.__quorvel"));
}

TEST_F(RendererNodeTest, TokenIsTheSameObjectInEveryRenderer) {
  v8::HandleScope handle_scope(isolate_);
  v8::Local<v8::Value> token =
      blink::GetNodeContext(isolate_)->GetSecurityToken();
  ASSERT_TRUE(token->IsString());
  v8::String::Utf8Value text(isolate_, token);
  EXPECT_STREQ(blink::kNodeContextSecurityToken, *text);
  EXPECT_EQ(8u, strlen(*text));
  // Another renderer makes its token the same way; V8 compares identity.
  v8::Local<v8::String> again =
      v8::String::NewFromUtf8(isolate_, blink::kNodeContextSecurityToken,
                              v8::NewStringType::kInternalized)
          .ToLocalChecked();
  EXPECT_TRUE(token == again);
}

TEST_F(RendererNodeTest, SnapshotFlagIsGivenOnceBeforeTheContext) {
  ASSERT_EQ(1u, blink::RecordedV8FlagsForTesting().size());
  EXPECT_EQ("--qvsnapshot-path=" + TempFolder() + "/s.bin",
            blink::RecordedV8FlagsForTesting()[0]);
}

TEST_F(RendererNodeTest, NodeMainRunsAndWorkingDirectoryIsTheRoot) {
  EXPECT_EQ(TempFolder() + "/main.js", EvalInNode("global.mainRan"));
  EXPECT_EQ(TempFolder() + "/main.js", EvalInNode("process.argv[1]"));
  EXPECT_EQ(TempFolder(), EvalInNode("process.cwd()"));
}

TEST_F(RendererNodeTest, FilePageGetsNode) {
  const std::string result = TempFolder() + "/result.json";
  const std::string page =
      WriteFile("index.html",
                "<html><body><script>\n"
                "require('fs').writeFileSync('" +
                    result +
                    "', JSON.stringify({\n"
                    "  require: typeof require, process: typeof process,\n"
                    "  Buffer: typeof Buffer, global: typeof global,\n"
                    "  quorvel: process.versions.quorvel,\n"
                    "  commit: process.versions['qv-commit-id'],\n"
                    "  chromium: process.versions.chromium,\n"
                    "  mainRan: global.mainRan}));\n"
                    "</script></body></html>\n");
  Navigate(GURL("file://" + page));
  EXPECT_TRUE(frame()->IsNodeJS());
  EXPECT_TRUE(home_view_->GetMainRenderFrame()->GetWebFrame()->IsNodeJS());

  std::string json;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(result), &json));
  EXPECT_EQ(
      "{\"require\":\"function\",\"process\":\"object\",\"Buffer\":"
      "\"function\",\"global\":\"object\",\"quorvel\":\"0.12.2\",\"commit\":"
      "\"caedb6a-296de67-be948af-459755a-2bdc251-1764a45\",\"chromium\":"
      "\"41.0.2272.76\",\"mainRan\":\"" +
          TempFolder() + "/main.js\"}",
      json);

  // The page shares Node's token, so it reaches Node's objects directly.
  {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> page = frame()->mainWorldScriptContext();
    EXPECT_TRUE(page->GetSecurityToken() ==
                blink::GetNodeContext(isolate_)->GetSecurityToken());
  }
  EXPECT_EQ("true", EvalInPage("global === root || typeof root == 'string'"));
  EXPECT_EQ("true", EvalInPage("window.require('path') === require('path')"));
  EXPECT_EQ("true", EvalInPage("process === global.process"));
  // Node's console is the newest page's, and its window the first page.
  EXPECT_EQ("true", EvalInPage("global.console === console"));
  EXPECT_EQ("1", EvalInNode("process.listeners('uncaughtException').length"));
}

TEST_F(RendererNodeTest, PagesWithoutNodeGetNoneAndLoseIt) {
  const std::string page =
      WriteFile("plain.html", "<html><body>plain</body></html>");
  Navigate(GURL("file://" + page));
  ASSERT_TRUE(frame()->IsNodeJS());
  ASSERT_EQ("function", EvalInPage("typeof require"));

  // A document no rule gives Node: the same frame's new global lacks them.
  Navigate(GURL("data:text/html,<p>remote</p>"));
  EXPECT_FALSE(frame()->IsNodeJS());
  EXPECT_EQ("undefined,undefined,undefined,undefined,undefined",
            EvalInPage("[typeof global, typeof process, typeof Buffer,"
                       " typeof root, typeof require].join()"));
  {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> page = frame()->mainWorldScriptContext();
    EXPECT_FALSE(page->GetSecurityToken() ==
                 blink::GetNodeContext(isolate_)->GetSecurityToken());
  }
}

std::vector<std::pair<RenderView*, std::string>>& Reports() {
  static auto* reports = new std::vector<std::pair<RenderView*, std::string>>();
  return *reports;
}

void RecordReport(RenderView* view, const std::string& report) {
  Reports().emplace_back(view, report);
}

TEST_F(RendererNodeTest, NodeContextCarriesTheNewestPagesScriptState) {
  Navigate(GURL("data:text/html,<p>one</p>"));
  v8::HandleScope handle_scope(isolate_);
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate_);
  void* state =
      frame()->mainWorldScriptContext()->GetAlignedPointerFromEmbedderData(2);
  ASSERT_TRUE(state);
  EXPECT_EQ(state, node_context->GetAlignedPointerFromEmbedderData(2));
  // The page goes; its state must not stay behind in the Node context.
  view_->OnMessageReceived(ViewMsg_Close(view_->GetRoutingID()));
  view_ = nullptr;
  EXPECT_EQ(nullptr, node_context->GetAlignedPointerFromEmbedderData(2));
}

TEST_F(RendererNodeTest, QvDisabledIframesGetNoNode) {
  WriteFile("child.html", "<p>child</p>");
  const std::string page =
      WriteFile("frames.html",
                "<iframe src='child.html'></iframe>"
                "<iframe qvdisable src='child.html'></iframe>");
  Navigate(GURL("file://" + page));
  blink::WebFrame* plain = frame()->firstChild();
  ASSERT_TRUE(plain);
  blink::WebFrame* disabled = plain->nextSibling();
  ASSERT_TRUE(disabled);
  v8::HandleScope handle_scope(isolate_);
  EXPECT_TRUE(plain->toWebLocalFrame()->IsNodeJS());
  EXPECT_EQ("function",
            Eval(plain->mainWorldScriptContext(), "typeof require"));
  EXPECT_TRUE(disabled->toWebLocalFrame()->IsQvDisabledChildFrame());
  EXPECT_FALSE(disabled->toWebLocalFrame()->IsNodeJS());
  EXPECT_EQ("undefined,undefined",
            Eval(disabled->mainWorldScriptContext(),
                 "[typeof require, typeof process].join()"));
  // Both children belong to the page's view.
  EXPECT_EQ(view_, RenderView::FromWebView(disabled->view()));
}

TEST_F(RendererNodeTest, UncaughtErrorsOfNodeFramesReachTheBrowser) {
  ShellContentRendererClient::SetUncaughtExceptionObserverForTesting(
      &RecordReport);
  Reports().clear();
  // A page script's error in a Node frame goes to Node's listeners: with
  // only the system's, the report is the error's stack, to the page's view.
  const std::string page =
      WriteFile("throws.html",
                "<script>function thrower() { throw new Error('page boom'); }\n"
                "thrower();</script>");
  RenderViewImpl* view = Navigate(GURL("file://" + page));
  ASSERT_EQ(1u, Reports().size());
  EXPECT_EQ(view, Reports()[0].first);
  EXPECT_EQ(0u, Reports()[0].second.find("Error: page boom\n    at thrower"))
      << Reports()[0].second;

  // So do errors of Node's own callbacks, to the page the Node context
  // stands for (the first with Node); a thrown non-error is its text.
  Reports().clear();
  EvalInPage("process.nextTick(function() { throw 'plain text'; })");
  {
    v8::HandleScope handle_scope(isolate_);
    node::CallTickCallback(node::g_env, v8::Undefined(isolate_));
  }
  ASSERT_EQ(1u, Reports().size());
  EXPECT_EQ(home_view_, Reports()[0].first);
  EXPECT_EQ("plain text", Reports()[0].second);

  // A second listener takes errors over: nothing goes to the browser.
  Reports().clear();
  EvalInPage(
      "function own(e) { global.caught = e.message; }"
      "process.on('uncaughtException', own);");
  frame()->executeScript(blink::WebScriptSource("throw new Error('taken')"));
  EXPECT_EQ("taken", EvalInNode("global.caught"));
  EXPECT_TRUE(Reports().empty());
  EvalInPage("process.removeListener('uncaughtException', own)");
  EXPECT_EQ("1", EvalInNode("process.listeners('uncaughtException').length"));
  ShellContentRendererClient::SetUncaughtExceptionObserverForTesting(nullptr);
}

TEST_F(RendererNodeTest, ErrorsHaveStacksInPagesAndInNode) {
  Navigate(GURL("data:text/html,<p>no node</p>"));
  const char kStack[] =
      "(function named() { return new Error('x').stack; })()"
      ".split('\\n').slice(0, 2).join('|')";
  EXPECT_EQ("Error: x|    at named (<anonymous>:1:28)", EvalInPage(kStack));
  EXPECT_EQ("Error: x|    at named (<anonymous>:1:28)", EvalInNode(kStack));
  // A script's own formatter is used when it sets one.
  EXPECT_EQ("custom 1",
            EvalInPage("Error.prepareStackTrace = function(e, sites) {"
                       "  return 'custom ' + sites.length; };"
                       "var s = new Error('y').stack;"
                       "delete Error.prepareStackTrace; s"));
}

TEST_F(RendererNodeTest, MainModuleScriptForAnAppPage) {
  // A root that needs escaping: a quote, a backslash and a newline.
  const std::string root = "/srv/it's a \\ dir\nx";
  const std::string script = ShellContentRendererClient::MainModuleScript(root);
  Navigate(GURL("app://myapp/sub%20dir/index.html"));
  ASSERT_TRUE(frame()->IsNodeJS());
  EXPECT_EQ("undefined", EvalInPage("process.mainModule.filename = null; "
                                    "process.mainModule.loaded = false;"
                                    "undefined"));
  EXPECT_EQ("undefined", EvalInPage(script + ";undefined"));
  EXPECT_EQ(root + "/sub dir/index.html",
            EvalInPage("process.mainModule.filename"));
  EXPECT_EQ("true", EvalInPage("process.mainModule.loaded"));
  EXPECT_EQ(root, EvalInPage("root"));
}

TEST_F(RendererNodeTest, EscapingForSingleQuotedStrings) {
  struct {
    const char* in;
    const char* out;
  } kCases[] = {
      {"C:\\app", "C:\\\\app"},
      {"it's", "it\\'s"},
      {"a\nb\rc", "a\\nb\\rc"},
      {"\x01", "\\x01"},
      {"\xE2\x80\xA8|\xE2\x80\xA9", "\\u2028|\\u2029"},
      {"/plain/ü", "/plain/ü"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.out,
              ShellContentRendererClient::EscapeForSingleQuotedString(c.in))
        << c.in;
  }
}

TEST_F(RendererNodeTest, PlatformGivesNodeItsArguments) {
  struct {
    std::vector<std::string> switches;
    int argc;
    const char* main;
    const char* snapshot;
  } kCases[] = {
      {{}, 1, nullptr, "unchanged"},
      {{"--node-main=m.js"}, 2, "m.js", "unchanged"},
      {{"--node-main=m\xC3\xBC.js"}, 2, "", "unchanged"},
      {{"--snapshot=/a/b.bin"}, 1, nullptr, "/a/b.bin"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> argv = {"qv", "--type=renderer"};
    argv.insert(argv.end(), c.switches.begin(), c.switches.end());
    base::CommandLine command_line(argv);
    int argc = 0;
    char** node_argv = nullptr;
    std::string snapshot = "unchanged";
    RendererBlinkPlatformImpl::GetNodeArgumentsFrom(command_line, &argc,
                                                    &node_argv, &snapshot);
    ASSERT_EQ(c.argc, argc);
    EXPECT_STREQ("node", node_argv[0]);
    if (c.main) {
      EXPECT_STREQ(c.main, node_argv[1]);
    }
    EXPECT_EQ(c.snapshot, snapshot);
  }
}

TEST_F(RendererNodeTest, QuotaAndCorsSchemesFromThreadStart) {
  EXPECT_EQ(3 << 20, g_dom_storage_quota);
  EXPECT_TRUE(
      blink::WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("file"));
  EXPECT_TRUE(
      blink::WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("app"));
}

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
  const char kExpected[] =
      "start index.html,page,start child.html,child,end child.html,"
      "end index.html";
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
  EXPECT_EQ(
      "7 document-start [\"iframe#a\"]|7 document-end [\"iframe#a\"]|"
      "7 document-end [null]",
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

// Last: it runs Node's exit handlers, which happens once per process.
TEST_F(RendererNodeTest, ZZWillQuitRunsExitHandlersOnce) {
  const std::string marker = TempFolder() + "/exit.txt";
  const std::string page = WriteFile("exit.html",
                                     "<script>process.on('exit', function() {\n"
                                     "  require('fs').appendFileSync('" +
                                         marker +
                                         "', 'ran;');\n"
                                         "});</script>");
  Navigate(GURL("file://" + page));
  EXPECT_TRUE(ShellRenderProcessObserver::RunNodeExitHandlers());
  EXPECT_FALSE(ShellRenderProcessObserver::RunNodeExitHandlers());
  std::string text;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(marker), &text));
  EXPECT_EQ("ran;", text);
}

}  // namespace
}  // namespace content
