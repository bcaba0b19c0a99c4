#include "src/browser/shell_login_dialog.h"

#include <memory>

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/resource_request_info.h"
#include "content/public/browser/web_contents.h"
#include "net/base/auth.h"
#include "net/url_request/url_request.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"

namespace content {

const char ShellLoginDialog::kDialogKind[] = "login";

namespace {

// The desktop window showing the view, or 0 when it has none.
int WindowIdForView(int render_process_id, int render_view_id) {
  RenderViewHost* host =
      RenderViewHost::FromID(render_process_id, render_view_id);
  Shell* shell = host ? Shell::FromRenderViewHost(host) : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetDesktopWindowId() : 0;
}

}  // namespace

ShellLoginDialog::ShellLoginDialog(net::AuthChallengeInfo* auth_info,
                                   net::URLRequest* request)
    : auth_info_(auth_info), request_(request) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  if (const ResourceRequestInfo* info =
          ResourceRequestInfo::ForRequest(request))
    info->GetAssociatedRenderView(&render_process_id_, &render_view_id_);
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&ShellLoginDialog::PrepareDialog, make_scoped_refptr(this),
                 auth_info->challenger.ToString(),
                 base::UTF8ToUTF16(auth_info->realm)));
}

ShellLoginDialog::~ShellLoginDialog() = default;

// static
base::string16 ShellLoginDialog::Explanation(const std::string& host,
                                             const base::string16& realm) {
  base::string16 text = base::UTF8ToUTF16("The server " + host +
                                          " requires a username and password.");
  if (!realm.empty())
    text += base::UTF8ToUTF16(" The server says: ") + realm;
  return text;
}

void ShellLoginDialog::PrepareDialog(const std::string& host,
                                     const base::string16& realm) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (answered_)
    return;  // The request went away before the dialog could show.
  const int window_id = WindowIdForView(render_process_id_, render_view_id_);
  if (!window_id) {
    // Nothing to be modal to (the view is gone or is no window's): the
    // request goes on without credentials instead of failing a check.
    LOG(WARNING) << "No window for the login dialog of " << host;
    UserCancelledAuth();
    return;
  }
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetString("title", "Authentication Required");
  fields->SetString("explanation", Explanation(host, realm));
  fields->SetString("accept", "Log In");
  fields->SetString("username_label", "Username");
  fields->SetString("password_label", "Password");
  scoped_refptr<ShellLoginDialog> self(this);
  dialog_id_ = ui::Desktop::Get()->OpenDialog(
      kDialogKind, window_id, std::move(fields),
      [self](const base::Value& answer) { self->OnAnswer(answer); });
}

void ShellLoginDialog::OnAnswer(const base::Value& answer) {
  dialog_id_ = 0;
  const base::DictionaryValue* fields = nullptr;
  base::string16 username, password;
  if (answer.GetAsDictionary(&fields) &&
      fields->GetString("username", &username)) {
    fields->GetString("password", &password);
    UserAcceptedAuth(username, password);
  } else {
    UserCancelledAuth();
  }
}

void ShellLoginDialog::UserAcceptedAuth(const base::string16& username,
                                        const base::string16& password) {
  Answer(true, username, password);
}

void ShellLoginDialog::UserCancelledAuth() {
  Answer(false, base::string16(), base::string16());
}

void ShellLoginDialog::Answer(bool success,
                              const base::string16& username,
                              const base::string16& password) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (answered_)
    return;
  answered_ = true;
  BrowserThread::PostTask(
      BrowserThread::IO, FROM_HERE,
      base::Bind(&ShellLoginDialog::SendAuthToRequester,
                 make_scoped_refptr(this), success, username, password));
}

void ShellLoginDialog::OnRequestCancelled() {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  request_ = nullptr;
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&ShellLoginDialog::CloseDialog, make_scoped_refptr(this)));
}

void ShellLoginDialog::CloseDialog() {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  answered_ = true;
  if (dialog_id_) {
    const int id = dialog_id_;
    dialog_id_ = 0;
    // Its callback (holding a reference) goes with it.
    ui::Desktop::Get()->CloseDialog(id);
  }
}

void ShellLoginDialog::SendAuthToRequester(bool success,
                                           const base::string16& username,
                                           const base::string16& password) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  net::URLRequest* request = request_;
  request_ = nullptr;
  if (!request)
    return;
  // Dropped first: answering may finish the request and its loader.
  scoped_refptr<ShellLoginDialog> keep_alive(this);
  if (ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get())
    host->ClearLoginDelegateForRequest(request);
  if (success)
    request->SetAuth(net::AuthCredentials(username, password));
  else
    request->CancelAuth();
}

}  // namespace content
