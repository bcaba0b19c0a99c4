// Copyright (c) The qv authors.

#include "blink/public/web/web_kit.h"

#include "base/logging.h"
#include "blink/bindings/internal_bootstrap.h"
#include "blink/bindings/v8_initializer.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/public/platform/platform.h"

namespace blink {

namespace {

// Holds the process-wide script state and brings it up in a fixed order: platform, isolate, hook,
// V8 set-up, second hook. Hooks must be set before initialize() to be called. A later call
// replaces the platform but keeps the isolate and runs no hooks.
v8::Isolate* g_isolate = nullptr;
InitializationHooks* g_hooks = nullptr;
bool g_initialized = false;

}  // namespace

void SetInitializationHooks(InitializationHooks* hooks) {
  g_hooks = hooks;
}

void initializeMainThreadIsolate(Platform* platform) {
  Platform::initialize(platform);
  if (g_isolate || !platform)
    return;
  g_isolate = platform->CreateMainThreadIsolate();
  if (!g_isolate)
    LOG(ERROR) << "The platform gave no main-thread isolate; pages run "
                  "without script.";
}

void initializeRest() {
  // Without an isolate g_initialized stays false, so a later call can still do the set-up.
  if (g_initialized || !g_isolate)
    return;
  g_initialized = true;
  V8Initializer::InitializeMainThread(g_isolate);
}

void initialize(Platform* platform) {
  bool first = !g_isolate;
  initializeMainThreadIsolate(platform);
  // Tested with the value taken before the isolate was made; afterwards g_isolate could not tell a
  // first call from a repeat.
  if (!first)
    return;
  if (g_hooks)
    g_hooks->DidCreateMainThreadIsolate(platform, g_isolate);
  initializeRest();
  if (g_hooks)
    g_hooks->DidInitialize(platform, g_isolate);
}

v8::Isolate* mainThreadIsolate() {
  return g_isolate;
}

void didBecomeIdle() {
  if (g_isolate)
    RemakeInternalScriptCodeCaches(g_isolate);
}

void resetForTesting() {
  if (g_isolate)
    V8PerIsolateData::Dispose(g_isolate);
  g_isolate = nullptr;
  g_initialized = false;
  Platform::initialize(nullptr);
}

}  // namespace blink
