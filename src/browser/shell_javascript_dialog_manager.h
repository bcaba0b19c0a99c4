// A shell window's JavaScript dialogs: at most one shows at a time. Made by
// the shell on first request and kept for the window's life. UI thread.

#ifndef QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_MANAGER_H_
#define QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_MANAGER_H_

#include <memory>
#include <string>

#include "content/public/browser/javascript_dialog_manager.h"

namespace content {

class ShellJavaScriptDialog;

class ShellJavaScriptDialogManager : public JavaScriptDialogManager {
 public:
  // The question added to a page's before-unload message.
  static const char kBeforeUnloadQuestion[];

  ShellJavaScriptDialogManager();
  // A dialog still showing is answered as cancelled.
  ~ShellJavaScriptDialogManager() override;
  ShellJavaScriptDialogManager(const ShellJavaScriptDialogManager&) = delete;
  ShellJavaScriptDialogManager& operator=(const ShellJavaScriptDialogManager&) =
      delete;

  // JavaScriptDialogManager:
  void RunJavaScriptDialog(WebContents* web_contents,
                           const GURL& origin_url,
                           const std::string& accept_lang,
                           JavaScriptMessageType javascript_message_type,
                           const base::string16& message_text,
                           const base::string16& default_prompt_text,
                           const DialogClosedCallback& callback,
                           bool* did_suppress_message) override;
  void RunBeforeUnloadDialog(WebContents* web_contents,
                             const base::string16& message_text,
                             bool is_reload,
                             const DialogClosedCallback& callback) override;
  void CancelActiveAndPendingDialogs(WebContents* web_contents) override;
  void WebContentsDestroyed(WebContents* web_contents) override;

  // |dialog| has answered; it is deleted when it is the current one.
  void DialogClosed(ShellJavaScriptDialog* dialog);

  bool has_dialog() const { return dialog_ != nullptr; }

 private:
  std::unique_ptr<ShellJavaScriptDialog> dialog_;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_JAVASCRIPT_DIALOG_MANAGER_H_
