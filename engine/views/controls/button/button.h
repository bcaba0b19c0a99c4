// A view the user presses; its listener hears each press. A disabled
// button cannot be pressed.

#ifndef VIEWS_CONTROLS_BUTTON_BUTTON_H_
#define VIEWS_CONTROLS_BUTTON_BUTTON_H_

#include <string>

#include "views/view.h"

namespace ui {
class Event;
}

namespace views {

class Button;

class ButtonListener {
 public:
  virtual void ButtonPressed(Button* sender, const ui::Event& event) = 0;

 protected:
  virtual ~ButtonListener() = default;
};

class Button : public View {
 public:
  enum ButtonState {
    STATE_NORMAL = 0,
    STATE_HOVERED,
    STATE_PRESSED,
    STATE_DISABLED,
    STATE_COUNT,
  };

  static constexpr char kViewClassName[] = "Button";

  ~Button() override;

  void SetTooltipText(const std::u16string& tooltip);
  const std::u16string& tooltip_text() const { return tooltip_text_; }

  ButtonState state() const { return state_; }
  // Disabled is kept for as long as the view is disabled.
  void SetState(ButtonState state);

  ButtonListener* listener() const { return listener_; }

  // The user's click: tells the listener when the button is enabled and
  // drawn. True when the listener was told.
  bool Click();

  // View:
  const char* GetClassName() const override;

 protected:
  explicit Button(ButtonListener* listener);

  // After the state changed.
  virtual void StateChanged() {}

  // View:
  void OnEnabledChanged() override;

 private:
  ButtonListener* listener_;
  std::u16string tooltip_text_;
  ButtonState state_ = STATE_NORMAL;
};

}  // namespace views

#endif  // VIEWS_CONTROLS_BUTTON_BUTTON_H_
