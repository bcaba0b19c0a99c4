#include "views/background.h"

namespace views {

namespace {

class SolidBackground : public Background {
 public:
  SolidBackground(SkColor color, bool panel) : Background(color, panel) {}
};

}  // namespace

// static
Background* Background::CreateSolidBackground(SkColor color) {
  return new SolidBackground(color, false);
}

// static
Background* Background::CreateStandardPanelBackground() {
  return new SolidBackground(0xFFF0F0F0, true);
}

}  // namespace views
