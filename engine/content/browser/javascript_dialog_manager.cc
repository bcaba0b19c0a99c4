/*
 * Supplies the default for handling a dialog: it ignores its arguments and returns false.
 */
#include "content/public/browser/javascript_dialog_manager.h"

namespace content {

bool JavaScriptDialogManager::HandleJavaScriptDialog(
    WebContents* web_contents,
    bool accept,
    const base::string16* prompt_override) {
  return false;
}

}  // namespace content
