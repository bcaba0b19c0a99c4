// Copyright (c) The qv authors.
// The renderer's Node start-up and Node in pages, in one process as a
// renderer runs them.

#include <string>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_security_policy.h"
#include "content/common/view_messages.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/node/node_environment.h"
#include "gtest/gtest.h"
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

TEST_F(RendererNodeTest, NodeContextIsMadeWithTheWindowBindings) {
  // V8 local handles need an open scope. It lasts for the whole test, so the context handle stays
  // valid through the checks below.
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
  // A method of the window bindings and the emitter's "on" are both looked up on the prototype, so
  // the two set-up steps must have finished before any page asks for Window.
  EXPECT_EQ("function", EvalInNode("typeof Window.prototype.moveTo"));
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
  // Compares the objects behind the handles, not their text. Internalized strings with equal text
  // are one object in an isolate, so a token made as an ordinary string could fail here while
  // reading the same.
  EXPECT_TRUE(token == again);
}

TEST_F(RendererNodeTest, SnapshotFlagIsGivenOnceBeforeTheContext) {
  v8::HandleScope handle_scope(isolate_);
  ASSERT_FALSE(blink::GetNodeContext(isolate_).IsEmpty());
  // The count is asserted first because the next check indexes the list. A count of 2 would mean
  // that the flag was passed again.
  ASSERT_EQ(1u, blink::RecordedV8FlagsForTesting().size());
  EXPECT_EQ("--qvsnapshot-path=" + TempFolder() + "/s.bin",
            blink::RecordedV8FlagsForTesting()[0]);
  // V8 had the flag before the Node context was made, and nothing after.
  EXPECT_EQ(1, blink::V8FlagsBeforeNodeContextForTesting());
}

TEST_F(RendererNodeTest, NodeMainRunsAndWorkingDirectoryIsTheRoot) {
  // The main script's full path shows up twice, in the global it leaves behind and in Node's
  // arguments, while the working directory is the folder alone. With a folder /tmp/t these are
  // /tmp/t/main.js and /tmp/t.
  EXPECT_EQ(TempFolder() + "/main.js", EvalInNode("global.mainRan"));
  EXPECT_EQ(TempFolder() + "/main.js", EvalInNode("process.argv[1]"));
  EXPECT_EQ(TempFolder(), EvalInNode("process.cwd()"));
}

// The page itself writes the result with Node's fs module, so the file's existence already proves
// that require works during the page's first script. The write is synchronous, so nothing has to
// be waited for after the load.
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
  // JSON.stringify keeps the order in which the properties were written, so the text can be
  // compared as a whole. A property added to the page's script has to be added here in the same
  // place.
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
    // V8 lets two contexts use each other's objects without an access check when their tokens are
    // the same object. The identity checks that follow rely on this.
    EXPECT_TRUE(page->GetSecurityToken() ==
                blink::GetNodeContext(isolate_)->GetSecurityToken());
  }
  // An app page's start-up script can set root to the folder's path, as the main module test
  // shows, so a string is accepted besides the global object.
  EXPECT_EQ("true", EvalInPage("global === root || typeof root == 'string'"));
  EXPECT_EQ("true", EvalInPage("window.require('path') === require('path')"));
  EXPECT_EQ("true", EvalInPage("process === global.process"));
  // Node's console is the newest page's, and its window the first page.
  EXPECT_EQ("true", EvalInPage("global.console === console"));
  // One listener is the resting state, the system's own. The uncaught error test adds a second and
  // must come back to this number.
  EXPECT_EQ("1", EvalInNode("process.listeners('uncaughtException').length"));
}

