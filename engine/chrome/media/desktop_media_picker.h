// Lets the user pick a screen or window to capture. The desktop shows it as
// a dialog of kind "desktop_media" (docs/desktop_model.md) owned by the
// parent window; the user's pick, or a null id when the dialog closes
// without one, goes to the done callback, at most once.

#ifndef CHROME_MEDIA_DESKTOP_MEDIA_PICKER_H_
#define CHROME_MEDIA_DESKTOP_MEDIA_PICKER_H_

#include <functional>
#include <memory>

#include "base/strings/string16.h"
#include "chrome/media/desktop_media_id.h"
#include "ui/desktop/desktop_native_view.h"

class DesktopMediaList;

namespace content {
class WebContents;
}

class DesktopMediaPicker {
 public:
  using DoneCallback = std::function<void(content::DesktopMediaID source)>;

  static std::unique_ptr<DesktopMediaPicker> Create();

  virtual ~DesktopMediaPicker() = default;

  // Shows the sources of |media_list| for the page of |web_contents| in a
  // dialog owned by |parent| (the top-level window of the page; |context| is
  // not used by the desktop). Deleting the picker closes a shown dialog
  // without calling |done_callback|.
  virtual void Show(content::WebContents* web_contents,
                    gfx::NativeWindow context,
                    gfx::NativeWindow parent,
                    const base::string16& app_name,
                    const base::string16& target_name,
                    std::unique_ptr<DesktopMediaList> media_list,
                    DoneCallback done_callback) = 0;
};

#endif  // CHROME_MEDIA_DESKTOP_MEDIA_PICKER_H_
