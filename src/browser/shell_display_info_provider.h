// What the extension system's display interface asks of the system: the
// system does not change display settings, so setting display information
// fails and unit information is left as the engine made it.

#ifndef QV_SRC_BROWSER_SHELL_DISPLAY_INFO_PROVIDER_H_
#define QV_SRC_BROWSER_SHELL_DISPLAY_INFO_PROVIDER_H_

#include <string>

namespace base {
class DictionaryValue;
}

namespace gfx {
class Display;
}

class ShellDisplayInfoProvider {
 public:
  ShellDisplayInfoProvider() = default;
  ShellDisplayInfoProvider(const ShellDisplayInfoProvider&) = delete;
  ShellDisplayInfoProvider& operator=(const ShellDisplayInfoProvider&) = delete;
  virtual ~ShellDisplayInfoProvider() = default;

  // Always false, with |error| "Not implemented".
  virtual bool SetInfo(const std::string& display_id,
                       const base::DictionaryValue& info,
                       std::string* error);
  // Logs "NOT IMPLEMENTED" at error severity; |unit| stays as it was.
  virtual void UpdateDisplayUnitInfoForPlatform(const gfx::Display& display,
                                                base::DictionaryValue* unit);
};

#endif  // QV_SRC_BROWSER_SHELL_DISPLAY_INFO_PROVIDER_H_
