// One request of a page to choose a screen or window to capture. It shows
// the desktop media picker for the page's window and hands the answer (the
// picked source's id, or "" when none was picked or the page went) to its
// answer callback, at most once. UI thread only.

#ifndef QV_SRC_API_SCREEN_DESKTOP_CAPTURE_CHOOSER_H_
#define QV_SRC_API_SCREEN_DESKTOP_CAPTURE_CHOOSER_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chrome/media/desktop_media_id.h"
#include "content/public/browser/web_contents_observer.h"
#include "ui/desktop/desktop_native_view.h"

class DesktopMediaPicker;

namespace qvapi {

class DesktopCaptureChooser : public content::WebContentsObserver {
 public:
  using AnswerCallback = std::function<void(const std::string& source_id)>;

  // |source_types| as the page gave them ("screen", "window"; others are
  // ignored). |parent| is the page's top-level window (may be null).
  DesktopCaptureChooser(std::vector<std::string> source_types,
                        content::WebContents* web_contents,
                        gfx::NativeWindow parent,
                        AnswerCallback answer);
  ~DesktopCaptureChooser() override;

  DesktopCaptureChooser(const DesktopCaptureChooser&) = delete;
  DesktopCaptureChooser& operator=(const DesktopCaptureChooser&) = delete;

  // Shows the picker; false (logged) when the source types name neither
  // screens nor windows, and then no picker shows.
  bool Run();
  // Closes a shown picker and answers "" (nothing is answered when no
  // picker was shown).
  void Cancel();

  bool picker_shown() const { return picker_ != nullptr; }

  // content::WebContentsObserver:
  void WebContentsDestroyed() override;

 private:
  void OnPicked(content::DesktopMediaID source);
  void Respond(const std::string& answer);

  const std::vector<std::string> source_types_;
  gfx::NativeWindow parent_;
  AnswerCallback answer_;
  std::unique_ptr<DesktopMediaPicker> picker_;
  bool contents_gone_ = false;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SCREEN_DESKTOP_CAPTURE_CHOOSER_H_
