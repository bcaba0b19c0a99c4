#include "base/win/process_detach.h"

namespace base {
namespace win {

namespace {
bool g_crash_on_process_detach = true;
}  // namespace

void SetShouldCrashOnProcessDetach(bool crash) {
  g_crash_on_process_detach = crash;
}

bool ShouldCrashOnProcessDetach() {
  return g_crash_on_process_detach;
}

}  // namespace win
}  // namespace base
