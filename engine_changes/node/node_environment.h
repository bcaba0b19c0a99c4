// Copyright (c) The qv authors.
// The renderer's Node environment: the process-wide environment the message
// pump serves, its creation on an existing V8 context, and the tick step.
//
// Node 18 is used as a prebuilt library, so what used to be changes inside
// Node is done here with its public embedding calls:
// - the "embedded" environment is CreateEnvironment() on the caller's
//   context plus the bootstrap script of GetNodeBootstrapScript(), which
//   defines the read-only process.__quorvel and the io.js-era globals;
// - the linked bindings "id_weak_map" and "v8_util" are added to every
//   embedded environment and reached through the process.binding() shim;
// - Node's own V8 message listener is left out by the caller's isolate
//   settings (clear MESSAGE_LISTENER_WITH_ERROR_LEVEL before
//   SetIsolateUpForNode); LoadEnvironment has no flag for it any more;
// - MakeCallback needs no change: Node 18 drains the tick queue and the
//   microtasks whenever the outermost callback scope closes.

#ifndef ENGINE_CHANGES_NODE_NODE_ENVIRONMENT_H_
#define ENGINE_CHANGES_NODE_NODE_ENVIRONMENT_H_

#include <string>
#include <vector>

#include "node.h"
#include "v8.h"

namespace node {

// The renderer's environment; null until SetupContext() succeeds. Main
// thread only.
extern Environment* g_env;

// Creates an embedded environment on |context| (which must have been made
// by node::NewContext or passed through node::InitializeContext), links the
// two native modules and runs the bootstrap. Sets g_env and remembers
// |context| for CallTickCallback(). Returns null and leaves g_env alone when
// creation or the bootstrap fails; the error text goes to |error|. A renderer
// treats that as fatal (it used to exit with code 10).
Environment* SetupContext(IsolateData* isolate_data,
                          v8::Local<v8::Context> context,
                          const std::vector<std::string>& args,
                          std::string* error);

// Emits the exit event on g_env, frees it (which runs the at-exit hooks) and
// sets g_env to null. Nothing in the renderer calls it; tests do.
void Shutdown();

// The tick step the pump runs after a pass that did work: runs the queued
// process.nextTick callbacks and the microtasks. Returns |value|.
//
// Node 18 has no public tick call. An empty node::CallbackScope does the
// same when it closes (it runs the microtasks when no tick is queued, else
// the tick callback, which runs both). The scope aborts unless the
// environment's own context is current, so the environment's context is
// entered here first; this makes the step safe while a page context is
// current. An exception thrown by a tick callback is reported to
// process.on('uncaughtException') by the scope, as any callback's is.
v8::Local<v8::Value> CallTickCallback(Environment* env,
                                      v8::Local<v8::Value> value);

// The context of g_env (empty when none). Main thread only.
v8::Local<v8::Context> GetEnvironmentContext(v8::Isolate* isolate);

}  // namespace node

#endif  // ENGINE_CHANGES_NODE_NODE_ENVIRONMENT_H_
