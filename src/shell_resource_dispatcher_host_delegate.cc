#include "src/shell_resource_dispatcher_host_delegate.h"

#include "base/bind.h"
#include "content/public/browser/browser_thread.h"
#include "src/browser/shell_login_dialog.h"
#include "ui/shell/platform_util.h"
#include "url/gurl.h"

namespace content {

namespace {

void OpenExternalOnUIThread(const GURL& url) {
  platform_util::OpenExternal(url);
}

}  // namespace

ShellResourceDispatcherHostDelegate::ShellResourceDispatcherHostDelegate() =
    default;
ShellResourceDispatcherHostDelegate::~ShellResourceDispatcherHostDelegate() =
    default;

bool ShellResourceDispatcherHostDelegate::HandleExternalProtocol(
    const GURL& url,
    int child_id,
    int route_id) {
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                          base::Bind(&OpenExternalOnUIThread, url));
  return true;
}

ResourceDispatcherHostLoginDelegate*
ShellResourceDispatcherHostDelegate::CreateLoginDelegate(
    net::AuthChallengeInfo* auth_info,
    net::URLRequest* request) {
  if (login_request_callback_) {
    std::function<void()> callback = std::move(login_request_callback_);
    login_request_callback_ = nullptr;
    callback();
    return nullptr;
  }
  return new ShellLoginDialog(auth_info, request);
}

}  // namespace content
