// Copyright (c) The qv authors.

#include "blink/public/web/web_script_controller.h"

#include <memory>

#include "base/logging.h"
#include "v8-extension.h"

namespace blink {

namespace {

// Keeps the names of V8 extensions in registration order, so that each name reaches V8 at most
// once and callers can get a copy of the list.
std::vector<std::string>& Names() {
  // Allocated on first use and never deleted, so the list stays usable during static destruction.
  static auto* names = new std::vector<std::string>();
  return *names;
}

}  // namespace

// static
void WebScriptController::registerExtension(v8::Extension* extension) {
  if (!extension)
    return;
  std::string name = extension->name();
  for (const auto& known : Names()) {
    if (known == name) {
      LOG(ERROR) << "V8 extension \"" << name << "\" is already registered.";
      // Ownership passes to this method with any non-null pointer, so a duplicate is deleted here,
      // while a new extension goes to V8 below.
      delete extension;
      return;
    }
  }
  Names().push_back(name);
  v8::RegisterExtension(std::unique_ptr<v8::Extension>(extension));
}

// static
std::vector<std::string> WebScriptController::registeredExtensionNames() {
  return Names();
}

}  // namespace blink
