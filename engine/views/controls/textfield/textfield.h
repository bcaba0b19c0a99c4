// A single-line text field. The user types at the end of the text;
// Backspace removes the last character. Keys go to the controller first.

#ifndef VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_H_
#define VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_H_

#include <string>

#include "views/view.h"

namespace views {

class TextfieldController;

class Textfield : public View {
 public:
  static constexpr char kViewClassName[] = "Textfield";

  Textfield();
  ~Textfield() override;

  void set_controller(TextfieldController* controller) {
    controller_ = controller;
  }
  TextfieldController* controller() const { return controller_; }

  // The program's change: the controller is not told.
  void SetText(const std::u16string& text);
  const std::u16string& text() const { return text_; }

  // The name the field is found by (accessibility, the desktop's driver).
  void SetAccessibleName(const std::string& name) { accessible_name_ = name; }
  const std::string& accessible_name() const { return accessible_name_; }

  // The user's typing: |text| is added at the end (after the whole text
  // was selected, it replaces it). The controller hears the change.
  void InsertText(const std::u16string& text);
  void SelectAll() { all_selected_ = true; }

  // View:
  bool OnKeyPressed(const ui::KeyEvent& event) override;
  const char* GetClassName() const override;

 private:
  void UserChangedText(const std::u16string& text);

  TextfieldController* controller_ = nullptr;
  std::u16string text_;
  std::string accessible_name_;
  bool all_selected_ = false;
};

}  // namespace views

#endif  // VIEWS_CONTROLS_TEXTFIELD_TEXTFIELD_H_
