/*
 * Tries two user32.dll functions in turn, each looked up at run time so that the program does not
 * need them at link time; the second is tried only when the first is missing or returns a failure.
 * The caller is not told which call, if either, took effect.
 */
#include "src/win/dpi_awareness.h"

#include "base/logging.h"
#include "win/window_services.h"
#include "win/windows_version.h"

namespace qv {

namespace {

// Per-monitor awareness is asked for as "system DPI aware".
const int kProcessSystemDpiAware = 1;

bool TrySetProcessDpiAwareness() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32)
    return false;
  auto set_awareness = reinterpret_cast<win::SetProcessDpiAwarenessInternalFunc>(
      GetProcAddress(user32, "SetProcessDpiAwarenessInternal"));
  if (!set_awareness)
    return false;
  HRESULT result = set_awareness(kProcessSystemDpiAware);
  if (SUCCEEDED(result)) {
    VLOG(1) << "SetProcessDpiAwareness succeeded.";
    return true;
  }
  // Access denied is logged but still ends in false, so EnableDpiAwareness goes on to the fallback
  // then too.
  if (result == E_ACCESSDENIED) {
    LOG(ERROR) << "Access denied error from SetProcessDpiAwareness. "
                  "Function called twice, or manifest was used.";
  }
  return false;
}

void SetProcessDPIAwareFallback() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32)
    return;
  auto set_aware = reinterpret_cast<win::SetProcessDPIAwareFunc>(
      GetProcAddress(user32, "SetProcessDPIAware"));
  if (set_aware)
    set_aware();
}

}  // namespace

void EnableDpiAwareness() {
  if (base::win::GetVersion() < base::win::VERSION_WIN7)
    return;
  if (!TrySetProcessDpiAwareness())
    SetProcessDPIAwareFallback();
}

}  // namespace qv
