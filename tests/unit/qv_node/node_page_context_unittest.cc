// Copyright (c) The qv authors.

#include <stdlib.h>

#include <string>

#include "engine_changes/node/isolate_callbacks.h"
#include "engine_changes/node/node_page_context.h"
#include "tests/unit/qv_node/node_test_harness.h"

namespace qv {
namespace {

using testing_support::NodeEnvironmentTest;

// The page of the running test (main thread only).
v8::Global<v8::Context>* g_page = nullptr;
// A global because V8's reject callback is a plain function with no user data. It carries over
// between tests, so reset it before counting.
int g_page_rejections = 0;

// Passed to RouteIsolateCallbacks as a plain function, hence the lookup through g_page. It answers
// false when no test page exists; otherwise the comparison is by identity of the context.
bool IsTestPage(v8::Local<v8::Context> context) {
  return g_page && !g_page->IsEmpty() && *g_page == context;
}

void CountPageRejection(v8::PromiseRejectMessage message) {
  // V8 reports other events here too, such as a handler added after the rejection. Counting this
  // one alone makes one unhandled promise add exactly one.
  if (message.GetEvent() == v8::kPromiseRejectWithNoHandler)
    ++g_page_rejections;
}

// Adds a second context, the page, to Node's isolate. It starts out unmarked, so a test that needs
// the link to env_ calls Mark() first.
class NodePageContextTest : public NodeEnvironmentTest {
 protected:
  void SetUp() override {
    NodeEnvironmentTest::SetUp();
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> page = v8::Context::New(isolate_);
    page_.Reset(isolate_, page);
    g_page = &page_;
    // The page sees Node's process object, as a Node page does.
    v8::Local<v8::Context> node_context = context_.Get(isolate_);
    v8::Local<v8::Value> process =
        node_context->Global()
            ->Get(node_context,
                  v8::String::NewFromUtf8Literal(isolate_, "process"))
            .ToLocalChecked();
    page->Global()
        ->Set(page, v8::String::NewFromUtf8Literal(isolate_, "process"),
              process)
        .Check();
  }

  void TearDown() override {
    // The isolate outlives the test and can still hold IsTestPage as its router, so the pointer is
    // cleared before the handle is released and Node shuts down.
    g_page = nullptr;
    page_.Reset();
    NodeEnvironmentTest::TearDown();
  }

  // Like the harness's Eval, but with the page as the current context. Only run-time exceptions
  // give "throws"; a syntax error aborts the process in ToLocalChecked().
  std::string EvalInPage(const char* source) {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> page = page_.Get(isolate_);
    v8::Context::Scope scope(page);
    v8::TryCatch catcher(isolate_);
    v8::Local<v8::Value> result;
    if (!v8::Script::Compile(
             page, v8::String::NewFromUtf8(isolate_, source).ToLocalChecked())
             .ToLocalChecked()
             ->Run(page)
             .ToLocal(&result)) {
      return "throws";
    }
    v8::String::Utf8Value text(isolate_, result);
    return *text ? *text : "?";
  }

  // Passes the environment's own context along with env_, since marking is refused for any other.
  bool Mark() {
    v8::HandleScope handle_scope(isolate_);
    return node::MarkPageContextForNode(page_.Get(isolate_),
                                        context_.Get(isolate_), env_);
  }

  node::Environment* EnvironmentOfPage() {
    v8::HandleScope handle_scope(isolate_);
    return node::GetCurrentEnvironment(page_.Get(isolate_));
  }

  v8::Global<v8::Context> page_;
};

TEST_F(NodePageContextTest, MarkedPagesReachNodesEnvironment) {
  EXPECT_EQ(nullptr, EnvironmentOfPage());
  ASSERT_TRUE(Mark());
  EXPECT_EQ(env_, EnvironmentOfPage());
  // process.env's interceptors find the environment through the page.
  setenv("QV_PAGE_PROBE", "probe", 1);
  EXPECT_EQ("probe", EvalInPage("process.env.QV_PAGE_PROBE"));
  // Key listing, reading, writing, the "in" test and delete reach process.env through separate
  // interceptors, so each needs its own expression here.
  EXPECT_EQ("true", EvalInPage("Object.keys(process.env).includes("
                               "'QV_PAGE_PROBE')"));
  EXPECT_EQ("page", EvalInPage("process.env.QV_PAGE_PROBE = 'page';"
                               "process.env.QV_PAGE_PROBE"));
  // This also takes the variable out of the real process environment again, so later tests do not
  // see it.
  EXPECT_EQ("false", EvalInPage("delete process.env.QV_PAGE_PROBE;"
                                "'QV_PAGE_PROBE' in process.env"));

  v8::HandleScope handle_scope(isolate_);
  node::UnmarkPageContext(page_.Get(isolate_));
  EXPECT_EQ(nullptr, EnvironmentOfPage());
  // Unmarking twice, or a page never marked, is harmless.
  node::UnmarkPageContext(page_.Get(isolate_));
  node::UnmarkPageContext(v8::Context::New(isolate_));
}

TEST_F(NodePageContextTest, MarkingNeedsTheEnvironmentsOwnContext) {
  v8::HandleScope handle_scope(isolate_);
  // A valid context that env_ does not belong to. The refusal must also leave the page unmarked,
  // which the last check confirms.
  v8::Local<v8::Context> stranger = v8::Context::New(isolate_);
  EXPECT_FALSE(
      node::MarkPageContextForNode(page_.Get(isolate_), stranger, env_));
  EXPECT_EQ(nullptr, EnvironmentOfPage());
}

TEST_F(NodePageContextTest, RejectionsAreRoutedByTheirPromisesContext) {
  ASSERT_TRUE(Mark());
  // With routing on, the callback set next is recorded beside Node's and does not replace it; the
  // checks on recorded show both.
  RouteIsolateCallbacks(isolate_, &IsTestPage, nullptr);
  // Set from this executable: the page engine's.
  isolate_->SetPromiseRejectCallback(&CountPageRejection);
  RecordedIsolateCallbacks recorded = GetRecordedIsolateCallbacks(isolate_);
  EXPECT_TRUE(recorded.routed);
  EXPECT_EQ(&CountPageRejection, recorded.page_reject);
  // Node's own, set from libnode by SetIsolateUpForNode and its bootstrap.
  EXPECT_NE(nullptr, recorded.node_reject);
  EXPECT_NE(&CountPageRejection, recorded.node_reject);
  EXPECT_NE(nullptr, recorded.node_import);

  g_page_rejections = 0;
  // V8 calls the reject callback as soon as the promise is rejected, so the count can be checked
  // without Pump(). The trailing 1 keeps the promise from being the snippet's result.
  EvalInPage("Promise.reject(new Error('page')); 1");
  EXPECT_EQ(1, g_page_rejections);
  // Node's context keeps Node's tracker.
  EXPECT_EQ("1", Eval("process.on('unhandledRejection', () => {});"
                      "Promise.reject(new Error('node')); 1"));
  // Node handles its unhandled rejections while processing ticks. The listener above keeps this
  // one from being raised as an uncaught exception, and the count staying at 1 shows that the
  // page's callback was not called for it.
  Pump();
  EXPECT_EQ(1, g_page_rejections);
}

}  // namespace
}  // namespace qv
