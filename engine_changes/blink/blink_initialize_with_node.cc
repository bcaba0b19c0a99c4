// Copyright (c) The qv authors.

#include "engine_changes/blink/blink_initialize_with_node.h"

#include <stdlib.h>

#include "base/logging.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_local_frame.h"
#include "engine_changes/blink/node_context_bindings.h"
#include "engine_changes/blink/node_message_handler.h"
#include "engine_changes/blink/node_page_import.h"
#include "engine_changes/blink/stack_trace_formatter.h"
#include "engine_changes/node/isolate_callbacks.h"
#include "engine_changes/node/node_environment.h"

namespace blink {

const char kNodeContextSecurityToken[] = "qvNodeTk";
static_assert(sizeof(kNodeContextSecurityToken) == 9,
              "the token is 8 characters");

namespace {

const char kWindowBindingsName[] = "window_bindings.js";
const char kSnapshotFlag[] = "--qvsnapshot-path=";

// g_node_context: main thread only.
v8::Global<v8::Context>& NodeContextHandle() {
  static auto* context = new v8::Global<v8::Context>();
  return *context;
}

std::vector<std::string>& RecordedFlags() {
  static auto* flags = new std::vector<std::string>();
  return *flags;
}

void RecordV8Flags(const char* flags, size_t length) {
  RecordedFlags().emplace_back(flags, length);
}

// Pages are the contexts of frames; the Node context (which the engine
// answers for with the Node window's frame) and Node's vm contexts are not.
bool IsPageContext(v8::Local<v8::Context> context) {
  return !IsNodeContext(context) &&
         WebLocalFrame::frameForContext(context) != nullptr;
}

void ExitOnSetupFailure(const std::string& error) {
  LOG(ERROR) << "Node could not start in the renderer: " << error;
  exit(10);
}

}  // namespace

v8::Local<v8::Context> GetNodeContext(v8::Isolate* isolate) {
  return NodeContextHandle().Get(isolate);
}

bool IsNodeContext(v8::Local<v8::Context> context) {
  if (context.IsEmpty() || NodeContextHandle().IsEmpty())
    return false;
  return NodeContextHandle() == context;
}

const std::vector<std::string>& RecordedV8FlagsForTesting() {
  return RecordedFlags();
}

NodeInitializationHooks::NodeInitializationHooks(const NodeStartup& startup)
    : startup_(startup) {}

NodeInitializationHooks::~NodeInitializationHooks() = default;

void NodeInitializationHooks::DidCreateMainThreadIsolate(Platform* platform,
                                                         v8::Isolate* isolate) {
  if (!platform || !isolate || !platform->SupportsNode())
    return;
  // Node's calls need the isolate current from here on; it is never left.
  isolate->Enter();
  // Node's isolate-wide callbacks serve Node's contexts, the page engine's
  // serve pages (Node pages included).
  qv::RouteIsolateCallbacks(isolate, &IsPageContext, &ImportForNodePage);
  // The page engine's module loader asks Node for bare and node:
  // specifiers of Node pages.
  InstallNodeModuleLoader();
  argc_ = 1;
  argv_ = nullptr;
  platform->GetNodeArguments(&argc_, &argv_, &snapshot_path_);
  // The platform always gives at least "node"; without a vector Node would
  // have no arguments at all, which it cannot take.
  if (argc_ < 1 || !argv_ || !argv_[0]) {
    LOG(ERROR) << "The platform gave Node no arguments";
    argc_ = 0;
    return;
  }
  if (!snapshot_path_.empty()) {
    const std::string flag = kSnapshotFlag + snapshot_path_;
    (startup_.set_v8_flags ? startup_.set_v8_flags : RecordV8Flags)(
        flag.c_str(), flag.size());
  }
}

void NodeInitializationHooks::DidInitialize(Platform* platform,
                                            v8::Isolate* isolate) {
  if (!platform || !isolate || !platform->SupportsNode() || argc_ < 1)
    return;
  if (!startup_.create_window_bindings || !startup_.isolate_data) {
    LOG(ERROR) << "Node start-up is missing its window bindings or data";
    return;
  }
  v8::HandleScope handle_scope(isolate);
  v8::RegisterExtension(startup_.create_window_bindings());
  const char* names[] = {kWindowBindingsName};
  v8::ExtensionConfiguration extensions(1, names);
  v8::Local<v8::Context> context = v8::Context::New(isolate, &extensions);

  NodeContextHandle().Reset();
  if (context.IsEmpty()) {
    // No Node context, so no Node environment in this renderer.
    LOG(ERROR) << "V8 could not make the Node context";
    return;
  }
  NodeContextHandle().Reset(isolate, context);

  context->SetSecurityToken(
      v8::String::NewFromUtf8(isolate, kNodeContextSecurityToken,
                              v8::NewStringType::kInternalized)
          .ToLocalChecked());
  // The outermost entered context of the main thread for good.
  context->Enter();
  context->SetEmbedderData(
      0, v8::String::NewFromUtf8Literal(isolate, "node",
                                        v8::NewStringType::kInternalized));

  std::string error;
  if (node::InitializeContext(context).IsNothing()) {
    error = "node::InitializeContext failed";
  } else {
    std::vector<std::string> args;
    for (int i = 0; i < argc_; ++i)
      args.push_back(argv_[i] ? argv_[i] : "");
    if (node::SetupContext(startup_.isolate_data(), context, args, &error)) {
      InstallNodeMessageHook();
      InstallNodeContextBindings();
      InstallStackTraceFormatter(isolate);
      return;
    }
  }
  (startup_.setup_failed ? startup_.setup_failed : ExitOnSetupFailure)(error);
}

void BlinkInitializeWithNode(Platform* platform,
                             NodeInitializationHooks* hooks) {
  SetInitializationHooks(hooks);
  initialize(platform);
  SetInitializationHooks(nullptr);
}

}  // namespace blink
