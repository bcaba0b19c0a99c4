// Shows a page's alert, confirm and prompt dialogs and its before-unload
// question for a web contents, which gets the manager from its delegate.
// UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_JAVASCRIPT_DIALOG_MANAGER_H_
#define CONTENT_PUBLIC_BROWSER_JAVASCRIPT_DIALOG_MANAGER_H_

#include <string>

#include "base/callback.h"
#include "base/strings/string16.h"
#include "content/public/common/javascript_message_type.h"

class GURL;

namespace content {

class WebContents;

class JavaScriptDialogManager {
 public:
  // Run once per dialog with the user's answer: |success| is OK, and
  // |user_input| the prompt's text (empty otherwise).
  using DialogClosedCallback =
      base::Callback<void(bool success, const base::string16& user_input)>;

  // Shows a dialog of |javascript_message_type| for a page of
  // |origin_url|. Sets |*did_suppress_message| when no dialog is shown;
  // |callback| is then never run.
  virtual void RunJavaScriptDialog(
      WebContents* web_contents,
      const GURL& origin_url,
      const std::string& accept_lang,
      JavaScriptMessageType javascript_message_type,
      const base::string16& message_text,
      const base::string16& default_prompt_text,
      const DialogClosedCallback& callback,
      bool* did_suppress_message) = 0;

  // Asks whether the page may be left; |callback| gets true to leave.
  virtual void RunBeforeUnloadDialog(WebContents* web_contents,
                                     const base::string16& message_text,
                                     bool is_reload,
                                     const DialogClosedCallback& callback) = 0;

  // Answers the dialog showing for |web_contents| without the user; true
  // when there was one. The default handles nothing.
  virtual bool HandleJavaScriptDialog(WebContents* web_contents,
                                      bool accept,
                                      const base::string16* prompt_override);

  // Closes the dialogs of |web_contents|, each answered as cancelled.
  virtual void CancelActiveAndPendingDialogs(WebContents* web_contents) = 0;

  // |web_contents| is going away.
  virtual void WebContentsDestroyed(WebContents* web_contents) = 0;

  virtual ~JavaScriptDialogManager() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_JAVASCRIPT_DIALOG_MANAGER_H_
