// Copyright (c) The qv authors.
// Shared set-up of the engine's tests: Node and V8 are started once per
// test binary (as a renderer's main does), the main-thread isolate comes
// from Node, and a fake platform serves timers from a base::MessageLoop and
// loads from an in-memory table of URLs.

#ifndef TESTS_UNIT_BLINK_BLINK_TEST_SUPPORT_H_
#define TESTS_UNIT_BLINK_BLINK_TEST_SUPPORT_H_

#include <uv.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "blink/public/platform/platform.h"
#include "blink/public/platform/web_url_loader.h"
#include "blink/public/web/web_cookie_jar.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_settings.h"
#include "blink/public/web/web_view.h"
#include "blink/public/web/web_view_client.h"
#include "gtest/gtest.h"
#include "node.h"
#include "v8.h"

namespace blink {
namespace test {

// Node's process and V8 set-up, done once and kept for the binary's life.
struct NodeProcess {
  // The isolate is registered with this platform and V8 runs on it, so it has to outlive both.
  std::unique_ptr<node::MultiIsolatePlatform> platform;
  std::unique_ptr<node::ArrayBufferAllocator> allocator;

  // The object is created on first use and never deleted, so the platform and the allocator stay
  // valid for the isolate even while static objects are being destroyed at exit.
  static NodeProcess& Get() {
    static NodeProcess* process = new NodeProcess();
    return *process;
  }

  // The steps have a fixed order: the isolate is allocated, then registered with the platform, and
  // only then initialized, because V8 may ask the platform for this isolate's task runner during
  // initialization. That is why the one-step Isolate::New does not fit here.
  v8::Isolate* NewIsolate() {
    v8::Isolate* isolate = v8::Isolate::Allocate();
    platform->RegisterIsolate(isolate, uv_default_loop());
    v8::Isolate::CreateParams params;
    // The isolate gets a bare pointer; NodeProcess keeps the ownership.
    params.array_buffer_allocator = allocator.get();
    v8::Isolate::Initialize(isolate, params);
    // Without Node's own message listener, as a renderer runs it.
    node::IsolateSettings settings;
    // Clears this one bit and leaves Node's other default settings as they are.
    settings.flags &= ~node::MESSAGE_LISTENER_WITH_ERROR_LEVEL;
    node::SetIsolateUpForNode(isolate, settings);
    return isolate;
  }

 private:
  NodeProcess() {
    std::vector<std::string> args = {"blink_unittests"};
    // The flags keep Node from starting V8 and its platform, from touching standard streams and
    // from installing signal handlers. The first two make the steps below this constructor's job.
    auto result = node::InitializeOncePerProcess(
        args, {node::ProcessInitializationFlags::kNoInitializeV8,
               node::ProcessInitializationFlags::kNoInitializeNodeV8Platform,
               node::ProcessInitializationFlags::kNoStdioInitialization,
               node::ProcessInitializationFlags::kNoDefaultSignalHandling});
    // Makes a platform with two worker threads. V8 must be given its platform before
    // V8::Initialize runs.
    platform = node::MultiIsolatePlatform::Create(2);
    v8::V8::InitializePlatform(platform.get());
    v8::V8::Initialize();
    allocator = node::ArrayBufferAllocator::Create();
  }
};

// Serves URLs from a table; anything else fails like a network error.
class TableLoader : public WebURLLoader {
 public:
  // The table is borrowed and read at load time, so it must outlive the loader, and URLs added
  // after the loader was made are still found.
  explicit TableLoader(std::map<std::string, std::string>* table)
      : table_(table) {}
  void loadSynchronously(const WebURLRequest& request,
                         WebURLResponse& response,
                         WebURLError& error,
                         std::string& data) override {
    auto it = table_->find(request.url().spec());
    if (it == table_->end()) {
      // Callers see this number and the text below unchanged: the load test in
      // bootstrap_unittest.cc expects "done:-6:not found: " and the URL.
      error.reason = -6;
      error.localizedDescription = "not found: " + request.url().spec();
      return;
    }
    response.setURL(request.url());
    response.setHTTPStatusCode(200);
    response.setMIMEType("text/html");
    // Only this host allows other origins, which lets a test compare a cross-origin load that
    // passes the check with one that does not.
    if (request.url().host() == "cors.test")
      response.addHTTPHeaderField("Access-Control-Allow-Origin", "*");
    data = it->second;
  }

