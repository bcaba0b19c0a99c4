// Copyright (c) The qv authors.
// A renderer in one test process, as a renderer runs: Node's per-process
// part, the client's thread start (which starts the page engine with Node),
// then real render views that navigate to documents. qv.pak holds the
// renderer's script extensions, read from the source tree.

#ifndef TESTS_UNIT_QV_RENDERER_RENDERER_TEST_HARNESS_H_
#define TESTS_UNIT_QV_RENDERER_RENDERER_TEST_HARNESS_H_

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_security_policy.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/render_frame.h"
#include "content/renderer/render_view_impl.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/content/renderer_blink_platform_impl.h"
#include "engine_changes/node/node_environment.h"
#include "gtest/gtest.h"
#include "src/qv_resources.h"
#include "src/renderer/renderer_node_process.h"
#include "src/renderer/shell_content_renderer_client.h"
#include "src/renderer/shell_render_process_observer.h"
#include "src/shell_content_browser_client.h"
#include "ui/base/resource/data_pack.h"
#include "ui/base/resource/resource_bundle.h"
#include "url/gurl.h"
#include "url/url_util.h"
#include "v8.h"

namespace content {
namespace testing_support {

inline std::string TempFolder() {
  static std::string* folder = [] {
    char pattern[] = "/tmp/qv-renderer-test-XXXXXX";
    return new std::string(mkdtemp(pattern));
  }();
  return *folder;
}

inline std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = TempFolder() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

class RendererNodeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (client_)
      return;
    // Document loads answer from tasks of the main thread's loop.
    static base::MessageLoop* loop = new base::MessageLoop();
    (void)loop;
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
    ASSERT_TRUE(
        qv::RendererNodeProcess::Initialize(1, argv, std::string(), &error))
        << error;

    InitResources();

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

  // A qv.pak with the window bindings' script, as the renderer maps it.
  static void InitResources() {
    if (ui::ResourceBundle::HasSharedInstance())
      return;
    static std::string* window_bindings = new std::string();
    ASSERT_TRUE(base::ReadFileToString(
        base::FilePath(__FILE__).DirName().Append(
            "../../../src/api/bindings/window_bindings.js"),
        window_bindings));
    std::map<uint16_t, base::StringPiece> resources = {
        {IDR_QV_WINDOW_BINDINGS_JS, *window_bindings}};
    const base::FilePath pak(TempFolder() + "/qv.pak");
    ASSERT_TRUE(ui::DataPack::WritePack(pak, resources, ui::DataPack::BINARY));
    ui::ResourceBundle::InitSharedInstanceWithPakPath(pak);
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
    WaitForLoad(view);
    return view;
  }

  // Runs the loop until |view|'s main frame has loaded (at most 5 s).
  static void WaitForLoad(RenderViewImpl* view) {
    for (int i = 0; i < 5000; ++i) {
      base::RunLoop().RunUntilIdle();
      blink::WebLocalFrame* frame =
          view->GetMainRenderFrame() ? view->GetMainRenderFrame()->GetWebFrame()
                                     : nullptr;
      if (!frame || !frame->isLoading())
        return;
      usleep(1000);
    }
    ADD_FAILURE() << "the page did not load";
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
    WaitForLoad(view_);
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

  static inline ShellContentRendererClient* client_ = nullptr;
  static inline v8::Isolate* isolate_ = nullptr;
  static inline int views_made_ = 0;
  static inline RenderViewImpl* home_view_ = nullptr;
  RenderViewImpl* view_ = nullptr;
};

}  // namespace testing_support
}  // namespace content

#endif  // TESTS_UNIT_QV_RENDERER_RENDERER_TEST_HARNESS_H_
