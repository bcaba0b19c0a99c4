// Copyright (c) The qv authors.
// Node in the page engine's start-up. Every renderer carries one Node
// environment in a V8 context of its own, the Node context, made once the
// engine's main-thread isolate (which Node made) exists:
//   after the isolate is made: enter it for good, take Node's arguments
//   from the platform, hand V8 the snapshot flag;
//   after the engine's own start-up: register the window-bindings
//   extension, make the Node context with it, give it the Node token, enter
//   it for good, mark it (embedder slot 0 = "node") and create Node's
//   environment on it (node::SetupContext).

#ifndef ENGINE_CHANGES_BLINK_BLINK_INITIALIZE_WITH_NODE_H_
#define ENGINE_CHANGES_BLINK_BLINK_INITIALIZE_WITH_NODE_H_

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "blink/public/web/web_kit.h"
#include "node.h"
#include "v8.h"

namespace blink {

// The Node context's security token, the same 8 characters in every
// renderer. V8 compares tokens by identity, so it is made an internalized
// string: equal text then gives the same object.
extern const char kNodeContextSecurityToken[];

// The Node context of this process (g_node_context); empty until made.
v8::Local<v8::Context> GetNodeContext(v8::Isolate* isolate);
// True when |context| is not empty and is the Node context.
bool IsNodeContext(v8::Local<v8::Context> context);

// What the system supplies to the start-up.
struct NodeStartup {
  // Makes the window-bindings extension, registered with V8 under
  // "window_bindings.js". Required.
  std::unique_ptr<v8::Extension> (*create_window_bindings)() = nullptr;
  // Node's data for the main-thread isolate. Required.
  node::IsolateData* (*isolate_data)() = nullptr;
  // Receives V8 flag text (the snapshot flag). The default records it and
  // does not pass it on: V8 does not know the flag and would only complain.
  void (*set_v8_flags)(const char* flags, size_t length) = nullptr;
  // Called when Node's environment cannot be made; the default ends the
  // process with code 10, as a failed Node bootstrap always did.
  void (*setup_failed)(const std::string& error) = nullptr;
};

class NodeInitializationHooks : public InitializationHooks {
 public:
  explicit NodeInitializationHooks(const NodeStartup& startup);
  ~NodeInitializationHooks() override;

  // InitializationHooks:
  void DidCreateMainThreadIsolate(Platform* platform,
                                  v8::Isolate* isolate) override;
  void DidInitialize(Platform* platform, v8::Isolate* isolate) override;

  // Node's arguments as the platform gave them (argc 0 before).
  int argc() const { return argc_; }
  char** argv() const { return argv_; }
  const std::string& snapshot_path() const { return snapshot_path_; }

 private:
  const NodeStartup startup_;
  int argc_ = 0;
  char** argv_ = nullptr;
  std::string snapshot_path_;
};

// Installs |hooks| (not owned; they must outlive the process's start-up)
// and runs the engine's initialisation with |platform|. Once per process.
void BlinkInitializeWithNode(Platform* platform,
                             NodeInitializationHooks* hooks);

// Flag texts the default NodeStartup::set_v8_flags received, in order.
const std::vector<std::string>& RecordedV8FlagsForTesting();
// How many of them had been received when the Node context was made (-1
// before it is made).
int V8FlagsBeforeNodeContextForTesting();

}  // namespace blink

#endif  // ENGINE_CHANGES_BLINK_BLINK_INITIALIZE_WITH_NODE_H_
