// The system's hooks into every network request of the engine: URLs of
// schemes nothing handles open with the operating system's handler when a
// Node frame or a user gesture asks for them, and
// authentication challenges ask the user through a login dialog.

#ifndef QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
#define QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_

#include <functional>
#include <string>

#include "content/browser/loader/resource_dispatcher_host_delegate.h"

namespace content {

class ShellResourceDispatcherHostDelegate
    : public ResourceDispatcherHostDelegate {
 public:
  ShellResourceDispatcherHostDelegate();
  ~ShellResourceDispatcherHostDelegate() override;
  ShellResourceDispatcherHostDelegate(
      const ShellResourceDispatcherHostDelegate&) = delete;
  ShellResourceDispatcherHostDelegate& operator=(
      const ShellResourceDispatcherHostDelegate&) = delete;

  // IO thread: for a URL that may be another program's and a request
  // within a user gesture (a Node frame's counts as one), opens a copy of
  // |url| on the UI thread and answers true; anything else is refused with
  // a log line.
  bool HandleExternalProtocol(const GURL& url,
                              int child_id,
                              int route_id,
                              bool is_main_frame,
                              bool has_user_gesture) override;

  // Whether a URL of |scheme| may be handed to another program: never the
  // web's own schemes (javascript, data, blob, about, file, filesystem,
  // http(s), ws(s)) nor the app's ("app", "qv", the extension schemes).
  static bool IsExternalScheme(const std::string& scheme);

  // IO thread: a login dialog for the challenge, unless a login request
  // callback is set: that runs once instead and the request gets no
  // credentials.
  ResourceDispatcherHostLoginDelegate* CreateLoginDelegate(
      net::AuthChallengeInfo* auth_info,
      net::URLRequest* request) override;

  // IO thread.
  void set_login_request_callback(std::function<void()> callback) {
    login_request_callback_ = std::move(callback);
  }

 private:
  std::function<void()> login_request_callback_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
