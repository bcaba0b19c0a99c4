// The taskbar and attention services of a top-level window: its taskbar
// tab, overlay badge, progress and flashing. Each call makes its own taskbar
// object and releases it; failures are logged and change nothing.

#ifndef QV_SRC_BROWSER_NATIVE_WINDOW_TASKBAR_H_
#define QV_SRC_BROWSER_NATIVE_WINDOW_TASKBAR_H_

#include <string>

#include "win/win_types.h"

class SkBitmap;

namespace qv {

// Adds (|show|) or deletes the window's taskbar tab.
void SetWindowShownInTaskbar(HWND hwnd, bool show);

// A non-empty |badge| becomes the overlay icon (described "Status"); an
// empty one removes the overlay.
void SetWindowTaskbarBadge(HWND hwnd, const std::string& badge);

// Above 1: indeterminate; 0 to 1: that fraction of 100; below 0 (or not a
// number): no progress.
void SetWindowTaskbarProgress(HWND hwnd, double progress);

// Flashes caption and taskbar button |count| times (4 when negative); 0
// stops flashing.
void FlashWindowForAttention(HWND hwnd, int count);

// The 32 by 32 badge: a red disc with |text| over it in white.
SkBitmap DrawBadgeBitmap(const std::string& text);

}  // namespace qv

#endif  // QV_SRC_BROWSER_NATIVE_WINDOW_TASKBAR_H_
