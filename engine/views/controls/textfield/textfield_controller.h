// What a text field tells its owner.

#ifndef VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_CONTROLLER_H_
#define VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_CONTROLLER_H_

#include <string>

namespace ui {
class KeyEvent;
}

namespace views {

class Textfield;

class TextfieldController {
 public:
  // The user changed the text (not SetText()).
  virtual void ContentsChanged(Textfield* sender,
                               const std::u16string& new_contents) {}
  // Offered every key first; true when the controller handled it, so the
  // field does not.
  virtual bool HandleKeyEvent(Textfield* sender, const ui::KeyEvent& event) {
    return false;
  }

 protected:
  virtual ~TextfieldController() = default;
};

}  // namespace views

#endif  // VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_CONTROLLER_H_
