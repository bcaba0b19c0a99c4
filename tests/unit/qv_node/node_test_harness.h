// Copyright (c) The qv authors.
// One Node 18 isolate on libuv's default loop for the whole test binary,
// and a fixture that gives each test its own context and environment.

#ifndef TESTS_UNIT_QV_NODE_NODE_TEST_HARNESS_H_
#define TESTS_UNIT_QV_NODE_NODE_TEST_HARNESS_H_

#include <uv.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_changes/node/node_environment.h"
#include "gtest/gtest.h"
#include "node.h"
#include "v8.h"

namespace qv {
namespace testing_support {

class NodeProcess {
 public:
  // Initialises Node and V8 (with --expose-gc) on first use.
  static NodeProcess* Get() {
    static NodeProcess* process = new NodeProcess();
    return process;
  }

  v8::Isolate* isolate() const { return isolate_; }
  node::IsolateData* isolate_data() const { return isolate_data_; }
  node::MultiIsolatePlatform* platform() const { return platform_.get(); }

 private:
  NodeProcess() {
    const char kFlags[] = "--expose-gc";
    v8::V8::SetFlagsFromString(kFlags, sizeof(kFlags) - 1);
    std::unique_ptr<node::InitializationResult> result =
        node::InitializeOncePerProcess(
            {"qv_node_unittests"},
            {node::ProcessInitializationFlags::kNoInitializeV8,
             node::ProcessInitializationFlags::kNoInitializeNodeV8Platform,
             node::ProcessInitializationFlags::kNoStdioInitialization,
             node::ProcessInitializationFlags::kDisableNodeOptionsEnv});
    EXPECT_EQ(0, result->exit_code());
    platform_ = node::MultiIsolatePlatform::Create(2);
    v8::V8::InitializePlatform(platform_.get());
    v8::V8::Initialize();
    allocator_ = node::ArrayBufferAllocator::Create();
    isolate_ = node::NewIsolate(allocator_, uv_default_loop(), platform_.get());
    locker_ = std::make_unique<v8::Locker>(isolate_);
    isolate_->Enter();
    isolate_data_ = node::CreateIsolateData(isolate_, uv_default_loop(),
                                            platform_.get(), allocator_.get());
  }

  std::unique_ptr<node::MultiIsolatePlatform> platform_;
  std::shared_ptr<node::ArrayBufferAllocator> allocator_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<v8::Locker> locker_;
  node::IsolateData* isolate_data_ = nullptr;
};

// A fresh Node context per test; with_bootstrap() false gives a stock
// environment (no bootstrap, no linked modules) for comparison.
class NodeEnvironmentTest : public ::testing::Test {
 protected:
  virtual bool with_bootstrap() const { return true; }
  virtual std::vector<std::string> args() const { return {"node"}; }

  void SetUp() override {
    NodeProcess* process = NodeProcess::Get();
    isolate_ = process->isolate();
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = node::NewContext(isolate_);
    ASSERT_FALSE(context.IsEmpty());
    context_.Reset(isolate_, context);
    if (with_bootstrap()) {
      std::string error;
      env_ =
          node::SetupContext(process->isolate_data(), context, args(), &error);
      ASSERT_TRUE(env_) << error;
      ASSERT_EQ(env_, node::g_env);
    } else {
      v8::Context::Scope context_scope(context);
      env_ = node::CreateEnvironment(
          process->isolate_data(), context, {"node"}, {},
          static_cast<node::EnvironmentFlags::Flags>(
              node::EnvironmentFlags::kDefaultFlags |
              node::EnvironmentFlags::kNoCreateInspector));
      ASSERT_TRUE(env_);
      ASSERT_FALSE(node::LoadEnvironment(env_, "").IsEmpty());
    }
  }

  void TearDown() override {
    if (env_ && env_ == node::g_env) {
      node::Shutdown();
    } else if (env_) {
      {
        v8::HandleScope handle_scope(isolate_);
        v8::Context::Scope context_scope(context_.Get(isolate_));
        node::EmitProcessExit(env_);
      }
      node::FreeEnvironment(env_);
    }
    env_ = nullptr;
    context_.Reset();
    uv_run(uv_default_loop(), UV_RUN_NOWAIT);
  }

  // Runs |source| in the test's context. Returns the result converted to a
  // string, or "throws " and the exception converted to one.
  std::string Eval(const std::string& source) {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = context_.Get(isolate_);
    v8::Context::Scope context_scope(context);
    v8::TryCatch catcher(isolate_);
    v8::Local<v8::String> text =
        v8::String::NewFromUtf8(isolate_, source.c_str()).ToLocalChecked();
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> result;
    if (!v8::Script::Compile(context, text).ToLocal(&script) ||
        !script->Run(context).ToLocal(&result)) {
      v8::String::Utf8Value message(isolate_, catcher.Exception());
      return std::string("throws ") + (*message ? *message : "?");
    }
    v8::String::Utf8Value value(isolate_, result);
    return *value ? *value : "?";
  }

  // What the message pump does after a pass with work, plus the platform's
  // queued tasks (second-pass weak callbacks may be posted there).
  void Pump() {
    NodeProcess::Get()->platform()->DrainTasks(isolate_);
    v8::HandleScope handle_scope(isolate_);
    uv_run(uv_default_loop(), UV_RUN_NOWAIT);
    node::CallTickCallback(env_, v8::Undefined(isolate_));
  }

  v8::Isolate* isolate_ = nullptr;
  v8::Global<v8::Context> context_;
  node::Environment* env_ = nullptr;
};

}  // namespace testing_support
}  // namespace qv

#endif  // TESTS_UNIT_QV_NODE_NODE_TEST_HARNESS_H_
