// How a top-level window is first shown.

#ifndef UI_DESKTOP_WINDOW_SHOW_STATE_H_
#define UI_DESKTOP_WINDOW_SHOW_STATE_H_

namespace ui {

enum WindowShowState {
  SHOW_STATE_DEFAULT = 0,
  SHOW_STATE_NORMAL = 1,
  SHOW_STATE_MINIMIZED = 2,
  SHOW_STATE_MAXIMIZED = 3,
  SHOW_STATE_INACTIVE = 4,
  SHOW_STATE_FULLSCREEN = 5,
  SHOW_STATE_DOCKED = 6,
  SHOW_STATE_END = 7,
};

}  // namespace ui

#endif  // UI_DESKTOP_WINDOW_SHOW_STATE_H_
