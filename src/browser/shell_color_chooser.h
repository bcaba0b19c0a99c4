// The colour chooser of a page's colour input: the desktop's colour dialog
// over the page's window, at most one open at a time. The chosen colour and
// the chooser's end go to the web contents; the sixteen custom colours the
// user defines are kept for the run and offered again.

#ifndef QV_SRC_BROWSER_SHELL_COLOR_CHOOSER_H_
#define QV_SRC_BROWSER_SHELL_COLOR_CHOOSER_H_

#include <stdint.h>

#include <array>

#include "content/public/browser/color_chooser.h"

namespace base {
class Value;
}

namespace content {

class WebContents;

class ShellColorChooser : public ColorChooser {
 public:
  static const char kDialogKind[];
  using CustomColors = std::array<uint32_t, 16>;

  ShellColorChooser(const ShellColorChooser&) = delete;
  ShellColorChooser& operator=(const ShellColorChooser&) = delete;

  // The open chooser when it serves |web_contents| already; null when
  // another contents' chooser is open or no window can own the dialog.
  static ColorChooser* Open(WebContents* web_contents, uint32_t initial_color);
  static ShellColorChooser* current() { return current_; }
  static const CustomColors& custom_colors() { return custom_colors_; }

  // ColorChooser:
  void End() override;
  void SetSelectedColor(uint32_t color) override {}

  // Engine colour (0xAARRGGBB) to Windows' 0x00BBGGRR and back (opaque).
  static uint32_t ToColorRef(uint32_t color);
  static uint32_t FromColorRef(uint32_t color_ref);

 private:
  ShellColorChooser(WebContents* web_contents, int window_id, uint32_t color);
  ~ShellColorChooser() override;

  void OnAnswer(const base::Value& answer);
  // The dialog is over: the contents hears the end and the chooser goes.
  void DidClose();

  static ShellColorChooser* current_;
  static CustomColors custom_colors_;

  WebContents* web_contents_;
  int dialog_id_ = 0;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_COLOR_CHOOSER_H_
