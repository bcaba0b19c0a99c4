#include "views/controls/button/button.h"

#include "ui/events/event.h"

namespace views {

Button::Button(ButtonListener* listener) : listener_(listener) {
  SetFocusable(true);
}

Button::~Button() = default;

void Button::SetTooltipText(const std::u16string& tooltip) {
  tooltip_text_ = tooltip;
}

void Button::SetState(ButtonState state) {
  if (state < STATE_NORMAL || state >= STATE_COUNT)
    return;
  if (!enabled())
    state = STATE_DISABLED;
  else if (state == STATE_DISABLED)
    return;  // Only SetEnabled(false) disables.
  if (state == state_)
    return;
  state_ = state;
  StateChanged();
  SchedulePaint();
}

bool Button::Click() {
  if (!enabled() || !IsDrawn())
    return false;
  // Pressed while the mouse is down, back to normal when released.
  SetState(STATE_PRESSED);
  SetState(STATE_NORMAL);
  if (!listener_)
    return false;
  ui::Event event(ui::ET_MOUSE_RELEASED, ui::EF_LEFT_MOUSE_BUTTON);
  listener_->ButtonPressed(this, event);
  return true;
}

const char* Button::GetClassName() const {
  return kViewClassName;
}

void Button::OnEnabledChanged() {
  ButtonState state = enabled() ? STATE_NORMAL : STATE_DISABLED;
  if (state == state_)
    return;
  state_ = state;
  StateChanged();
}

}  // namespace views
