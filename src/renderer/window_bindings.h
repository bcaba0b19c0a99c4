// Copyright (c) The qv authors.
// The script extension "window_bindings.js" that the Node context is made
// with. It defines the global Window constructor that Node's start-up
// turns into an event emitter and initialises. This is the bare form: the
// window API's script and natives replace its source when they exist.

#ifndef SRC_RENDERER_WINDOW_BINDINGS_H_
#define SRC_RENDERER_WINDOW_BINDINGS_H_

#include <memory>

#include "v8.h"

namespace qv {

class WindowBindings : public v8::Extension {
 public:
  static constexpr char kName[] = "window_bindings.js";

  WindowBindings();
  ~WindowBindings() override;

  // For NodeStartup::create_window_bindings.
  static std::unique_ptr<v8::Extension> Create();
};

}  // namespace qv

#endif  // SRC_RENDERER_WINDOW_BINDINGS_H_
