// Asks the user for a user name and password when a server or proxy wants
// HTTP authentication for a request: a views dialog modal to the request's
// web contents (so a second challenge waits until the first is answered),
// whose answer goes back to the request on the IO thread. One per
// challenge; kept alive by the tasks that cross threads with it and by its
// dialog while it shows.

#ifndef QV_SRC_BROWSER_SHELL_LOGIN_DIALOG_H_
#define QV_SRC_BROWSER_SHELL_LOGIN_DIALOG_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/strings/string16.h"
#include "content/public/browser/resource_dispatcher_host_login_delegate.h"

namespace base {
class Value;
}

namespace views {
class Widget;
}

namespace net {
class AuthChallengeInfo;
class URLRequest;
}  // namespace net

namespace content {

class ShellLoginDialog : public ResourceDispatcherHostLoginDelegate {
 public:
  // The dialog's kind in the desktop's record of dialogs.
  static const char kDialogKind[];

  // IO thread: keeps both and has the dialog shown on the UI thread.
  ShellLoginDialog(net::AuthChallengeInfo* auth_info, net::URLRequest* request);
  ShellLoginDialog(const ShellLoginDialog&) = delete;
  ShellLoginDialog& operator=(const ShellLoginDialog&) = delete;

  // "The server <host> requires a username and password.", plus " The
  // server says: <realm>" when the realm is not empty.
  static base::string16 Explanation(const std::string& host,
                                    const base::string16& realm);

  // ResourceDispatcherHostLoginDelegate (IO thread):
  void OnRequestCancelled() override;

  // UI thread: the dialog's buttons.
  void UserAcceptedAuth(const base::string16& username,
                        const base::string16& password);
  void UserCancelledAuth();

  // UI thread, from the dialog's views: it became visible (the dialog
  // before it in the contents' queue has gone), and it is closing.
  void OnDialogShown(int dialog_window_id);
  void OnDialogClosing();
  // Drops the dialog's own reference by a task.
  void ReleaseSoon();

 private:
  class LoginView;
  ~ShellLoginDialog() override;

  void PrepareDialog(const std::string& host, const base::string16& realm);
  void OnAnswer(const base::Value& answer);
  // Once only: the answer goes to the request on the IO thread.
  void Answer(bool success,
              const base::string16& username,
              const base::string16& password);
  void CloseDialog();
  void SendAuthToRequester(bool success,
                           const base::string16& username,
                           const base::string16& password);

  scoped_refptr<net::AuthChallengeInfo> auth_info_;
  // IO thread; null once the request is gone or was answered.
  net::URLRequest* request_;
  int render_process_id_ = -1;
  int render_view_id_ = -1;
  // UI thread: the desktop's record of the shown dialog (0 when none), the
  // dialog's widget (null once it closes), the host window's id.
  int dialog_id_ = 0;
  views::Widget* widget_ = nullptr;
  int host_window_id_ = 0;
  base::string16 explanation_;
  bool answered_ = false;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_LOGIN_DIALOG_H_