// Starts from a page that has Node, so the second half shows that the names are taken away and not
// merely never added.
TEST_F(RendererNodeTest, PagesWithoutNodeGetNoneAndLoseIt) {
  const std::string page =
      WriteFile("plain.html", "<html><body>plain</body></html>");
  Navigate(GURL("file://" + page));
  ASSERT_TRUE(frame()->IsNodeJS());
  ASSERT_EQ("function", EvalInPage("typeof require"));

  // A document no rule gives Node: the same frame's new global lacks them,
  // and Node's console stays the last Node page's.
  Navigate(GURL("data:text/html,<script>console.qvRemote = 1;</script>"));
  EXPECT_FALSE(frame()->IsNodeJS());
  // The second page marks its own console. If Node's console had been switched to that page, the
  // mark would be visible here.
  EXPECT_EQ("undefined", EvalInNode("typeof console.qvRemote"));
  EXPECT_EQ("function", EvalInNode("typeof console.log"));
  EXPECT_EQ("undefined,undefined,undefined,undefined,undefined",
            EvalInPage("[typeof global, typeof process, typeof Buffer,"
                       " typeof root, typeof require].join()"));
  {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> page = frame()->mainWorldScriptContext();
    // Without the shared token the page cannot reach into Node's context, even though both live in
    // one isolate.
    EXPECT_FALSE(page->GetSecurityToken() ==
                 blink::GetNodeContext(isolate_)->GetSecurityToken());
  }
}

// The observer is a plain function pointer and cannot carry state, so the reports are kept in a
// static list. It is allocated once and never freed, which avoids a destructor at process exit.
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
  // Slot 2 of a page context holds its script state. The data page has no Node of its own, yet its
  // state is still copied to the Node context, so the copy does not depend on the page having
  // Node.
  void* state =
      frame()->mainWorldScriptContext()->GetAlignedPointerFromEmbedderData(2);
  ASSERT_TRUE(state);
  EXPECT_EQ(state, node_context->GetAlignedPointerFromEmbedderData(2));
  // The page goes; its state must not stay behind in the Node context.
  view_->OnMessageReceived(ViewMsg_Close(view_->GetRoutingID()));
  // The view has been closed, so the fixture must not go on using the pointer.
  view_ = nullptr;
  // The Node context outlives each page. A pointer left in the slot would refer to the state of a
  // page that no longer exists.
  EXPECT_EQ(nullptr, node_context->GetAlignedPointerFromEmbedderData(2));
}

TEST_F(RendererNodeTest, QvDisabledIframesGetNoNode) {
  // Both iframes load the same file, so the qvdisable attribute alone accounts for any difference
  // between them.
  WriteFile("child.html", "<p>child</p>");
  const std::string page =
      WriteFile("frames.html",
                "<iframe src='child.html'></iframe>"
                "<iframe qvdisable src='child.html'></iframe>");
  Navigate(GURL("file://" + page));
  // Child frames are linked in document order: the first is the plain iframe, its sibling the one
  // with the attribute.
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
  // The list is shared by the whole process, so each part of this test empties it before causing
  // an error.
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
  // A position of 0 means that the report starts with the message and its first stack line. The
  // rest holds the file's path and is left open.
  EXPECT_EQ(0u, Reports()[0].second.find("Error: page boom\n    at thrower"))
      << Reports()[0].second;

  // So do errors of Node's own callbacks, to the page the Node context
  // stands for (the first with Node); a thrown non-error is its text.
  Reports().clear();
  // This only queues the callback. The throw happens when the tick queue runs below, outside any
  // page script, which is why the report goes to the home view and not to the page that queued it.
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
  // The listener is added from the page but lands on Node's shared process object, so it would
  // outlive the page if it were not removed below.
  EvalInPage(
      "function own(e) { global.caught = e.message; }"
      "process.on('uncaughtException', own);");
  frame()->executeScript(blink::WebScriptSource("throw new Error('taken')"));
  EXPECT_EQ("taken", EvalInNode("global.caught"));
  EXPECT_TRUE(Reports().empty());
  // Removal needs the same function object, which is why the handler has a name in the page's
  // global scope.
  EvalInPage("process.removeListener('uncaughtException', own)");
  EXPECT_EQ("1", EvalInNode("process.listeners('uncaughtException').length"));
  ShellContentRendererClient::SetUncaughtExceptionObserverForTesting(nullptr);
}

