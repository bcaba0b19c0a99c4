// Copyright (c) The qv authors.
// Start-up of the engine. initialize() runs two steps:
//   1. initializeMainThreadIsolate(): installs the platform and takes the
//      main-thread isolate from Platform::CreateMainThreadIsolate();
//   2. initializeRest(): the bindings' per-isolate set-up (message handler,
//      failed-access handler).
// An embedder that must act between and after the steps (to start Node
// once the isolate exists, and to build its own context once the engine is
// ready) installs InitializationHooks, or calls the two steps itself.

#ifndef BLINK_PUBLIC_WEB_WEB_KIT_H_
#define BLINK_PUBLIC_WEB_WEB_KIT_H_

namespace v8 {
class Isolate;
}

namespace blink {

class Platform;

class InitializationHooks {
 public:
  virtual ~InitializationHooks() = default;
  // After step 1, with the isolate made (null when the platform gave none).
  virtual void DidCreateMainThreadIsolate(Platform* platform,
                                          v8::Isolate* isolate) {}
  // After step 2.
  virtual void DidInitialize(Platform* platform, v8::Isolate* isolate) {}
};

// Not owned; null removes. Used only by initialize().
void SetInitializationHooks(InitializationHooks* hooks);

// Both steps, with the hooks. Runs once per process; a second call only
// replaces the platform.
void initialize(Platform* platform);
void initializeMainThreadIsolate(Platform* platform);
void initializeRest();

// The isolate every frame's context lives in; null before initialize() or
// when the platform gave none.
v8::Isolate* mainThreadIsolate();

// The embedder's page has loaded and the process is quiet: the engine
// finishes what it put off (the internal scripts' code caches are made
// again, once per process, with what the load compiled).
void didBecomeIdle();

// Tests: forget the isolate and platform (the isolate itself stays alive).
void resetForTesting();

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_KIT_H_
