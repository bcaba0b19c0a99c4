#include "src/api/dispatcher_host.h"

#include <stdio.h>

#include <map>
#include <memory>
#include <utility>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/values.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/common/content_switches.h"
#include "ipc/ipc_message_macros.h"
#include "src/api/api_object_factory.h"
#include "src/api/app/app.h"
#include "src/api/base/base.h"
#include "src/api/screen/screen.h"
#include "src/api/shell/shell.h"
#include "src/common/qv_messages.h"
#include "src/qv_shell.h"
#include "src/shell_browser_context.h"
#include "src/shell_switches.h"
#include "url/gurl.h"

namespace qvapi {

namespace {

// Every live host by the view host it serves; owns nothing.
std::map<content::RenderViewHost*, DispatcherHost*>& DispatcherHosts() {
  static auto* g_dispatcher_hosts =
      new std::map<content::RenderViewHost*, DispatcherHost*>();
  return *g_dispatcher_hosts;
}

DispatcherHost::SendHook& TestSendHook() {
  static auto* hook = new DispatcherHost::SendHook();
  return *hook;
}

// Makes the hosts of one web contents: one for the view it has now (a
// window opened by a page already has its view) and one for each view it
// creates later (the first navigation, a reload in a new process).
class HostAttacher : public content::WebContentsObserver {
 public:
  explicit HostAttacher(content::WebContents* web_contents)
      : content::WebContentsObserver(web_contents) {
    EnsureHost(web_contents->GetRenderViewHost());
  }

  void RenderViewCreated(content::RenderViewHost* render_view_host) override {
    EnsureHost(render_view_host);
  }
  void WebContentsDestroyed() override { delete this; }