 private:
  std::map<std::string, std::string>* table_;
};

class FakePlatform : public Platform {
 public:
  // One isolate per process, as in a renderer; a restarted engine gets the
  // same one back.
  v8::Isolate* CreateMainThreadIsolate() override {
    // Counts every request, including those answered with the existing isolate, so a test can tell
    // how often the engine asked.
    ++isolate_requests;
    if (!isolate) {
      isolate = NodeProcess::Get().NewIsolate();
      // There is no matching Exit, so the isolate stays the thread's current one between tests.
      isolate->Enter();  // For good, as the renderer does.
    }
    return isolate;
  }
  WebURLLoader* createURLLoader() override { return new TableLoader(&urls); }
  uint32_t domStorageQuota() override { return quota; }

  std::map<std::string, std::string> urls;
  // 10 MiB, or 10485760 bytes. Tests can change it, and a changed value stays for the tests that
  // follow in the same process.
  uint32_t quota = 10 * 1024 * 1024;
  v8::Isolate* isolate = nullptr;
  int isolate_requests = 0;
};

// The static's initializer runs once, so the engine is initialized a single time, on the first
// call. All tests share the object: URLs that one test adds are still in the table for the next.
inline FakePlatform* TestPlatform() {
  static FakePlatform* platform = [] {
    auto* p = new FakePlatform();
    initialize(p);
    return p;
  }();
  return platform;
}

class CookieJar : public WebCookieJar {
 public:
  // Keeps only the name and value: "a=1; path=/" is cut at the semicolon to "a=1" and stored under
  // "a". Attributes are dropped, and a second cookie of the same name replaces the first. Without
  // a semicolon the whole text is kept, since substr accepts npos as a length.
  void setCookie(const WebURL& url,
                 const WebURL& first_party,
                 const WebString& cookie) override {
    std::string text = cookie.utf8();
    std::string pair = text.substr(0, text.find(';'));
    std::string name = pair.substr(0, pair.find('='));
    jar[name] = pair;
  }
  // Joins the pairs in name order, because the map is sorted. Neither URL is looked at, so all
  // pages of one client share one set of cookies.
  WebString cookies(const WebURL& url, const WebURL& first_party) override {
    std::string all;
    for (const auto& cookie : jar)
      all += (all.empty() ? "" : "; ") + cookie.second;
    return all;
  }
  std::map<std::string, std::string> jar;
};

// Records what the engine tells it, in order, as short strings.
class RecordingClient : public WebFrameClient, public WebViewClient {
 public:
  // The views are closed in the destructor's body, while the log and the other members still
  // exist, so callbacks made during close() can still record.
  ~RecordingClient() override {
    for (WebView* view : views_)
      view->close();
  }

  // A view whose main frame has this client.
  WebLocalFrame* NewMainFrame() {
    // One object serves as client of both the view and its frame, so the events of both end up in
    // a single ordered log.
    WebView* view = WebView::create(this);
    // Remembered for the destructor, which closes each view; a test must not close one itself.
    views_.push_back(view);
    WebLocalFrame* frame = WebLocalFrame::create(this);
    view->setMainFrame(frame);
    return frame;
  }

  // Distinguishes only frames with and without a parent; a frame nested deeper is also called
  // "child".
  std::string Name(WebLocalFrame* frame) {
    return frame->parent() ? "child" : "main";
  }

