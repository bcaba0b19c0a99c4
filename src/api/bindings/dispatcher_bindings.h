// Copyright (c) The qv authors.
// The script extension "dispatcher_bindings.js", in every script context of
// every frame: its script makes the global qvDispatcher, whose members turn
// the qv.gui modules' calls into the page-to-browser object messages, and
// requireQvGui() loads the ten modules of qv.gui into the Node context.
//
// The natives that reach the browser or Node throw in a frame whose Node
// flag is off (kNodeRequiredError), so a page without Node cannot drive
// the application's objects or reach Node through qv.gui.

#ifndef QV_SRC_API_BINDINGS_DISPATCHER_BINDINGS_H_
#define QV_SRC_API_BINDINGS_DISPATCHER_BINDINGS_H_

#include <string>

#include "base/strings/string_piece.h"
#include "v8.h"

namespace qvapi {

class DispatcherBindings : public v8::Extension {
 public:
  static constexpr char kName[] = "dispatcher_bindings.js";
  // Followed by the native's name.
  static constexpr char kNodeRequiredError[] =
      "qv.gui needs Node, which this frame does not have: refused ";

  // The script is the resource of the process's resource pack; it is not
  // copied, so the pack must stay loaded for the process's life.
  DispatcherBindings();
  // With |source| instead (not copied; it must outlive the extension).
  explicit DispatcherBindings(base::StringPiece source);
  ~DispatcherBindings() override;

  // v8::Extension:
  v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(
      v8::Isolate* isolate,
      v8::Local<v8::String> name) override;

  // The absolute form of |path| (see GetAbsolutePath in the .cc).
  static std::string MakeAbsolutePath(const std::string& path);
};

}  // namespace qvapi

#endif  // QV_SRC_API_BINDINGS_DISPATCHER_BINDINGS_H_
