#include "src/browser/shell_login_dialog.h"

#include <memory>

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "components/web_modal/web_contents_modal_dialog_manager.h"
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
#include "views/controls/textfield/textfield.h"
#include "views/widget/widget.h"
#include "views/widget/widget_delegate.h"
#include "views/widget/widget_observer.h"

namespace content {

const char ShellLoginDialog::kDialogKind[] = "login";

namespace {

Shell* ShellForView(int render_process_id, int render_view_id) {
  RenderViewHost* host =
      RenderViewHost::FromID(render_process_id, render_view_id);
  return host ? Shell::FromRenderViewHost(host) : nullptr;
}

}  // namespace

// The dialog's contents and views delegate: the two fields under the
// explanation. It keeps the dialog object alive while it exists.
class ShellLoginDialog::LoginView : public views::WidgetDelegateView,
                                    public views::WidgetObserver {
 public:
  explicit LoginView(ShellLoginDialog* owner) : owner_(owner) {
    username_ = new views::Textfield();
    username_->SetAccessibleName("Username");
    password_ = new views::Textfield();
    password_->SetAccessibleName("Password");
    AddChildView(username_);
    AddChildView(password_);
  }

  void Observe(views::Widget* widget) { widget->AddObserver(this); }
  views::Textfield* username() const { return username_; }
  views::Textfield* password() const { return password_; }

  // views::WidgetDelegate:
  std::u16string GetWindowTitle() const override {
    return u"Authentication Required";
  }
  views::View* GetInitiallyFocusedView() override { return username_; }
  void WindowClosing() override { owner_->OnDialogClosing(); }
  void DeleteDelegate() override {
    owner_->ReleaseSoon();
    owner_ = nullptr;
    views::WidgetDelegateView::DeleteDelegate();
  }

  // views::WidgetObserver:
  void OnWidgetVisibilityChanged(views::Widget* widget, bool visible) override {
    if (visible && !shown_ && widget->desktop_window()) {
      shown_ = true;
      owner_->OnDialogShown(widget->desktop_window()->id());
    }
  }
  void OnWidgetDestroying(views::Widget* widget) override {
    widget->RemoveObserver(this);
  }

 private:
  scoped_refptr<ShellLoginDialog> owner_;
  views::Textfield* username_;
  views::Textfield* password_;
  bool shown_ = false;
};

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
  Shell* shell = ShellForView(render_process_id_, render_view_id_);
  web_modal::WebContentsModalDialogManager* modal =
      shell ? web_modal::WebContentsModalDialogManager::FromWebContents(
                  shell->web_contents())
            : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  if (!modal || !modal->delegate() || !window ||
      !window->GetDesktopWindowId()) {
    // Nothing to be modal to (the view is gone or is no window's): the
    // request goes on without credentials instead of failing a check.
    LOG(WARNING) << "No window for the login dialog of " << host;
    UserCancelledAuth();
    return;
  }
  host_window_id_ = window->GetDesktopWindowId();
  explanation_ = Explanation(host, realm);
  auto* view = new LoginView(this);
  widget_ = new views::Widget();
  views::Widget::InitParams params(views::Widget::InitParams::TYPE_WINDOW);
  params.delegate = view;
  params.bounds = gfx::Rect(0, 0, 400, 200);
  params.show_in_taskbar = false;
  params.parent = window->GetHostView();
  params.name = "login_dialog";
  widget_->Init(params);
  view->Observe(widget_);
  // Shown now, or once the contents' earlier modal dialogs have gone.
  if (!modal->ShowModalDialog(widget_->GetNativeWindow()))
    widget_->Close();
}

void ShellLoginDialog::OnDialogShown(int dialog_window_id) {
  if (answered_ || dialog_id_)
    return;
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetString("title", "Authentication Required");
  fields->SetString("explanation", explanation_);
  fields->SetString("accept", "Log In");
  fields->SetString("username_label", "Username");
  fields->SetString("password_label", "Password");
  fields->SetBoolean("modal", true);
  fields->SetInteger("dialog_window", dialog_window_id);
  scoped_refptr<ShellLoginDialog> self(this);
  dialog_id_ = ui::Desktop::Get()->OpenDialog(
      kDialogKind, host_window_id_, std::move(fields),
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

void ShellLoginDialog::OnDialogClosing() {
  widget_ = nullptr;
  if (dialog_id_) {
    const int id = dialog_id_;
    dialog_id_ = 0;
    ui::Desktop::Get()->CloseDialog(id);
  }
  // Closed without an answer: the request goes on without credentials.
  UserCancelledAuth();
}

void ShellLoginDialog::ReleaseSoon() {
  BrowserThread::ReleaseSoon(BrowserThread::UI, FROM_HERE, this);
  AddRef();  // The task drops this one; the view's own goes with it.
}

void ShellLoginDialog::UserAcceptedAuth(const base::string16& username,
                                        const base::string16& password) {
  Answer(true, username, password);
  CloseDialog();
}

void ShellLoginDialog::UserCancelledAuth() {
  Answer(false, base::string16(), base::string16());
  CloseDialog();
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
  if (views::Widget* widget = widget_) {
    widget_ = nullptr;
    widget->Close();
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
