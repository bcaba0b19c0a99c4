// Copyright (c) The qv authors.
// The script extension "window_bindings.js" that the renderer's Node
// context is made with. Its script (resource IDR_QV_WINDOW_BINDINGS_JS)
// defines the global Window class that Node's start-up turns into an event
// emitter and initialises; its natives reach the browser's Window objects
// and run the few window operations that live in the renderer.

#ifndef SRC_API_BINDINGS_WINDOW_BINDINGS_H_
#define SRC_API_BINDINGS_WINDOW_BINDINGS_H_

#include <memory>

#include "base/strings/string_piece.h"
#include "v8.h"

namespace content {
class RenderView;
}

namespace IPC {
class Sender;
}

namespace qvapi {

class WindowBindings : public v8::Extension {
 public:
  static constexpr char kName[] = "window_bindings.js";

  // Messages go here instead of the render thread (null restores it).
  static void SetSenderForTesting(IPC::Sender* sender);

  explicit WindowBindings(base::StringPiece source);
  ~WindowBindings() override;

  // For NodeStartup::create_window_bindings.
  static std::unique_ptr<v8::Extension> Create();

  // v8::Extension:
  v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(
      v8::Isolate* isolate,
      v8::Local<v8::String> name) override;
};

}  // namespace qvapi

#endif  // SRC_API_BINDINGS_WINDOW_BINDINGS_H_
