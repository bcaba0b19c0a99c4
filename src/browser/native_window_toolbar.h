// The navigation toolbar above a shell window's page: Back, Forward,
// Stop/Reload, the address field, Devtools and Reload render process. Its
// presses and the address field's Return act on the shell. Every change of
// what it shows is recorded on the desktop as "toolbar.state".

#ifndef QV_SRC_BROWSER_NATIVE_WINDOW_TOOLBAR_H_
#define QV_SRC_BROWSER_NATIVE_WINDOW_TOOLBAR_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "url/gurl.h"
#include "views/controls/button/button.h"
#include "views/controls/textfield/textfield_controller.h"
#include "views/view.h"

namespace content {
class Shell;
}

namespace views {
class ImageButton;
class Textfield;
}  // namespace views

namespace qv {

class NativeWindowToolbar : public views::View,
                            public views::ButtonListener,
                            public views::TextfieldController {
 public:
  // Button indexes of SetButtonEnabled().
  enum Button {
    BUTTON_BACK = 0,
    BUTTON_FORWARD,
    BUTTON_REFRESH_OR_STOP,
    BUTTON_DEVTOOLS,
    BUTTON_RELOAD_RENDER_PROCESS,
    BUTTON_COUNT,
  };

  static constexpr char kViewClassName[] = "NativeWindowToolbar";
  // The address field's accessible name.
  static constexpr char kAddressFieldName[] = "Address";
  static constexpr char kStateEvent[] = "toolbar.state";

  explicit NativeWindowToolbar(const base::WeakPtr<content::Shell>& shell);
  ~NativeWindowToolbar() override;

  NativeWindowToolbar(const NativeWindowToolbar&) = delete;
  NativeWindowToolbar& operator=(const NativeWindowToolbar&) = delete;

  // Indexes outside the buttons do nothing.
  void SetButtonEnabled(int index, bool enabled);
  // |text| is UTF-8.
  void SetUrlEntry(const std::string& text);
  // The middle button shows "Stop" while loading, "Reload" otherwise.
  void SetIsLoading(bool loading);

  // What Return loads for the address text |text|: the text as a URL, or
  // with "http://" in front when it has no scheme. A host with a port
  // ("localhost:8080/x") has no scheme. Empty for empty text.
  static GURL GetURLForAddressText(const std::string& text);

  bool is_loading() const { return is_loading_; }
  views::ImageButton* button(int index) const;
  views::Textfield* url_entry() const { return url_entry_; }

  // views::View:
  gfx::Size GetPreferredSize() const override;
  void Layout() override;
  const char* GetClassName() const override;

  // views::ButtonListener:
  void ButtonPressed(views::Button* sender, const ui::Event& event) override;

  // views::TextfieldController:
  void ContentsChanged(views::Textfield* sender,
                       const std::u16string& new_contents) override;
  bool HandleKeyEvent(views::Textfield* sender,
                      const ui::KeyEvent& event) override;

 protected:
  // views::View:
  void ViewHierarchyChanged(
      const views::ViewHierarchyChangedDetails& details) override;

 private:
  views::ImageButton* MakeButton(const char* tooltip,
                                 int normal,
                                 int hovered,
                                 int pressed,
                                 int disabled);
  void SetStopReloadImages();
  // Records the state when it differs from the last one recorded.
  void RecordState();

  base::WeakPtr<content::Shell> shell_;
  views::ImageButton* back_button_ = nullptr;     // Owned by the view tree.
  views::ImageButton* forward_button_ = nullptr;  // Owned by the view tree.
  views::ImageButton* stop_or_reload_button_ = nullptr;
  views::Textfield* url_entry_ = nullptr;  // Owned by the view tree.
  views::ImageButton* devtools_button_ = nullptr;
  views::ImageButton* reload_render_process_button_ = nullptr;
  bool is_loading_ = false;
  std::string last_recorded_state_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NATIVE_WINDOW_TOOLBAR_H_
