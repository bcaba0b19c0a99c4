// Copyright (c) The qv authors.

#include "blink/bindings/rejected_promises.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_kit.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

// Reports promises that were rejected without a handler, and takes the report back if a handler
// arrives later. V8's reject message puts a Rejection on the pending list and schedules one
// main-thread task. That task offers each one still unhandled to the report hook, then writes a
// console error unless the hook handled it. Reported promises move to a second, weak list; a
// handler added later finds its promise there and posts a task for the revoke hook. The lists and
// flags are unlocked globals, so everything must stay on the main thread.
struct Rejection {
  v8::Global<v8::Promise> promise;
  v8::Global<v8::Value> reason;
  v8::Global<v8::Context> context;
};

// Reported promises stay known weakly, for "rejectionhandled".
struct Reported {
  v8::Global<v8::Promise> promise;
  v8::Global<v8::Context> context;
};

// Bounds the weak list between collections.
constexpr size_t kMaxReported = 1024;

RejectedPromises::ReportHook g_report_hook = nullptr;
RejectedPromises::RevokeHook g_revoke_hook = nullptr;
// True while a ProcessPending task is posted, so many rejections in one turn share one task.
bool g_scheduled = false;

// Main thread only.
std::vector<std::unique_ptr<Rejection>>& Pending() {
  // Allocated and not freed, so no V8 handles are destroyed during static destruction at exit.
  static auto* pending = new std::vector<std::unique_ptr<Rejection>>();
  return *pending;
}

std::vector<std::unique_ptr<Reported>>& ReportedList() {
  static auto* reported = new std::vector<std::unique_ptr<Reported>>();
  return *reported;
}

// "Uncaught (in promise) " and the reason's stack, or its text.
std::string ReasonText(v8::Local<v8::Context> context,
                       v8::Local<v8::Value> reason) {
  v8::Isolate* isolate = context->GetIsolate();
  // Reading "stack" or calling toString can run page code; whatever it throws is swallowed here,
  // and the next fallback is used.
  v8::TryCatch catcher(isolate);
  if (reason->IsNativeError()) {
    v8::Local<v8::Value> stack;
    if (reason.As<v8::Object>()
            ->Get(context, v8::String::NewFromUtf8Literal(isolate, "stack"))
            .ToLocal(&stack) &&
        stack->IsString()) {
      return ToStdString(isolate, stack);
    }
  }
  v8::Local<v8::String> text;
  if (reason->ToString(context).ToLocal(&text))
    return ToStdString(isolate, text);
  return "(unprintable reason)";
}

void Revoke(v8::Local<v8::Context> context, v8::Local<v8::Promise> promise) {
  if (!g_revoke_hook)
    return;
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(context->GetIsolate());
  g_revoke_hook(context, promise);
}

// Wraps the move-only entry so that it can be shared by a copyable callback.
struct RevokeTask {
  std::unique_ptr<Reported> reported;
};

void RunRevoke(std::shared_ptr<RevokeTask> task) {
  v8::Isolate* isolate = mainThreadIsolate();
  // The entry is still weak while the task waits, so the promise or its context may have been
  // collected by now.
  if (!isolate || task->reported->context.IsEmpty() ||
      task->reported->promise.IsEmpty()) {
    return;
  }
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = task->reported->context.Get(isolate);
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromContext(context);
  if (!frame || frame->detached())
    return;
  Revoke(context, task->reported->promise.Get(isolate));
}

