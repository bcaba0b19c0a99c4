#include "views/controls/button/image_button.h"

namespace views {

ImageButton::ImageButton(ButtonListener* listener) : Button(listener) {}

ImageButton::~ImageButton() = default;

void ImageButton::SetImage(ButtonState state, const gfx::ImageSkia* image) {
  if (state < STATE_NORMAL || state >= STATE_COUNT)
    return;
  images_[state] = image ? *image : gfx::ImageSkia();
  if (parent())
    parent()->InvalidateLayout();
  SchedulePaint();
}

const gfx::ImageSkia& ImageButton::GetImage(ButtonState state) const {
  if (state < STATE_NORMAL || state >= STATE_COUNT)
    return images_[STATE_NORMAL];
  return images_[state];
}

const gfx::ImageSkia& ImageButton::GetImageToPaint() const {
  const gfx::ImageSkia& image = images_[state()];
  return image.isNull() ? images_[STATE_NORMAL] : image;
}

gfx::Size ImageButton::GetPreferredSize() const {
  gfx::Size preferred = View::GetPreferredSize();
  if (!preferred.IsEmpty())
    return preferred;
  return images_[STATE_NORMAL].size();
}

const char* ImageButton::GetClassName() const {
  return kViewClassName;
}

}  // namespace views