 private:
  static void EnsureHost(content::RenderViewHost* render_view_host) {
    if (render_view_host &&
        !DispatcherHost::FromRenderViewHost(render_view_host)) {
      new DispatcherHost(render_view_host);
    }
  }
};

// A page without a window (the app's background page) may be all that
// runs: its errors reach standard error even without logging.
void PrintWindowlessError(const std::string& message) {
  LOG(ERROR) << message;
  if (!base::CommandLine::ForCurrentProcess()->HasSwitch(
          ::switches::kEnableLogging))
    fprintf(stderr, "%s\n", message.c_str());
}

// An inject script name a page may hand to a new window: a plain relative
// name, read later below the package root.
bool IsSafeInjectName(const std::string& name) {
  base::FilePath path = base::FilePath::FromUTF8Unsafe(name);
  return !name.empty() && !path.IsAbsolute() && !path.ReferencesParent();
}

}  // namespace

DispatcherHost::DispatcherHost(content::RenderViewHost* render_view_host)
    : content::WebContentsObserver(
          content::WebContents::FromRenderViewHost(render_view_host)),
      render_view_host_(render_view_host),
      weak_ptr_factory_(this) {
  DispatcherHosts()[render_view_host_] = this;
}

DispatcherHost::~DispatcherHost() {
  auto it = DispatcherHosts().find(render_view_host_);
  if (it != DispatcherHosts().end() && it->second == this)
    DispatcherHosts().erase(it);
  // Objects made by other hosts that still point here see a null host, and
  // ours must not reach this host while they go.
  weak_ptr_factory_.InvalidateWeakPtrs();
  std::set<int> objects;
  objects.swap(objects_);
  for (int id : objects)
    ObjectRegistry::Get()->Remove(id);
}

// static
void DispatcherHost::AttachToWebContents(content::WebContents* web_contents) {
  if (web_contents)
    new HostAttacher(web_contents);
}

// static
DispatcherHost* DispatcherHost::FromRenderViewHost(
    content::RenderViewHost* render_view_host) {
  auto it = DispatcherHosts().find(render_view_host);
  return it == DispatcherHosts().end() ? nullptr : it->second;
}

// static
Base* DispatcherHost::GetApiObject(int id) {
  return ObjectRegistry::Get()->Lookup(id);
}

// static
int DispatcherHost::AllocateObjectId() {
  return ObjectRegistry::Get()->AllocateId();
}

// static
void DispatcherHost::ClearObjectRegistry() {
  ObjectRegistry::Get()->Clear();
}

// static
void DispatcherHost::SetSendHookForTesting(SendHook hook) {
  TestSendHook() = std::move(hook);
}

content::Shell* DispatcherHost::GetShell() const {
  return content::Shell::FromRenderViewHost(render_view_host_);
}

int DispatcherHost::render_process_id() const {
  content::RenderProcessHost* process = render_view_host_->GetProcess();
  return process ? process->GetID() : ObjectRegistry::kBrowserProcess;
}

void DispatcherHost::QuitRunLoop() {
  if (!run_loop_)
    return;
  base::RunLoop* run_loop = run_loop_;
  run_loop_ = nullptr;
  run_loop->Quit();
}

bool DispatcherHost::AllocateObject(int id,
                                    const std::string& type,
                                    const base::DictionaryValue& option) {
  if (!ObjectRegistry::Get()->IsIssued(id) ||
      ObjectRegistry::Get()->Lookup(id)) {
    LOG(ERROR) << "Refused to allocate " << type << " under id " << id
               << ": the id is not free";
    return false;
  }
  std::unique_ptr<Base> object =
      CreateApiObject(type, id, weak_ptr_factory_.GetWeakPtr(), option);
  if (!object)
    return false;
  if (!ObjectRegistry::Get()->Add(std::move(object), render_process_id()))
    return false;
  objects_.insert(id);
  return true;
}

void DispatcherHost::SendEvent(Base* object,
                               const std::string& event,
                               const base::ListValue& arguments) {
  Send(new QvViewMsg_Object_On_Event(routing_id(), object->id(), event,
                                     arguments));
}

bool DispatcherHost::Send(IPC::Message* message) {
  if (TestSendHook()) {
    std::unique_ptr<IPC::Message> owned(message);
    TestSendHook()(*owned);
    return true;
  }
  return content::WebContentsObserver::Send(message);
}

bool DispatcherHost::OnMessageReceived(const IPC::Message& message) {
  // The contents offers every view's messages to every observer; only our
  // own view's are ours.
  if (!web_contents() ||
      web_contents()->GetRenderViewHost() != render_view_host_)
    return false;
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(DispatcherHost, message)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_AllocateObject, OnAllocateObject)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_DeallocateObject, OnDeallocateObject)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CallObjectMethod, OnCallObjectMethod)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CallObjectMethodSync,
                      OnCallObjectMethodSync)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CallStaticMethod, OnCallStaticMethod)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CallStaticMethodSync,
                      OnCallStaticMethodSync)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_GetShellId, OnGetShellId)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CreateShell, OnCreateShell)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_UncaughtException, OnUncaughtException)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_AllocateId, OnAllocateId)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_SetForceClose, OnSetForceClose)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_CloseEventTaken, OnCloseEventTaken)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void DispatcherHost::RenderViewDeleted(
    content::RenderViewHost* render_view_host) {
  // The contents swapped to a new view (a reload in a new process); that
  // view gets its own host.
  if (render_view_host == render_view_host_)
    delete this;
}

void DispatcherHost::WebContentsDestroyed() {
  delete this;
}

void DispatcherHost::OnAllocateObject(int object_id,
                                      const std::string& type,
                                      const base::DictionaryValue& option) {
  AllocateObject(object_id, type, option);
}

void DispatcherHost::OnDeallocateObject(int object_id) {
  ObjectRegistry* registry = ObjectRegistry::Get();
  if (!registry->Lookup(object_id))
    return;  // Already gone with its host, or never made.
  if (!registry->CanAccess(object_id, render_process_id())) {
    LOG(ERROR) << "Refused to deallocate API object " << object_id
               << " of another renderer";
    return;
  }
  objects_.erase(object_id);
  registry->Remove(object_id);
}

void DispatcherHost::OnCallObjectMethod(int object_id,
                                        const std::string& type,
                                        const std::string& method,
                                        const base::ListValue& arguments) {
  Base* object = ObjectRegistry::Get()->LookupForProcess(
      object_id, render_process_id(), type);
  // May delete this host (a reload in a new process); nothing may follow.
  if (object)
    object->Call(method, arguments);
}

void DispatcherHost::OnCallObjectMethodSync(int object_id,
                                            const std::string& type,
                                            const std::string& method,
                                            const base::ListValue& arguments,
                                            base::ListValue* result) {
  Base* object = ObjectRegistry::Get()->LookupForProcess(
      object_id, render_process_id(), type);
  if (object)
    object->CallSync(method, arguments, result);
}

