// A button drawn with one image per state. A state without an image shows
// the normal one.

#ifndef VIEWS_CONTROLS_BUTTON_IMAGE_BUTTON_H_
#define VIEWS_CONTROLS_BUTTON_IMAGE_BUTTON_H_

#include "ui/gfx/image/image_skia.h"
#include "views/controls/button/button.h"

namespace views {

class ImageButton : public Button {
 public:
  static constexpr char kViewClassName[] = "ImageButton";

  explicit ImageButton(ButtonListener* listener);
  ~ImageButton() override;

  // A null |image| clears the state's image.
  void SetImage(ButtonState state, const gfx::ImageSkia* image);
  // The state's own image (null when unset).
  const gfx::ImageSkia& GetImage(ButtonState state) const;
  // What the button shows now.
  const gfx::ImageSkia& GetImageToPaint() const;

  // View:
  gfx::Size GetPreferredSize() const override;
  const char* GetClassName() const override;

 private:
  gfx::ImageSkia images_[STATE_COUNT];
};

}  // namespace views

#endif  // VIEWS_CONTROLS_BUTTON_IMAGE_BUTTON_H_