  WebFrame* createChildFrame(WebLocalFrame* parent,
                             const WebString& name) override {
    log.push_back("createChildFrame:" + name.utf8());
    // The child reports to the same client as its parent and is attached before the engine gets it
    // back.
    WebLocalFrame* child = WebLocalFrame::create(this);
    parent->appendChild(child);
    return child;
  }
  void frameDetached(WebFrame* frame) override {
    log.push_back("frameDetached");
  }
  WebNavigationPolicy decidePolicyForNavigation(WebLocalFrame* frame,
                                                const WebURLRequest& request,
                                                WebNavigationType type,
                                                WebNavigationPolicy policy,
                                                bool is_redirect) override {
    // The policy the engine proposes is ignored; the test's navigation_policy decides each time.
    log.push_back("navigate:" + request.url().spec());
    return navigation_policy;
  }
  void willOpenWindow(WebLocalFrame* frame,
                      const WebURLRequest& request,
                      WebNavigationPolicy* policy,
                      WebString* manifest) override {
    // Logged before the override below, so the entry shows the policy the engine proposed, not the
    // one the test answers with. The manifest is then overwritten in either case, with an empty
    // string by default.
    log.push_back("willOpenWindow:" + request.url().spec() +
                  " policy=" + std::to_string(*policy));
    if (open_policy >= 0)
      *policy = static_cast<WebNavigationPolicy>(open_policy);
    *manifest = open_manifest;
  }
  void didStartLoading(bool) override { log.push_back("startLoading"); }
  void didFocus() override { log.push_back("focus"); }
  void printPage(WebLocalFrame* frame) override { log.push_back("print"); }
  void didBlur() override { log.push_back("blur"); }
  void didStopLoading() override { log.push_back("stopLoading"); }
  void didChangeLoadProgress(double progress) override {
    // Off by default, so tests that compare the whole log need not list progress steps. A progress
    // of 0.5 is logged as "progress:0.50".
    if (log_progress) {
      char text[16];
      snprintf(text, sizeof(text), "%.2f", progress);
      log.push_back(std::string("progress:") + text);
    }
  }
  void didFailLoad(WebLocalFrame* frame, const WebURLError& error) override {
    log.push_back("failLoad:" + error.localizedDescription.utf8());
  }
  void willSetSecurityToken(WebLocalFrame* frame,
                            v8::Local<v8::Context> context) override {
    log.push_back("token:" + Name(frame));
    // Replaces the token after the callback is logged. The test owns the Global and has to keep it
    // alive as long as contexts may still be created.
    if (token_override)
      context->SetSecurityToken(token_override->Get(context->GetIsolate()));
  }
  void didCreateScriptContext(WebLocalFrame* frame,
                              v8::Local<v8::Context> context,
                              int extension_group,
                              int world_id) override {
    log.push_back("created:" + Name(frame));
    // A context must already lead back to its frame when this callback runs, and this is checked
    // for each context of each test.
    EXPECT_EQ(frame, WebLocalFrame::frameForContext(context));
  }
  void willReleaseScriptContext(WebLocalFrame* frame,
                                v8::Local<v8::Context> context,
                                int world_id) override {
    log.push_back("released:" + Name(frame));
  }
  void didCreateDocumentElement(WebLocalFrame* frame) override {
    log.push_back("documentElement:" + Name(frame));
  }
  void didReceiveTitle(WebLocalFrame* frame, const WebString& title) override {
    log.push_back("title:" + title.utf8());
  }
  void didFinishDocumentLoad(WebLocalFrame* frame) override {
    log.push_back("finishDocumentLoad:" + Name(frame));
  }
  void didFinishLoad(WebLocalFrame* frame) override {
    log.push_back("finishLoad:" + Name(frame));
  }
  void didAddMessageToConsole(const WebConsoleMessage& message,
                              const WebString& source,
                              unsigned line,
                              const WebString& stack) override {
    // The two vectors grow together, so console[i] and console_lines[i] describe the same message.
    console.push_back(message);
    console_lines.push_back(line);
    log.push_back("console:" + message.text.utf8());
  }
  void runModalAlertDialog(const WebString& message) override {
    log.push_back("alert:" + message.utf8());
  }
  bool runModalConfirmDialog(const WebString& message) override {
    log.push_back("confirm:" + message.utf8());
    return true;
  }
  bool runModalPromptDialog(const WebString& message,
                            const WebString& default_value,
                            WebString* actual) override {
    *actual = "answer to " + message.utf8();
    return true;
  }
  WebCookieJar* cookieJar(WebLocalFrame* frame) override { return &cookies; }

