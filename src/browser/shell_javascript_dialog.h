// One alert, confirm or prompt dialog of a page, shown on the desktop until
// the user answers it or it is cancelled. Its dialog-closed callback runs
// exactly once: by OK, by Cancel, or by the dialog going away unanswered
// (as cancelled). Owned by its manager. UI thread.

#ifndef QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_H_
#define QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_H_

#include "base/memory/weak_ptr.h"
#include "base/strings/string16.h"
#include "content/public/browser/javascript_dialog_manager.h"
#include "content/public/common/javascript_message_type.h"

namespace base {
class Value;
}

namespace content {

class ShellJavaScriptDialogManager;

class ShellJavaScriptDialog {
 public:
  // The dialog's kind in the desktop's record of dialogs: "alert",
  // "confirm" or "prompt" (any other type).
  static const char* KindForType(JavaScriptMessageType type);
  // The caption of the dialog of |type|: "Alert", "Confirm" or "Prompt".
  static const char* CaptionForType(JavaScriptMessageType type);

  // Shows the dialog at once, over the desktop window |window_id| (0 for
  // none).
  ShellJavaScriptDialog(
      ShellJavaScriptDialogManager* manager,
      int window_id,
      JavaScriptMessageType message_type,
      const base::string16& message_text,
      const base::string16& default_prompt_text,
      const JavaScriptDialogManager::DialogClosedCallback& callback);
  // A dialog still showing is closed and answered as cancelled.
  ~ShellJavaScriptDialog();
  ShellJavaScriptDialog(const ShellJavaScriptDialog&) = delete;
  ShellJavaScriptDialog& operator=(const ShellJavaScriptDialog&) = delete;

  // Closes the dialog without an answer (the callback hears cancel) when it
  // still shows. The manager is told, so the caller must keep the dialog
  // alive across the call.
  void Cancel();

  bool is_showing() const { return dialog_id_ != 0; }

 private:
  // The desktop's answer: a dictionary with "button" ("ok", the default,
  // or "cancel") and, for a prompt, "text" (without it the default text
  // stays); anything else, and closing, cancels.
  void OnAnswer(const base::Value& answer);

  ShellJavaScriptDialogManager* const manager_;
  JavaScriptDialogManager::DialogClosedCallback callback_;
  const JavaScriptMessageType message_type_;
  // The desktop's dialog; 0 once the dialog has answered.
  int dialog_id_ = 0;
  const base::string16 message_text_;
  const base::string16 default_prompt_text_;

  base::WeakPtrFactory<ShellJavaScriptDialog> weak_factory_;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_H_
