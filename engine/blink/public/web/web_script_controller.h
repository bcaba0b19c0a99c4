// Copyright (c) The qv authors.
// WebScriptController: the registry of V8 extensions. Every main-world
// context the engine makes is created with all extensions registered here.

#ifndef BLINK_PUBLIC_WEB_WEB_SCRIPT_CONTROLLER_H_
#define BLINK_PUBLIC_WEB_WEB_SCRIPT_CONTROLLER_H_

#include <string>
#include <vector>

namespace v8 {
class Extension;
}

namespace blink {

class WebScriptController {
 public:
  // Hands |extension| to V8 (which owns it from then on) and adds its name
  // to the set every new page context is made with. A second extension of
  // an already registered name is refused and deleted.
  static void registerExtension(v8::Extension* extension);
  static std::vector<std::string> registeredExtensionNames();

 private:
  WebScriptController() = delete;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_SCRIPT_CONTROLLER_H_
