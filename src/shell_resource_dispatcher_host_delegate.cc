/*
 * Decides what becomes of a URL the engine cannot load and of an authentication challenge. A URL
 * must pass two tests, first its scheme and then the user gesture, before a task takes it to the
 * UI thread to be opened. A challenge goes to the one-shot callback if there is one, otherwise to
 * a new login dialog.
 */
#include "src/shell_resource_dispatcher_host_delegate.h"

#include "base/bind.h"
#include "base/logging.h"
#include "content/public/browser/browser_thread.h"
#include "src/browser/shell_login_dialog.h"
#include "src/common/shell_content_client.h"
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

// static
bool ShellResourceDispatcherHostDelegate::IsExternalScheme(
    const std::string& scheme) {
  for (const char* own : {"javascript", "data", "blob", "about", "file",
                          "filesystem", "http", "https", "ws", "wss", "qv"}) {
    if (scheme == own)
      return false;
  }
  for (size_t i = 0; i < kAppLocalSchemesCount; ++i) {
    if (scheme == kAppLocalSchemes[i])
      return false;
  }
  // An empty scheme, as in an empty URL, names no program and is refused.
  return !scheme.empty();
}

bool ShellResourceDispatcherHostDelegate::HandleExternalProtocol(
    const GURL& url,
    int child_id,
    int route_id,
    bool is_main_frame,
    bool has_user_gesture) {
  if (!IsExternalScheme(url.scheme()))
    return false;
  if (!has_user_gesture) {
    LOG(WARNING) << "Not opening " << url.possibly_invalid_spec()
                 << " with another program: only a page with Node or a user "
                    "gesture may";
    return false;
  }
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                          base::Bind(&OpenExternalOnUIThread, url));
  return true;
}

ResourceDispatcherHostLoginDelegate*
ShellResourceDispatcherHostDelegate::CreateLoginDelegate(
    net::AuthChallengeInfo* auth_info,
    net::URLRequest* request) {
  if (login_request_callback_) {
    // The member is emptied before the call, so a callback that sets a new one keeps it for the
    // next challenge. Moving alone does not guarantee an empty std::function.
    std::function<void()> callback = std::move(login_request_callback_);
    login_request_callback_ = nullptr;
    callback();
    return nullptr;
  }
  return new ShellLoginDialog(auth_info, request);
}

}  // namespace content
