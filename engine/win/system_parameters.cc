/*
 * Answers reads and writes of the screen saver's time-out from process-wide atomics; the time-out
 * starts at 600 seconds.
 */
#include "win/system_parameters.h"

#include <atomic>

namespace {

std::atomic<int> g_timeout_seconds{600};
std::atomic<int> g_restarts{0};

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT param, void* pv, UINT flags) {
  switch (action) {
    case SPI_GETSCREENSAVETIMEOUT:
      if (!pv)
        return FALSE;
      *static_cast<int*>(pv) = g_timeout_seconds.load();
      return TRUE;
    case SPI_SETSCREENSAVETIMEOUT:
      g_timeout_seconds = static_cast<int>(param);
      // Counts every write, even one that leaves the time-out unchanged.
      ++g_restarts;
      return TRUE;
  }
  return FALSE;
}

int ScreenSaverRestartCountForTesting() {
  return g_restarts.load();
}
