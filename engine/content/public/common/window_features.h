// The features a page asked for when it opened a window (window.open's
// feature string), as the engine keeps them for the new contents.

#ifndef CONTENT_PUBLIC_COMMON_WINDOW_FEATURES_H_
#define CONTENT_PUBLIC_COMMON_WINDOW_FEATURES_H_

namespace content {

struct WindowFeatures {
  int x = 0;
  bool x_set = false;
  int y = 0;
  bool y_set = false;
  int width = 0;
  bool width_set = false;
  int height = 0;
  bool height_set = false;
  bool menu_bar_visible = true;
  bool status_bar_visible = true;
  bool tool_bar_visible = true;
  bool location_bar_visible = true;
  bool scrollbars_visible = true;
  bool resizable = true;
  bool fullscreen = false;
  bool dialog = false;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_WINDOW_FEATURES_H_
