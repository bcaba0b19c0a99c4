// What a view paints behind its contents.

#ifndef VIEWS_BACKGROUND_H_
#define VIEWS_BACKGROUND_H_

#include <memory>

#include "ui/gfx/skia/sk_color.h"

namespace views {

class Background {
 public:
  virtual ~Background() = default;

  static Background* CreateSolidBackground(SkColor color);
  // The standard panel colour (opaque light grey).
  static Background* CreateStandardPanelBackground();

  SkColor get_color() const { return color_; }
  bool is_standard_panel() const { return standard_panel_; }

 protected:
  Background(SkColor color, bool standard_panel)
      : color_(color), standard_panel_(standard_panel) {}

 private:
  SkColor color_;
  bool standard_panel_;
};

}  // namespace views

#endif  // VIEWS_BACKGROUND_H_