void DispatcherHost::OnCallStaticMethod(const std::string& type,
                                        const std::string& method,
                                        const base::ListValue& arguments) {
  if (type == "Shell") {
    Shell::Call(method, arguments);
  } else if (type == "App") {
    App::Call(method, arguments);
  } else {
    LOG(ERROR) << "Static method " << method << " of unsupported type " << type;
  }
}

void DispatcherHost::OnCallStaticMethodSync(const std::string& type,
                                            const std::string& method,
                                            const base::ListValue& arguments,
                                            base::ListValue* result) {
  if (type == "App") {
    App::CallSync(GetShell(), method, arguments, result, this);
  } else if (type == "Screen") {
    Screen::Call(this, method, arguments, result);
  } else {
    LOG(ERROR) << "Static method " << method << " of unsupported type " << type;
  }
}

void DispatcherHost::OnGetShellId(int* id) {
  content::Shell* shell = GetShell();
  *id = shell ? shell->id() : -1;
}

void DispatcherHost::OnCreateShell(const std::string& url,
                                   const base::DictionaryValue& manifest,
                                   int* routing_id) {
  *routing_id = -1;
  content::WebContents* opener = web_contents();
  GURL new_url(url);
  if (!opener || (!url.empty() && !new_url.is_valid())) {
    LOG(ERROR) << "Refused to open a window for the URL " << url;
    return;
  }
  content::BrowserContext* browser_context = opener->GetBrowserContext();
  std::unique_ptr<base::DictionaryValue> window_manifest = manifest.DeepCopy();

  bool new_instance = false;
  window_manifest->GetBoolean(switches::kmNewInstance, &new_instance);
  auto* shell_context =
      dynamic_cast<content::ShellBrowserContext*>(browser_context);
  if (new_instance && shell_context)
    shell_context->set_new_renderer(true);

  content::WebContents::CreateParams create_params(
      browser_context, new_instance ? nullptr : opener->GetSiteInstance());
  create_params.opener = opener;
  struct InjectKey {
    const char* key;
    std::string* member;
  } inject_keys[] = {
      {switches::kmInjectJSDocStart, &create_params.inject_js_start},
      {switches::kmInjectJSDocEnd, &create_params.inject_js_end},
      {switches::kmInjectCSS, &create_params.inject_css},
  };
  for (const InjectKey& inject : inject_keys) {
    std::string name;
    if (!window_manifest->GetString(inject.key, &name))
      continue;
    if (IsSafeInjectName(name))
      *inject.member = name;
    else
      LOG(ERROR) << "Ignored " << inject.key << " \"" << name
                 << "\": not a file name inside the package";
  }

  content::WebContents* new_contents =
      content::WebContents::Create(create_params);
  content::Shell::CreateNewWindow(opener, new_url, *window_manifest,
                                  new_contents);

  if (new_instance && shell_context)
    shell_context->set_new_renderer(false);

  *routing_id = new_contents->GetRoutingID();

  int object_id = 0;
  if (window_manifest->GetInteger("object_id", &object_id)) {
    DispatcherHost* new_host =
        FromRenderViewHost(new_contents->GetRenderViewHost());
    // The Window object lives with the new window's view; the opener, which
    // holds the page object, may address it too.
    if (new_host &&
        new_host->AllocateObject(object_id, "Window", *window_manifest)) {
      ObjectRegistry::Get()->AllowProcess(object_id, render_process_id());
    }
  }
}

void DispatcherHost::OnUncaughtException(const std::string& text) {
  if (content::Shell* shell = GetShell())
    shell->PrintCriticalError("Uncaught node.js Error: " + text);
  else
    PrintWindowlessError("Uncaught node.js Error: " + text);
}

void DispatcherHost::OnAllocateId(int* id) {
  *id = ObjectRegistry::Get()->AllocateId();
}

void DispatcherHost::OnCloseEventTaken() {
  if (content::Shell* shell = GetShell())
    shell->OnCloseEventTaken();
}

void DispatcherHost::OnSetForceClose(bool force, int* unused) {
  if (content::Shell* shell = GetShell())
    shell->set_force_close(force);
  *unused = 0;
}

}  // namespace qvapi
