// Copyright (c) The qv authors.

#include "src/renderer/shell_render_process_observer.h"

#include "base/logging.h"
#include "blink/public/web/web_cache.h"
#include "content/public/renderer/render_thread.h"
#include "engine_changes/node/node_environment.h"
#include "ipc/ipc_message_macros.h"
#include "node.h"
#include "src/api/bindings/dispatcher_bindings.h"
#include "src/common/qv_messages.h"
#include "src/renderer/v8_helpers.h"
#include "v8.h"

namespace content {

namespace {

using qv::V8String;

bool g_exit_handlers_ran = false;

// process._qv_app.emit(event, ...) in the Node context; dropped while no
// page of this process has made the App object.
void EmitOnApp(const char* event, const std::string* argument) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!isolate || !node::g_env)
    return;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = node::GetEnvironmentContext(isolate);
  if (context.IsEmpty())
    return;
  v8::Context::Scope context_scope(context);
  v8::TryCatch catcher(isolate);
  catcher.SetVerbose(true);
  v8::Local<v8::Value> process;
  v8::Local<v8::Value> app;
  if (!context->Global()
           ->Get(context, V8String(isolate, "process"))
           .ToLocal(&process) ||
      !process->IsObject() ||
      !process.As<v8::Object>()
           ->Get(context, V8String(isolate, "_qv_app"))
           .ToLocal(&app) ||
      !app->IsObject()) {
    VLOG(1) << "No App object in this renderer; \"" << event << "\" dropped";
    return;
  }
  v8::Local<v8::Value> argv[2] = {V8String(isolate, event)};
  int argc = 1;
  if (argument)
    argv[argc++] = V8String(isolate, *argument);
  node::MakeCallback(isolate, app.As<v8::Object>(), "emit", argc, argv, {0, 0});
}

}  // namespace

ShellRenderProcessObserver::ShellRenderProcessObserver() {
  if (RenderThread* thread = RenderThread::Get())
    thread->AddObserver(this);
}

ShellRenderProcessObserver::~ShellRenderProcessObserver() {
  if (RenderThread* thread = RenderThread::Get())
    thread->RemoveObserver(this);
}

void ShellRenderProcessObserver::WebKitInitialized() {
  webkit_initialized_ = true;
  if (RenderThread* thread = RenderThread::Get())
    thread->RegisterExtension(new qvapi::DispatcherBindings());
}

bool ShellRenderProcessObserver::OnControlMessageReceived(
    const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ShellRenderProcessObserver, message)
  IPC_MESSAGE_HANDLER(QvMsg_Open, OnOpen)
  IPC_MESSAGE_HANDLER(QvMsg_Reopen, OnReopen)
  IPC_MESSAGE_HANDLER(QvMsg_ClearCache, OnClearCache)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ShellRenderProcessObserver::OnRenderProcessShutdown() {
  RunNodeExitHandlers();
}

void ShellRenderProcessObserver::OnOpen(const std::string& text) {
  EmitOnApp("open", &text);
}

void ShellRenderProcessObserver::OnReopen() {
  EmitOnApp("reopen", nullptr);
}

void ShellRenderProcessObserver::OnClearCache() {
  if (webkit_initialized_)
    blink::WebCache::clear();
  else
    VLOG(1) << "Cache clearing before the page engine is up: nothing to do";
}

// static
bool ShellRenderProcessObserver::RunNodeExitHandlers() {
  // A second will-quit (or a later process.exit) must not run the
  // handlers again; Node's own exit path checks process._exiting, which
  // EmitProcessExit sets.
  if (g_exit_handlers_ran || !node::g_env)
    return false;
  g_exit_handlers_ran = true;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = node::GetEnvironmentContext(isolate);
  if (context.IsEmpty())
    return false;
  // Node aborts unless its own context is current.
  v8::Context::Scope context_scope(context);
  node::EmitProcessExit(node::g_env);
  node::RunAtExit(node::g_env);
  return true;
}

}  // namespace content
