#include "src/browser/shell_javascript_dialog_manager.h"

#include "base/strings/utf_string_conversions.h"
#include "content/public/browser/web_contents.h"
#include "src/browser/native_window.h"
#include "src/browser/shell_javascript_dialog.h"
#include "src/qv_shell.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"

namespace content {

namespace {

// The desktop window of the shell showing |web_contents|, or 0.
int WindowIdForContents(WebContents* web_contents) {
  Shell* shell =
      web_contents
          ? Shell::FromRenderViewHost(web_contents->GetRenderViewHost())
          : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetDesktopWindowId() : 0;
}

}  // namespace

const char ShellJavaScriptDialogManager::kBeforeUnloadQuestion[] =
    "\n\nIs it OK to leave/reload this page?";

ShellJavaScriptDialogManager::ShellJavaScriptDialogManager() = default;

ShellJavaScriptDialogManager::~ShellJavaScriptDialogManager() = default;

void ShellJavaScriptDialogManager::RunJavaScriptDialog(
    WebContents* web_contents,
    const GURL& origin_url,
    const std::string& accept_lang,
    JavaScriptMessageType javascript_message_type,
    const base::string16& message_text,
    const base::string16& default_prompt_text,
    const DialogClosedCallback& callback,
    bool* did_suppress_message) {
  *did_suppress_message = false;
  if (dialog_) {
    // One at a time: the page's call is not shown.
    *did_suppress_message = true;
    return;
  }
  dialog_.reset(new ShellJavaScriptDialog(
      this, WindowIdForContents(web_contents), javascript_message_type,
      message_text, default_prompt_text, callback));
}

void ShellJavaScriptDialogManager::RunBeforeUnloadDialog(
    WebContents* web_contents,
    const base::string16& message_text,
    bool is_reload,
    const DialogClosedCallback& callback) {
  if (dialog_) {
    // The page may be left.
    callback.Run(true, base::string16());
    return;
  }
  dialog_.reset(new ShellJavaScriptDialog(
      this, WindowIdForContents(web_contents), JAVASCRIPT_MESSAGE_TYPE_CONFIRM,
      message_text + base::UTF8ToUTF16(kBeforeUnloadQuestion), base::string16(),
      callback));
}

void ShellJavaScriptDialogManager::CancelActiveAndPendingDialogs(
    WebContents* web_contents) {
  // Taken first: cancelling answers through DialogClosed, which then finds
  // no current dialog, and the dialog lives until Cancel has returned.
  std::unique_ptr<ShellJavaScriptDialog> dialog = std::move(dialog_);
  if (dialog)
    dialog->Cancel();
}

void ShellJavaScriptDialogManager::WebContentsDestroyed(
    WebContents* web_contents) {}

void ShellJavaScriptDialogManager::DialogClosed(ShellJavaScriptDialog* dialog) {
  if (dialog == dialog_.get())
    dialog_.reset();
}

}  // namespace content
