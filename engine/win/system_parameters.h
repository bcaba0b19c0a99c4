// SystemParametersInfoW, for the settings the system reads and writes: the
// screen saver's time-out, kept by the desktop model's process.

#ifndef WIN_SYSTEM_PARAMETERS_H_
#define WIN_SYSTEM_PARAMETERS_H_

#include "win/win_types.h"

constexpr UINT SPI_GETSCREENSAVETIMEOUT = 0x000E;
constexpr UINT SPI_SETSCREENSAVETIMEOUT = 0x000F;

// SPI_GETSCREENSAVETIMEOUT writes the time-out in seconds to |*pv| (an
// int); SPI_SETSCREENSAVETIMEOUT sets it to |param| and restarts the
// countdown. FALSE for any other action or a null |pv| on reads.
BOOL SystemParametersInfoW(UINT action, UINT param, void* pv, UINT flags);

// How often the countdown was restarted (tests).
int ScreenSaverRestartCountForTesting();

#endif  // WIN_SYSTEM_PARAMETERS_H_