void Report(const Rejection& rejection) {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = rejection.context.Get(isolate);
  v8::Local<v8::Promise> promise = rejection.promise.Get(isolate);
  v8::Local<v8::Value> reason = rejection.reason.Get(isolate);
  // A handler attached while an earlier rejection of this batch was being reported is not removed
  // by the reject handler, because the batch has already left the pending list. This check catches
  // it.
  if (promise->HasHandler())
    return;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromContext(context);
  if (!frame || frame->detached())
    return;
  v8::Context::Scope scope(context);
  bool handled = false;
  if (g_report_hook) {
    ScriptRecursionScope recursion(isolate);
    handled = g_report_hook(context, promise, reason);
  }
  auto reported = std::make_unique<Reported>();
  reported->promise.Reset(isolate, promise);
  // Weak handles without a callback simply become empty on collection, so the list keeps neither
  // the promise nor its document alive.
  reported->promise.SetWeak();
  reported->context.Reset(isolate, context);
  reported->context.SetWeak();
  auto& list = ReportedList();
  // Collected entries are cleared only when the list is full. If all 1024 are still live, the
  // oldest is dropped, leaving 1023 before the push; a handler added later to that dropped promise
  // causes no revoke.
  if (list.size() >= kMaxReported) {
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [](const auto& entry) { return entry->promise.IsEmpty(); }),
               list.end());
    if (list.size() >= kMaxReported)
      list.erase(list.begin());
  }
  list.push_back(std::move(reported));
  // Checked after the entry was listed, so a rejection the hook handled can still be revoked
  // later; only the console message is left out.
  if (handled)
    return;

  std::string source;
  int line = 0;
  v8::Local<v8::Message> message =
      v8::Exception::CreateMessage(isolate, reason);
  if (!message.IsEmpty()) {
    source = ToStdString(isolate, message->GetScriptResourceName());
    line = message->GetLineNumber(context).FromMaybe(0);
  }
  frame->AddConsoleMessage(
      WebConsoleMessage::LevelError,
      "Uncaught (in promise) " + ReasonText(context, reason), source,
      line > 0 ? static_cast<unsigned>(line) : 0);
}

void ProcessPending() {
  // The flag is cleared and the list swapped out before any hook runs. Rejections caused by the
  // hooks then go into a fresh list with a task of their own, and do not disturb this loop.
  g_scheduled = false;
  std::vector<std::unique_ptr<Rejection>> pending;
  pending.swap(Pending());
  for (const auto& rejection : pending)
    Report(*rejection);
}

void Schedule() {
  if (g_scheduled)
    return;
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  // Without a task runner the flag stays false, so the entries wait and the next rejection tries
  // again.
  if (!runner)
    return;
  g_scheduled = true;
  runner->PostTask(FROM_HERE, base::Bind(&ProcessPending));
}

}  // namespace

// static
void RejectedPromises::PromiseRejectHandlerInMainThread(
    v8::PromiseRejectMessage data) {
  v8::Local<v8::Promise> promise = data.GetPromise();
  v8::Isolate* isolate = promise->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context;
  if (!promise->GetCreationContext().ToLocal(&context))
    return;
  switch (data.GetEvent()) {
    case v8::kPromiseRejectWithNoHandler: {
      auto rejection = std::make_unique<Rejection>();
      rejection->promise.Reset(isolate, promise);
      rejection->reason.Reset(isolate, data.GetValue());
      rejection->context.Reset(isolate, context);
      Pending().push_back(std::move(rejection));
      Schedule();
      return;
    }
    case v8::kPromiseHandlerAddedAfterReject: {
      // Still pending means nothing was reported, so dropping the entry is enough and neither hook
      // runs.
      auto& pending = Pending();
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if ((*it)->promise == promise) {
          pending.erase(it);
          return;
        }
      }
      auto& reported = ReportedList();
      for (auto it = reported.begin(); it != reported.end(); ++it) {
        if ((*it)->promise == promise) {
          auto task = std::make_shared<RevokeTask>();
          // The entry leaves the list now, so one report is revoked at most once.
          task->reported = std::move(*it);
          reported.erase(it);
          Platform* platform = Platform::current();
          scoped_refptr<base::SingleThreadTaskRunner> runner =
              platform ? platform->mainThreadTaskRunner() : nullptr;
          if (runner)
            runner->PostTask(FROM_HERE, base::Bind(&RunRevoke, task));
          return;
        }
      }
      return;
    }
    // These concern a promise that was already settled, so its outcome does not change and there
    // is nothing to report.
    case v8::kPromiseRejectAfterResolved:
    case v8::kPromiseResolveAfterResolved:
      return;
  }
}

// static
void RejectedPromises::SetHooks(ReportHook report, RevokeHook revoke) {
  g_report_hook = report;
  g_revoke_hook = revoke;
}

// static
void RejectedPromises::ProcessPendingForTesting() {
  ProcessPending();
}

}  // namespace blink
