/*
 * Builds the toolbar's child views, lays them out and turns presses and Return into calls on the
 * shell, which is held weakly and may be gone before the toolbar. State flows the other way
 * through the setters: each updates a child view and then calls RecordState(), which takes a
 * snapshot of the whole toolbar and drops it if nothing changed. The stop/reload button is a
 * single view whose images and tooltip follow is_loading_. Nothing is recorded until the toolbar
 * sits in a widget with a desktop window.
 */
#include "src/browser/native_window_toolbar.h"

#include <algorithm>
#include <memory>

#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "src/browser/native_window_aura.h"
#include "src/qv_resources.h"
#include "src/qv_shell.h"
#include "ui/base/resource/resource_bundle.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "ui/events/event.h"
#include "views/controls/button/image_button.h"
#include "views/controls/textfield/textfield.h"
#include "views/widget/widget.h"

namespace qv {

namespace {

constexpr char kBackTooltip[] = "Back";
constexpr char kForwardTooltip[] = "Forward";
constexpr char kStopTooltip[] = "Stop";
constexpr char kReloadTooltip[] = "Reload";
constexpr char kDevtoolsTooltip[] = "Devtools";
constexpr char kReloadRenderProcessTooltip[] = "Reload render process";

// Room between the address field and the buttons beside it.
constexpr int kFieldPadding = 2;
// A button whose image is missing still takes a square.
constexpr int kDefaultButtonWidth = NativeWindowAura::kToolbarHeight;

// An id of 0 means no image for that state, and so does a resource bundle that has not been set
// up.
const gfx::ImageSkia* Image(int id) {
  if (!id || !ui::ResourceBundle::HasSharedInstance())
    return nullptr;
  return ui::ResourceBundle::GetSharedInstance().GetImageSkiaNamed(id);
}

// "localhost:8080" or "example.com:80/x" parse with the host as the scheme;
// what follows such a "scheme" is a port.
bool SchemeIsReallyHostAndPort(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    return false;
  size_t end = colon + 1;
  while (end < text.size() && base::IsAsciiDigit(text[end]))
    ++end;
  if (end == colon + 1)
    return false;
  return end == text.size() || text[end] == '/' || text[end] == '?' ||
         text[end] == '#';
}

// GetPreferredSize() and Layout() both measure through this, so they agree on the width of a
// button without an image.
int ButtonWidth(views::ImageButton* button) {
  int width = button->GetPreferredSize().width();
  return width > 0 ? width : kDefaultButtonWidth;
}

}  // namespace

// The children are added in the order Layout() places them from left to right, which is also the
// order in which the focus moves through them.
NativeWindowToolbar::NativeWindowToolbar(
    const base::WeakPtr<content::Shell>& shell)
    : shell_(shell) {
  back_button_ = MakeButton(kBackTooltip, IDR_QV_BACK, IDR_QV_BACK_H,
                            IDR_QV_BACK_P, IDR_QV_BACK_D);
  forward_button_ =
      MakeButton(kForwardTooltip, IDR_QV_FORWARD, IDR_QV_FORWARD_H,
                 IDR_QV_FORWARD_P, IDR_QV_FORWARD_D);
  // Made without images, because SetStopReloadImages() fills them in; that call works on the
  // member and so must come after this assignment.
  stop_or_reload_button_ = MakeButton(kReloadTooltip, 0, 0, 0, 0);
  SetStopReloadImages();

  url_entry_ = new views::Textfield();
  url_entry_->set_controller(this);
  url_entry_->SetAccessibleName(kAddressFieldName);
  AddChildView(url_entry_);

  devtools_button_ = MakeButton(kDevtoolsTooltip, IDR_QV_DEVTOOLS,
                                IDR_QV_DEVTOOLS_H, IDR_QV_DEVTOOLS_P, 0);
  reload_render_process_button_ =
      MakeButton(kReloadRenderProcessTooltip, IDR_QV_RELOAD, IDR_QV_RELOAD_H,
                 IDR_QV_RELOAD_P, IDR_QV_RELOAD_D);
}

NativeWindowToolbar::~NativeWindowToolbar() {
  // The field goes with the children, after this controller.
  url_entry_->set_controller(nullptr);
}

void NativeWindowToolbar::SetButtonEnabled(int index, bool enabled) {
  views::ImageButton* target = button(index);
  if (!target)
    return;
  target->SetEnabled(enabled);
  RecordState();
}

void NativeWindowToolbar::SetUrlEntry(const std::string& text) {
  url_entry_->SetText(base::UTF8ToUTF16(text));
  RecordState();
}

void NativeWindowToolbar::SetIsLoading(bool loading) {
  // Set first, since both the images and the recorded state are chosen from it.
  is_loading_ = loading;
  SetStopReloadImages();
  stop_or_reload_button_->SchedulePaint();
  RecordState();
}

// static
GURL NativeWindowToolbar::GetURLForAddressText(const std::string& text) {
  if (text.empty())
    return GURL();
  GURL url(text);
  // "example.com/x" has no scheme and gets the prefix. "localhost:8080" parses with "localhost" as
  // its scheme, so only the second test catches it. "about:blank" passes both and is kept as
  // typed.
  if (!url.has_scheme() || SchemeIsReallyHostAndPort(text))
    url = GURL("http://" + text);
  return url;
}

// GetPreferredSize() uses the result for every index below BUTTON_COUNT without a null check, so a
// new enum value needs a case here. Layout() and RecordState() name the buttons one by one and
// have to be extended too.
views::ImageButton* NativeWindowToolbar::button(int index) const {
  switch (index) {
    case BUTTON_BACK:
      return back_button_;
    case BUTTON_FORWARD:
      return forward_button_;
    case BUTTON_REFRESH_OR_STOP:
      return stop_or_reload_button_;
    case BUTTON_DEVTOOLS:
      return devtools_button_;
    case BUTTON_RELOAD_RENDER_PROCESS:
      return reload_render_process_button_;
    default:
      return nullptr;
  }
}

gfx::Size NativeWindowToolbar::GetPreferredSize() const {
  // Only the buttons count; the address field takes whatever room Layout() has left over.
  int width = 0;
  for (int i = 0; i < BUTTON_COUNT; ++i)
    width += ButtonWidth(button(i));
  return gfx::Size(width, NativeWindowAura::kToolbarHeight);
}

// With buttons 30 wide in a toolbar of 400 by 34, the left group ends at 90 and the right group
// starts at 340. The field then gets x = 92, a width of 340 - 2 - 92 = 246 and a height of 30.
void NativeWindowToolbar::Layout() {
  const int h = height();
  auto place = [h](views::ImageButton* target, int x) {
    int w = ButtonWidth(target);
    target->SetBounds(x, 0, w, h);
    return w;
  };
  int left = 0;
  left += place(back_button_, left);
  left += place(forward_button_, left);
  left += place(stop_or_reload_button_, left);

  // The right group is placed from the edge inwards, so each width is subtracted before its button
  // is placed.
  int right = width();
  right -= ButtonWidth(reload_render_process_button_);
  place(reload_render_process_button_, right);
  right -= ButtonWidth(devtools_button_);
  place(devtools_button_, right);

  int field_x = left + kFieldPadding;
  // In a toolbar too narrow for both groups the field shrinks to nothing instead of getting a
  // negative width.
  url_entry_->SetBounds(field_x, kFieldPadding,
                        std::max(0, right - kFieldPadding - field_x),
                        std::max(0, h - 2 * kFieldPadding));
  // Comes last so that the children are laid out with their new bounds.
  views::View::Layout();
}

const char* NativeWindowToolbar::GetClassName() const {
  return kViewClassName;
}

void NativeWindowToolbar::ButtonPressed(views::Button* sender,
                                        const ui::Event& event) {
  // Once the shell is gone the buttons stay on screen but do nothing.
  content::Shell* shell = shell_.get();
  if (!shell)
    return;
  if (sender == back_button_) {
    shell->GoBackOrForward(-1);
  } else if (sender == forward_button_) {
    shell->GoBackOrForward(1);
  } else if (sender == stop_or_reload_button_) {
    shell->ReloadOrStop();
  } else if (sender == devtools_button_) {
    shell->ShowDevTools(nullptr);
  } else if (sender == reload_render_process_button_) {
    shell->Reload(content::Shell::RELOAD_DEV);
  }
}

void NativeWindowToolbar::ContentsChanged(views::Textfield* sender,
                                          const std::u16string& new_contents) {
  // Typing changes the recorded "url" as well, so each edit is a new state.
  RecordState();
}

bool NativeWindowToolbar::HandleKeyEvent(views::Textfield* sender,
                                         const ui::KeyEvent& event) {
  // False leaves the key to the field. Return counts as handled even when the field is empty or
  // the shell is gone and nothing is loaded.
  if (event.type() != ui::ET_KEY_PRESSED ||
      event.key_code() != ui::VKEY_RETURN) {
    return false;
  }
  const std::string text = base::UTF16ToUTF8(sender->text());
  if (text.empty())
    return true;
  if (content::Shell* shell = shell_.get())
    shell->LoadURL(GetURLForAddressText(text));
  return true;
}

void NativeWindowToolbar::ViewHierarchyChanged(
    const views::ViewHierarchyChangedDetails& details) {
  // The first state is recorded once the toolbar is in a window.
  if (details.is_add && details.child == this)
    RecordState();
}

views::ImageButton* NativeWindowToolbar::MakeButton(const char* tooltip,
                                                    int normal,
                                                    int hovered,
                                                    int pressed,
                                                    int disabled) {
  // The toolbar is the listener of each button, and ButtonPressed() tells them apart by pointer.
  // After AddChildView() the view tree owns the button, so the returned pointer must not be
  // deleted.
  auto* image_button = new views::ImageButton(this);
  image_button->SetTooltipText(base::UTF8ToUTF16(tooltip));
  image_button->SetImage(views::Button::STATE_NORMAL, Image(normal));
  image_button->SetImage(views::Button::STATE_HOVERED, Image(hovered));
  image_button->SetImage(views::Button::STATE_PRESSED, Image(pressed));
  image_button->SetImage(views::Button::STATE_DISABLED, Image(disabled));
  AddChildView(image_button);
  return image_button;
}

void NativeWindowToolbar::SetStopReloadImages() {
  views::ImageButton* target = stop_or_reload_button_;
  // All four states are replaced together; one left out would show the other mode's image when the
  // button is hovered, pressed or disabled.
  if (is_loading_) {
    target->SetImage(views::Button::STATE_NORMAL, Image(IDR_QV_STOP));
    target->SetImage(views::Button::STATE_HOVERED, Image(IDR_QV_STOP_H));
    target->SetImage(views::Button::STATE_PRESSED, Image(IDR_QV_STOP_P));
    target->SetImage(views::Button::STATE_DISABLED, Image(IDR_QV_STOP_D));
    target->SetTooltipText(base::UTF8ToUTF16(kStopTooltip));
  } else {
    target->SetImage(views::Button::STATE_NORMAL, Image(IDR_QV_RELOAD));
    target->SetImage(views::Button::STATE_HOVERED, Image(IDR_QV_RELOAD_H));
    target->SetImage(views::Button::STATE_PRESSED, Image(IDR_QV_RELOAD_P));
    target->SetImage(views::Button::STATE_DISABLED, Image(IDR_QV_RELOAD_D));
    target->SetTooltipText(base::UTF8ToUTF16(kReloadTooltip));
  }
}

void NativeWindowToolbar::RecordState() {
  // Returning here leaves last_recorded_state_ alone, so the state is still recorded once a window
  // exists.
  views::Widget* widget = GetWidget();
  ui::DesktopWindow* window = widget ? widget->desktop_window() : nullptr;
  if (!window)
    return;
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetInteger("window", window->id());
  fields->SetBoolean("back", back_button_->enabled());
  fields->SetBoolean("forward", forward_button_->enabled());
  fields->SetBoolean("stop_reload", stop_or_reload_button_->enabled());
  fields->SetBoolean("devtools", devtools_button_->enabled());
  fields->SetBoolean("reload_render_process",
                     reload_render_process_button_->enabled());
  fields->SetString("mode", is_loading_ ? "stop" : "reload");
  fields->SetString("tooltip",
                    base::UTF16ToUTF8(stop_or_reload_button_->tooltip_text()));
  fields->SetString("url", base::UTF16ToUTF8(url_entry_->text()));
  std::string state;
  // The JSON text serves as the comparison key: calling SetIsLoading(true) twice records once. It
  // has to be written before the fields are moved away below.
  base::JSONWriter::Write(*fields, &state);
  if (state == last_recorded_state_)
    return;
  last_recorded_state_ = state;
  ui::Desktop::Get()->Record(kStateEvent, std::move(fields));
}

}  // namespace qv
