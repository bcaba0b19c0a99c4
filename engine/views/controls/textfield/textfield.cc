#include "views/controls/textfield/textfield.h"

#include "ui/events/event.h"
#include "views/controls/textfield/textfield_controller.h"

namespace views {

Textfield::Textfield() {
  SetFocusable(true);
}

Textfield::~Textfield() = default;

void Textfield::SetText(const std::u16string& text) {
  text_ = text;
  all_selected_ = false;
  SchedulePaint();
}

void Textfield::InsertText(const std::u16string& text) {
  std::u16string new_text = all_selected_ ? text : text_ + text;
  UserChangedText(new_text);
}

bool Textfield::OnKeyPressed(const ui::KeyEvent& event) {
  if (controller_ && controller_->HandleKeyEvent(this, event))
    return true;
  if (event.type() != ui::ET_KEY_PRESSED)
    return false;
  if (event.key_code() == ui::VKEY_BACK) {
    if (text_.empty())
      return true;
    UserChangedText(all_selected_ ? std::u16string()
                                  : text_.substr(0, text_.size() - 1));
    return true;
  }
  return false;
}

const char* Textfield::GetClassName() const {
  return kViewClassName;
}

void Textfield::UserChangedText(const std::u16string& text) {
  all_selected_ = false;
  if (text == text_)
    return;
  text_ = text;
  SchedulePaint();
  if (controller_)
    controller_->ContentsChanged(this, text_);
}

}  // namespace views
