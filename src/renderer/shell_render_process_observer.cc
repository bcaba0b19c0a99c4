// Copyright (c) The qv authors.

#include "src/renderer/shell_render_process_observer.h"

#include "content/public/renderer/render_thread.h"
#include "engine_changes/node/node_environment.h"
#include "node.h"
#include "src/api/bindings/dispatcher_bindings.h"
#include "v8.h"

namespace content {

namespace {
bool g_exit_handlers_ran = false;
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

void ShellRenderProcessObserver::OnRenderProcessShutdown() {
  RunNodeExitHandlers();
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
