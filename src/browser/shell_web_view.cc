#include "src/browser/shell_web_view.h"

#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "ui/events/event.h"
#include "views/widget/widget.h"

namespace qv {

const char ShellWebView::kViewClassName[] = "ShellWebView";

ShellWebView::ShellWebView() {
  SetFocusable(true);
}

ShellWebView::~ShellWebView() = default;

void ShellWebView::SetWebContents(content::WebContents* contents) {
  Observe(contents);
  AttachNativeView();
  if (web_contents())
    web_contents()->SizeContents(size());
}

const char* ShellWebView::GetClassName() const {
  return kViewClassName;
}

namespace {

using content::NativeWebKeyboardEvent;

int ModifiersFrom(int flags) {
  int modifiers = 0;
  if (flags & ui::EF_SHIFT_DOWN)
    modifiers |= NativeWebKeyboardEvent::ShiftKey;
  if (flags & ui::EF_CONTROL_DOWN)
    modifiers |= NativeWebKeyboardEvent::ControlKey;
  if (flags & ui::EF_ALT_DOWN)
    modifiers |= NativeWebKeyboardEvent::AltKey;
  if (flags & ui::EF_COMMAND_DOWN)
    modifiers |= NativeWebKeyboardEvent::MetaKey;
  if (flags & ui::EF_LEFT_MOUSE_BUTTON)
    modifiers |= NativeWebKeyboardEvent::LeftButtonDown;
  if (flags & ui::EF_MIDDLE_MOUSE_BUTTON)
    modifiers |= NativeWebKeyboardEvent::MiddleButtonDown;
  if (flags & ui::EF_RIGHT_MOUSE_BUTTON)
    modifiers |= NativeWebKeyboardEvent::RightButtonDown;
  return modifiers;
}

// A key down and the character it types, if any.
void SendKeyDown(content::RenderWidgetHost* host,
                 int key_code,
                 int modifiers,
                 char16_t character) {
  host->ForwardKeyboardEvent(NativeWebKeyboardEvent(
      NativeWebKeyboardEvent::RawKeyDown, key_code, modifiers));
  if (!character)
    return;
  NativeWebKeyboardEvent typed(NativeWebKeyboardEvent::Char, key_code,
                               modifiers);
  typed.text = std::u16string(1, character);
  typed.skip_in_browser = true;
  host->ForwardKeyboardEvent(typed);
}

}  // namespace

content::RenderWidgetHost* ShellWebView::GetWidgetHost() const {
  content::WebContents* contents = web_contents();
  return contents ? contents->GetRenderViewHost() : nullptr;
}

bool ShellWebView::HandlesKeysBeforeAccelerators() const {
  return GetWidgetHost() != nullptr;
}

bool ShellWebView::OnKeyPressed(const ui::KeyEvent& event) {
  content::RenderWidgetHost* host = GetWidgetHost();
  if (!host)
    return false;
  const int modifiers = ModifiersFrom(event.flags());
  SendKeyDown(
      host, event.key_code(), modifiers,
      NativeWebKeyboardEvent::CharacterFor(event.key_code(), modifiers));
  return true;
}

bool ShellWebView::OnKeyReleased(const ui::KeyEvent& event) {
  content::RenderWidgetHost* host = GetWidgetHost();
  if (!host)
    return false;
  host->ForwardKeyboardEvent(
      NativeWebKeyboardEvent(NativeWebKeyboardEvent::KeyUp, event.key_code(),
                             ModifiersFrom(event.flags())));
  return true;
}

bool ShellWebView::OnTextTyped(const std::u16string& text) {
  content::RenderWidgetHost* host = GetWidgetHost();
  if (!host)
    return false;
  for (char16_t character : text) {
    bool shift = false;
    const int key_code = NativeWebKeyboardEvent::KeyCodeFor(character, &shift);
    const int modifiers = shift ? NativeWebKeyboardEvent::ShiftKey : 0;
    SendKeyDown(host, key_code, modifiers,
                character == '\n' ? u'\r' : character);
    host->ForwardKeyboardEvent(NativeWebKeyboardEvent(
        NativeWebKeyboardEvent::KeyUp, key_code, modifiers));
  }
  return true;
}

bool ShellWebView::OnMouseEvent(const ui::MouseEvent& event) {
  content::RenderWidgetHost* host = GetWidgetHost();
  if (!host)
    return false;
  blink::WebInputEvent web_event;
  switch (event.type()) {
    case ui::ET_MOUSE_PRESSED:
      web_event.type = blink::WebInputEvent::MouseDown;
      break;
    case ui::ET_MOUSE_RELEASED:
      web_event.type = blink::WebInputEvent::MouseUp;
      break;
    case ui::ET_MOUSEWHEEL:
      web_event.type = blink::WebInputEvent::MouseWheel;
      break;
    default:
      web_event.type = blink::WebInputEvent::MouseMove;
  }
  web_event.modifiers = ModifiersFrom(event.flags());
  web_event.x = event.location().x();
  web_event.y = event.location().y();
  const int changed = event.changed_button_flags();
  web_event.button = changed & ui::EF_LEFT_MOUSE_BUTTON     ? 0
                     : changed & ui::EF_MIDDLE_MOUSE_BUTTON ? 1
                     : changed & ui::EF_RIGHT_MOUSE_BUTTON  ? 2
                                                            : -1;
  web_event.click_count = event.click_count();
  web_event.delta_x = static_cast<float>(event.x_offset());
  web_event.delta_y = static_cast<float>(event.y_offset());
  host->ForwardMouseEvent(web_event);
  return true;
}

void ShellWebView::ViewHierarchyChanged(
    const views::ViewHierarchyChangedDetails& details) {
  if (details.is_add && details.child == this)
    AttachNativeView();
}

void ShellWebView::OnBoundsChanged(const gfx::Rect& previous_bounds) {
  // The page is as large as the part of the window that shows it.
  if (web_contents())
    web_contents()->SizeContents(size());
}

void ShellWebView::AttachNativeView() {
  if (native_view_)
    return;
  views::Widget* widget = GetWidget();
  gfx::NativeView root = widget ? widget->GetNativeView() : nullptr;
  if (!root)
    return;
  native_view_ = std::make_unique<ui::DesktopNativeView>("web_view", root);
}

}  // namespace qv