  WebView* createView(WebLocalFrame* creator,
                      const WebURLRequest& request,
                      const WebWindowFeatures& features,
                      const WebString& name,
                      WebNavigationPolicy policy,
                      bool suppress_opener,
                      const WebString& manifest) override {
    // Written before the decision, so a refused window shows up in the log too. The manifest part
    // appears only when there is one.
    log.push_back("createView:" + request.url().spec() +
                  " name=" + name.utf8() + " policy=" + std::to_string(policy) +
                  " width=" + std::to_string(features.width) +
                  (manifest.isEmpty() ? "" : " manifest=" + manifest.utf8()));
    // A null return refuses the new window.
    if (!allow_new_views)
      return nullptr;
    // The new window reports to this same client, so its events mix with those of its opener, and
    // its view is closed with the others. Tests reach its frame through opened.
    WebLocalFrame* frame = NewMainFrame();
    opened.push_back(frame);
    return frame->view();
  }

  // The log entries that start with |prefix|, prefix removed.
  std::vector<std::string> Entries(const std::string& prefix) const {
    // Entries("console:") turns "console:hi" into "hi". An entry shorter than the prefix never
    // matches, because compare works on what is there.
    std::vector<std::string> found;
    for (const auto& entry : log) {
      if (entry.compare(0, prefix.size(), prefix) == 0)
        found.push_back(entry.substr(prefix.size()));
    }
    return found;
  }

  std::vector<std::string> log;
  std::vector<WebConsoleMessage> console;
  std::vector<unsigned> console_lines;
  std::vector<WebLocalFrame*> opened;
  WebNavigationPolicy navigation_policy = WebNavigationPolicyCurrentTab;
  // What willOpenWindow answers: a policy (-1 keeps the engine's) and a
  // manifest.
  int open_policy = -1;
  std::string open_manifest;
  bool allow_new_views = true;
  // Null leaves the engine's own token in place.
  v8::Global<v8::Value>* token_override = nullptr;
  CookieJar cookies;
  bool log_progress = false;

 private:
  std::vector<WebView*> views_;
};

// Each test gets a message loop and handle scope; Node and the engine stay
// up across tests.
class BlinkTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, whatever this list says: the message loop comes first,
  // so it exists when the first test initializes the engine, and the handle scope comes last
  // because it needs the isolate. They go in reverse order.
  BlinkTest()
      : platform_(TestPlatform()),
        isolate_(mainThreadIsolate()),
        handles_(isolate_) {}
  void SetUp() override { ASSERT_TRUE(isolate_); }

  // Runs tasks (timers included) for |ms| of wall time.
  void RunFor(int ms) {
    // The quit task is posted with a delay, so the loop keeps serving other tasks and timers until
    // it comes due.
    base::RunLoop run_loop;
    base::MessageLoop::current()->task_runner()->PostDelayedTask(
        FROM_HERE, run_loop.QuitClosure(),
        base::TimeDelta::FromMilliseconds(ms));
    run_loop.Run();
  }
  void RunUntilIdle() { base::RunLoop().RunUntilIdle(); }
  // Runs tasks until |frame| has loaded (its frames load asynchronously).
  void WaitForLoad(WebLocalFrame* frame) {
    // Each round drains the loop once. The limit of 100 makes a load that never finishes fail the
    // check below rather than hang the binary.
    for (int i = 0; i < 100 && frame->isLoading(); ++i)
      RunUntilIdle();
    EXPECT_FALSE(frame->isLoading());
  }

  // Evaluates |code| in |frame| and gives String(result), or "<threw>".
  std::string Eval(WebFrame* frame, const std::string& code) {
    // Handles made here are freed on return, so many calls in one test do not pile up in the
    // fixture's scope. The result survives because it is copied into a std::string.
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Value> value =
        frame->executeScriptAndReturnValue(WebScriptSource(code));
    if (value.IsEmpty())
      return "<threw>";
    v8::String::Utf8Value text(isolate_, value);
    // The text is null when converting the value to a string throws, for example for a symbol; the
    // result is then empty, not "<threw>".
    return *text ? *text : "";
  }

  base::MessageLoop loop_;
  FakePlatform* platform_;
  v8::Isolate* isolate_;
  v8::HandleScope handles_;
};

}  // namespace test
}  // namespace blink

#endif  // TESTS_UNIT_BLINK_BLINK_TEST_SUPPORT_H_