TEST_F(RendererNodeTest, ErrorsHaveStacksInPagesAndInNode) {
  Navigate(GURL("data:text/html,<p>no node</p>"));
  // Keeps the message and the innermost frame, because deeper frames differ between callers. The
  // position is that of "new": counting from 1, it starts at column 28 of this text, so any edit
  // before it changes the expected stack.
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
  // The script holds the folder inside a single-quoted JavaScript string. Unescaped, the quote
  // would end that string and the newline would be a syntax error.
  const std::string script = ShellContentRendererClient::MainModuleScript(root);
  Navigate(GURL("app://myapp/sub%20dir/index.html"));
  ASSERT_TRUE(frame()->IsNodeJS());
  // Clears the two fields first, so the values checked later can only come from the script under
  // test. The final "undefined" gives the evaluation a fixed result.
  EXPECT_EQ("undefined", EvalInPage("process.mainModule.filename = null; "
                                    "process.mainModule.loaded = false;"
                                    "undefined"));
  EXPECT_EQ("undefined", EvalInPage(script + ";undefined"));
  // The host "myapp" is not part of the file name. The URL's path is unescaped, %20 becoming a
  // space, and then appended to the folder.
  EXPECT_EQ(root + "/sub dir/index.html",
            EvalInPage("process.mainModule.filename"));
  EXPECT_EQ("true", EvalInPage("process.mainModule.loaded"));
  EXPECT_EQ(root, EvalInPage("root"));
}

// Expected texts are escaped twice, once for C++ and once for JavaScript: C:\app becomes C:\\app,
// and the control byte 1 becomes the four characters \x01. U+2028 and U+2029 are escaped because
// older JavaScript treats them as line ends inside a string. Other non-ASCII text passes
// unchanged.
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
    // The count includes the leading "node", so 1 means no main script. A main script name that is
    // not ASCII still counts as an argument but arrives as an empty string.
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
    // A marker that no case passes as a path. If it is still there afterwards, the function left
    // the output alone, which is the rule when there is no snapshot switch.
    std::string snapshot = "unchanged";
    RendererBlinkPlatformImpl::GetNodeArgumentsFrom(command_line, &argc,
                                                    &node_argv, &snapshot);
    // Asserted and not just expected, because the argument list is indexed right after it.
    ASSERT_EQ(c.argc, argc);
    EXPECT_STREQ("node", node_argv[0]);
    if (c.main) {
      EXPECT_STREQ(c.main, node_argv[1]);
    }
    EXPECT_EQ(c.snapshot, snapshot);
  }
}

TEST_F(RendererNodeTest, RenderersAllowTransparency) {
  // Whatever the browser was told: renderers never change the answer.
  base::CommandLine::ForCurrentProcess()->AppendSwitch("disable-transparency");
  // Made after the switch is on the process's command line, so a platform that consulted it, in
  // its constructor or in the call, would have it in view.
  RendererBlinkPlatformImpl platform(nullptr, nullptr);
  EXPECT_TRUE(platform.IsTransparencyAllowed());
}

TEST_F(RendererNodeTest, QuotaAndCorsSchemesFromThreadStart) {
  // 3 << 20 is 3 * 1048576 = 3145728.
  EXPECT_EQ(3 << 20, g_dom_storage_quota);
  EXPECT_TRUE(
      blink::WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("file"));
  EXPECT_TRUE(
      blink::WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("app"));
}

// Last: it runs Node's exit handlers, which happens once per process.
TEST_F(RendererNodeTest, ZZWillQuitRunsExitHandlersOnce) {
  // The handler appends to this file, so a second run would leave "ran;ran;" where overwriting
  // would hide it.
  const std::string marker = TempFolder() + "/exit.txt";
  const std::string page = WriteFile("exit.html",
                                     "<script>process.on('exit', function() {\n"
                                     "  require('fs').appendFileSync('" +
                                         marker +
                                         "', 'ran;');\n"
                                         "});</script>");
  Navigate(GURL("file://" + page));
  // The first call runs the handlers and says so; the second finds them already run and returns
  // false. The file is read after both, so its single "ran;" covers the second call too.
  EXPECT_TRUE(ShellRenderProcessObserver::RunNodeExitHandlers());
  EXPECT_FALSE(ShellRenderProcessObserver::RunNodeExitHandlers());
  std::string text;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(marker), &text));
  EXPECT_EQ("ran;", text);
}

}  // namespace
}  // namespace content
