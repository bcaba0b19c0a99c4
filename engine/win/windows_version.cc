#include "win/windows_version.h"

namespace base {
namespace win {

namespace {
Version g_version = VERSION_WIN7;
}  // namespace

Version GetVersion() {
  return g_version;
}

void SetVersionForTesting(Version version) {
  g_version = version;
}

}  // namespace win
}  // namespace base
