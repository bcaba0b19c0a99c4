#include "src/browser/shell_display_info_provider.h"

#include "base/logging.h"

bool ShellDisplayInfoProvider::SetInfo(const std::string& display_id,
                                       const base::DictionaryValue& info,
                                       std::string* error) {
  *error = "Not implemented";
  return false;
}

void ShellDisplayInfoProvider::UpdateDisplayUnitInfoForPlatform(
    const gfx::Display& display,
    base::DictionaryValue* unit) {
  LOG(ERROR) << "NOT IMPLEMENTED";
}
