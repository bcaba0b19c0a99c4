#include "src/api/window/window.h"

#include <algorithm>

#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "src/api/dispatcher_host.h"
#include "src/api/menu/menu.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace qvapi {

constexpr char Window::kTypeName[];

Window::Window(int id,
               const base::WeakPtr<DispatcherHost>& dispatcher_host,
               const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option), weak_ptr_factory_(this) {
  registrar_.Add(this, content::NOTIFICATION_COOKIE_CHANGED,
                 content::NotificationService::AllSources());
  DispatcherHost* host = dispatcher_host.get();
  content::Shell* shell = host ? host->GetShell() : nullptr;
  if (!shell) {
    LOG(ERROR) << "Window object " << id << " has no shell window";
    return;
  }
  shell_ = shell->GetWeakPtr();
  shell->set_id(id);
}

Window::~Window() {
  content::Shell* shell = shell_.get();
  if (shell && shell->id() == id_)
    shell->set_id(-1);
}

const char* Window::GetTypeName() const {
  return kTypeName;
}

qv::NativeWindow* Window::native_window() const {
  content::Shell* shell = shell_.get();
  return shell ? shell->window() : nullptr;
}

void Window::Call(const std::string& method, const base::ListValue& arguments) {
  // The cookie store is the view's, whether or not a shell shows it.
  if (CallCookieMethod(method, arguments))
    return;
  content::Shell* shell = shell_.get();
  qv::NativeWindow* window = native_window();
  if (!shell || !window)
    return;

  if (method == "Show") {
    window->Show();
  } else if (method == "Hide") {
    window->Hide();
  } else if (method == "Maximize") {
    window->Maximize();
  } else if (method == "Unmaximize") {
    window->Unmaximize();
  } else if (method == "Minimize") {
    window->Minimize();
  } else if (method == "Restore") {
    window->Restore();
  } else if (method == "Close") {
    bool force = false;
    arguments.GetBoolean(0, &force);
    shell->set_force_close(force);
    // May delete the shell, its contents and so this object.
    window->Close();
  } else if (method == "Focus") {
    window->Focus(true);
  } else if (method == "Blur") {
    window->Focus(false);
  } else if (method == "EnterFullscreen") {
    window->SetFullscreen(true);
  } else if (method == "LeaveFullscreen") {
    window->SetFullscreen(false);
  } else if (method == "ToggleFullscreen") {
    window->SetFullscreen(!window->IsFullscreen());
  } else if (method == "EnterKioskMode") {
    window->SetKiosk(true);
  } else if (method == "LeaveKioskMode") {
    window->SetKiosk(false);
  } else if (method == "ToggleKioskMode") {
    window->SetKiosk(!window->IsKiosk());
  } else if (method == "SetPosition") {
    std::string position;
    if (arguments.GetString(0, &position))
      window->SetPosition(position);
  } else if (method == "ResizeTo") {
    int width = 0, height = 0;
    if (arguments.GetInteger(0, &width) && arguments.GetInteger(1, &height))
      window->SetSize(gfx::Size(std::max(0, width), std::max(0, height)));
  } else if (method == "SetMaximumSize" || method == "SetMinimumSize") {
    int width = 0, height = 0;
    if (!arguments.GetInteger(0, &width) || !arguments.GetInteger(1, &height))
      return;
    if (method == "SetMaximumSize")
      window->SetMaximumSize(width, height);
    else
      window->SetMinimumSize(width, height);
  } else if (method == "SetResizable" || method == "SetAlwaysOnTop" ||
             method == "SetShowInTaskbar" ||
             method == "SetVisibleOnAllWorkspaces" ||
             method == "SetTransparent") {
    bool flag = false;
    if (!arguments.GetBoolean(0, &flag))
      return;
    if (method == "SetResizable")
      window->SetResizable(flag);
    else if (method == "SetAlwaysOnTop")
      window->SetAlwaysOnTop(flag);
    else if (method == "SetShowInTaskbar")
      window->SetShowInTaskbar(flag);
    else if (method == "SetVisibleOnAllWorkspaces")
      window->SetVisibleOnAllWorkspaces(flag);
    else
      window->SetTransparent(flag);
  } else if (method == "MoveTo") {
    int x = 0, y = 0;
    if (arguments.GetInteger(0, &x) && arguments.GetInteger(1, &y))
      window->Move(gfx::Rect(x, y, 0, 0));
  } else if (method == "RequestAttention") {
    int count = 0;
    if (arguments.GetInteger(0, &count))
      window->RequestAttention(count);
  } else if (method == "SetBadgeLabel") {
    std::string badge;
    if (arguments.GetString(0, &badge))
      window->SetBadgeLabel(badge);
  } else if (method == "SetProgressBar") {
    double progress = 0;
    if (arguments.GetDouble(0, &progress))
      window->SetProgressBar(progress);
  } else if (method == "SetMenu") {
    int menu_id = 0;
    DispatcherHost* host = dispatcher_host();
    if (!arguments.GetInteger(0, &menu_id) || !host)
      return;
    // A wrong id is logged by the lookup and changes nothing.
    if (Menu* menu = host->GetTypedApiObject<Menu>(menu_id))
      window->SetMenu(menu);
  } else if (method == "ClearMenu") {
    window->SetMenu(nullptr);
  } else if (method == "Reload") {
    int type = 0;
    // A reload in a new process deletes this object with its view's host.
    if (arguments.GetInteger(0, &type))
      shell->Reload(type);
  } else if (method == "CapturePage") {
    std::string format;
    if (arguments.GetString(0, &format))
      window->CapturePage(format);
  } else if (method == "CloseDevTools") {
    shell->CloseDevTools();
  }
}

void Window::CallSync(const std::string& method,
                      const base::ListValue& arguments,
                      base::ListValue* result) {
  content::Shell* shell = shell_.get();
  qv::NativeWindow* window = native_window();
  if (!shell || !window)
    return;

  if (method == "IsFullscreen") {
    result->AppendBoolean(window->IsFullscreen());
  } else if (method == "IsKioskMode") {
    result->AppendBoolean(window->IsKiosk());
  } else if (method == "GetSize") {
    gfx::Size size = window->GetSize();
    result->AppendInteger(size.width());
    result->AppendInteger(size.height());
  } else if (method == "GetPosition") {
    gfx::Point position = window->GetPosition();
    result->AppendInteger(position.x());
    result->AppendInteger(position.y());
  } else if (method == "IsTransparent") {
    result->AppendBoolean(window->IsTransparent());
  } else if (method == "IsDevToolsOpen") {
    result->AppendBoolean(shell->devtools_window() != nullptr);
  } else if (method == "ShowDevTools") {
    std::string jail_id;
    bool headless = false;
    arguments.GetString(0, &jail_id);
    arguments.GetBoolean(1, &headless);
    shell->ShowDevTools(jail_id.c_str(), headless);
    if (headless) {
      result->AppendInteger(0);
    } else {
      shell->CreateDevToolsWindowObject();
      result->AppendInteger(shell->devtools_window_id());
    }
  }
}

}  // namespace qvapi
