// The dialogs modal to one web contents (a login dialog, for instance).
// They queue: the first shows, and each later one waits until the dialogs
// before it have closed. The contents' delegate gives the host they show
// in; the embedder's factory makes each dialog's native manager. Made by
// CreateForWebContents (again: no effect) and gone with the contents, whose
// dialogs then close.

#ifndef COMPONENTS_WEB_MODAL_WEB_CONTENTS_MODAL_DIALOG_MANAGER_H_
#define COMPONENTS_WEB_MODAL_WEB_CONTENTS_MODAL_DIALOG_MANAGER_H_

#include <deque>
#include <functional>
#include <memory>

#include "components/web_modal/single_web_contents_dialog_manager.h"
#include "content/public/browser/web_contents_observer.h"

namespace web_modal {

class WebContentsModalDialogHost;

class WebContentsModalDialogManagerDelegate {
 public:
  // Null when the contents has no host (no window).
  virtual WebContentsModalDialogHost* GetWebContentsModalDialogHost() = 0;

 protected:
  virtual ~WebContentsModalDialogManagerDelegate() = default;
};

class WebContentsModalDialogManager
    : public SingleWebContentsDialogManagerDelegate,
      public content::WebContentsObserver {
 public:
  using NativeManagerFactory =
      std::function<std::unique_ptr<SingleWebContentsDialogManager>(
          NativeWebContentsModalDialog dialog,
          SingleWebContentsDialogManagerDelegate* delegate)>;

  WebContentsModalDialogManager(const WebContentsModalDialogManager&) = delete;
  WebContentsModalDialogManager& operator=(
      const WebContentsModalDialogManager&) = delete;

  static void CreateForWebContents(content::WebContents* web_contents);
  static WebContentsModalDialogManager* FromWebContents(
      content::WebContents* web_contents);
  // The embedder's native managers (one factory per process).
  static void SetNativeManagerFactory(NativeManagerFactory factory);

  WebContentsModalDialogManagerDelegate* delegate() const { return delegate_; }
  void SetDelegate(WebContentsModalDialogManagerDelegate* delegate);

  // Shows |dialog| modal to the contents, or queues it behind the open
  // ones. False (nothing happens) without a native-manager factory.
  bool ShowModalDialog(NativeWebContentsModalDialog dialog);
  bool IsDialogActive() const { return !dialogs_.empty(); }
  // The dialog on show, null when none.
  NativeWebContentsModalDialog active_dialog() const;
  size_t dialog_count() const { return dialogs_.size(); }
  void FocusTopmostDialog();

  // SingleWebContentsDialogManagerDelegate:
  content::WebContents* GetWebContents() const override;
  void WillClose(NativeWebContentsModalDialog dialog) override;

  // content::WebContentsObserver:
  void WebContentsDestroyed() override;

 private:
  explicit WebContentsModalDialogManager(content::WebContents* web_contents);
  ~WebContentsModalDialogManager() override;

  WebContentsModalDialogHost* Host() const;

  content::WebContents* const web_contents_;
  WebContentsModalDialogManagerDelegate* delegate_ = nullptr;
  // Owned; the first is shown.
  std::deque<std::unique_ptr<SingleWebContentsDialogManager>> dialogs_;
};

}  // namespace web_modal

#endif  // COMPONENTS_WEB_MODAL_WEB_CONTENTS_MODAL_DIALOG_MANAGER_H_
