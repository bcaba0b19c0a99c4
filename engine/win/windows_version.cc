#include "win/windows_version.h"

#include <stdlib.h>
#include <string.h>

namespace base {
namespace win {

namespace {

// QV_WINDOWS_VERSION ("7", "8", "8.1", "10") lets a run claim another
// version; anything else keeps Windows 7.
Version VersionFromEnvironment() {
  const char* text = getenv("QV_WINDOWS_VERSION");
  if (!text)
    return VERSION_WIN7;
  static const struct {
    const char* name;
    Version version;
  } kNames[] = {{"7", VERSION_WIN7},
                {"8", VERSION_WIN8},
                {"8.1", VERSION_WIN8_1},
                {"10", VERSION_WIN10}};
  for (const auto& entry : kNames) {
    if (strcmp(text, entry.name) == 0)
      return entry.version;
  }
  return VERSION_WIN7;
}

bool g_overridden = false;
Version g_version = VERSION_WIN7;

}  // namespace

Version GetVersion() {
  if (!g_overridden) {
    g_version = VersionFromEnvironment();
    g_overridden = true;
  }
  return g_version;
}

void SetVersionForTesting(Version version) {
  g_version = version;
  g_overridden = true;
}

}  // namespace win
}  // namespace base
