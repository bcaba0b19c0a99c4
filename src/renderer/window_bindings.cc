// Copyright (c) The qv authors.

#include "src/renderer/window_bindings.h"

namespace qv {

namespace {

// Window(routing_id, nobind, predefined_id): one object per shell window;
// Window.init() runs once Node's start-up made Window an event emitter.
const char kWindowBindingsSource[] =
    "var Window = function(routing_id, nobind, predefined_id) {\n"
    "  this.routing_id = routing_id;\n"
    "  this.id = predefined_id;\n"
    "};\n"
    "Window.init = function() {\n"
    "  Window.initialized = true;\n"
    "};\n";

}  // namespace

constexpr char WindowBindings::kName[];

WindowBindings::WindowBindings()
    : v8::Extension(kName, kWindowBindingsSource) {}

WindowBindings::~WindowBindings() = default;

// static
std::unique_ptr<v8::Extension> WindowBindings::Create() {
  return std::make_unique<WindowBindings>();
}

}  // namespace qv
