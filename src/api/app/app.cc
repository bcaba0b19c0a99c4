#include "src/api/app/app.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/bind.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/values.h"
#include "content/common/view_messages.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/web_contents.h"
#include "net/proxy/proxy_service.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"
#include "src/api/app/desktop_entry.h"
#include "src/api/dispatcher_host.h"
#include "src/api/shortcut/shortcut.h"
#include "src/browser/native_window.h"
#include "src/browser/net_disk_cache_remover.h"
#include "src/common/qv_messages.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "src/shell_switches.h"

namespace qvapi {

namespace {

// A renderer that does not answer will-quit must not hold the quit up.
constexpr int kWillQuitTimeoutMs = 10000;

// The renderers (by process id) already told that the application quits:
// the page's "Quit" tells every renderer and then deletes the windows, and
// the last window's end calls Quit again for its own renderer.
std::set<int>& ToldToQuit() {
  static auto* told = new std::set<int>();
  return *told;
}

void SetProxyConfigOnIOThread(
    base::WaitableEvent* done,
    scoped_refptr<net::URLRequestContextGetter> getter,
    const net::ProxyConfig& config) {
  net::URLRequestContext* context = getter->GetURLRequestContext();
  net::ProxyService* service = context ? context->proxy_service() : nullptr;
  if (service) {
    service->ResetConfigService(scoped_ptr<net::ProxyConfigService>(
        new net::ProxyConfigServiceFixed(config)));
  } else {
    LOG(ERROR) << "The request context has no proxy service";
  }
  done->Signal();
}

App::ProcessMessageHook& TestProcessMessageHook() {
  static auto* hook = new App::ProcessMessageHook();
  return *hook;
}

bool NeedsWillQuit(content::RenderProcessHost* process) {
  return ToldToQuit().insert(process->GetID()).second;
}

content::RenderProcessHost* FirstWindowProcess() {
  std::vector<content::RenderProcessHost*> processes =
      App::GetWindowProcesses();
  return processes.empty() ? nullptr : processes.front();
}

// The Shortcut object that argument 0 names for the page of |host|; null
// (logged) when it names none.
Shortcut* ShortcutArgument(const base::ListValue& arguments,
                           DispatcherHost* host) {
  int id = 0;
  if (!host || !arguments.GetInteger(0, &id)) {
    LOG(ERROR) << "A global hot key call without a Shortcut id";
    return nullptr;
  }
  return host->GetTypedApiObject<Shortcut>(id);
}

}  // namespace

// static
void App::Call(const std::string& method, const base::ListValue& arguments) {
  if (method == "Quit") {
    Quit(nullptr);
  } else if (method == "CloseAllWindows") {
    CloseAllWindows(false, false);
  } else if (method == "CrashBrowser") {
    LOG(ERROR) << "CrashBrowser requested by a page";
    volatile int* zero = nullptr;
    *zero = 0;
  }
}

// static
void App::CallSync(content::Shell* shell,
                   const std::string& method,
                   const base::ListValue& arguments,
                   base::ListValue* result,
                   DispatcherHost* dispatcher_host) {
  qv::Package* package = content::Shell::GetPackage();
  if (method == "GetDataPath") {
    if (shell && shell->web_contents()) {
      result->AppendString(
          shell->web_contents()->GetBrowserContext()->GetPath().AsUTF8Unsafe());
    }
  } else if (method == "GetArgv") {
    result->AppendStrings(GetArgv(*base::CommandLine::ForCurrentProcess(),
                                  IsSelfExtracting(package)));
  } else if (method == "GetSelfAppendedArgv") {
    result->AppendStrings(
        GetSelfAppendedArgv(*base::CommandLine::ForCurrentProcess()));
  } else if (method == "ClearCache") {
    if (content::RenderProcessHost* process = FirstWindowProcess())
      ClearCache(process);
  } else if (method == "CreateShortcut") {
    std::string path;
    arguments.GetString(0, &path);
    result->AppendBoolean(CreateShortcut(path, package));
  } else if (method == "GetPackage") {
    if (package)
      result->AppendString(package->package_string());
  } else if (method == "SetCrashDumpDir") {
    std::string directory;
    arguments.GetString(0, &directory);
  } else if (method == "RegisterGlobalHotKey") {
    Shortcut* shortcut = ShortcutArgument(arguments, dispatcher_host);
    // Registering reports its own failure to the page.
    result->AppendBoolean(shortcut && shortcut->Register());
  } else if (method == "UnregisterGlobalHotKey") {
    if (Shortcut* shortcut = ShortcutArgument(arguments, dispatcher_host))
      shortcut->Unregister();
  } else if (method == "SetProxyConfig") {
    std::string rules;
    arguments.GetString(0, &rules);
    if (content::RenderProcessHost* process = FirstWindowProcess())
      SetProxyConfig(process, rules);
  } else if (method == "DoneMenuShow") {
    if (dispatcher_host)
      dispatcher_host->QuitRunLoop();
  }
}

// static
void App::Quit(content::RenderProcessHost* process) {
  std::vector<content::RenderProcessHost*> processes;
  if (process) {
    processes.push_back(process);
  } else {
    processes = GetWindowProcesses();
    // Pages without a window (the app's background page) run their exit
    // handlers too.
    for (content::WebContents* contents :
         content::WebContents::GetAllWebContents()) {
      content::RenderProcessHost* other = contents->GetRenderProcessHost();
      if (other && std::find(processes.begin(), processes.end(), other) ==
                       processes.end())
        processes.push_back(other);
    }
  }
  for (content::RenderProcessHost* target : processes) {
    if (!NeedsWillQuit(target))
      continue;
    int unused = 0;
    auto* message = new ViewMsg_WillQuit(&unused);
    message->set_timeout_ms(kWillQuitTimeoutMs);
    // Blocks until the renderer ran its exit handlers (or has no channel).
    SendToProcess(target, message);
  }
  if (!process)
    CloseAllWindows(true, false);
  base::MessageLoop* loop = base::MessageLoop::current();
  if (loop && loop->is_running())
    loop->PostTask(FROM_HERE, base::MessageLoop::QuitWhenIdleClosure());
}

// static
void App::CloseAllWindows(bool force, bool quit) {
  // Weak copies: closing a window may delete it and others.
  std::vector<base::WeakPtr<content::Shell>> shells;
  for (content::Shell* shell : content::Shell::windows())
    shells.push_back(shell->GetWeakPtr());
  for (const base::WeakPtr<content::Shell>& weak : shells) {
    content::Shell* shell = weak.get();
    if (!shell || shell->is_devtools())
      continue;
    if (force) {
      shell->set_force_close(true);
      shell->window()->Close();
    } else if (shell->ShouldCloseWindow(quit)) {
      shell->window()->Close();
    }
  }
  if (!force)
    return;
  shells.clear();
  for (content::Shell* shell : content::Shell::windows()) {
    if (!shell->is_devtools())
      shells.push_back(shell->GetWeakPtr());
  }
  for (const base::WeakPtr<content::Shell>& weak : shells)
    delete weak.get();
}

// static
void App::EmitOpenEvent(const std::string& path) {
  for (content::RenderProcessHost* process : GetWindowProcesses())
    SendToProcess(process, new QvMsg_Open(path));
}

// static
void App::ClearCache(content::RenderProcessHost* process) {
  SendToProcess(process, new QvMsg_ClearCache());
  RemoveHttpDiskCache(process);
}

// static
void App::RemoveHttpDiskCache(content::RenderProcessHost* process) {
  content::BrowserContext* context = process->GetBrowserContext();
  if (context)
    qv::RemoveHttpDiskCache(context, process->GetID());
}

// static
void App::SetProxyConfig(content::RenderProcessHost* process,
                         const std::string& proxy_rules) {
  net::ProxyConfig config;
  config.ParseRules(proxy_rules);
  content::BrowserContext* context = process->GetBrowserContext();
  scoped_refptr<net::URLRequestContextGetter> getter =
      context ? context->GetRequestContextForRenderProcess(process->GetID())
              : nullptr;
  if (!getter) {
    LOG(ERROR) << "No request context to take the proxy rules " << proxy_rules;
    return;
  }
  base::WaitableEvent done(false, false);
  if (!getter->GetNetworkTaskRunner()->PostTask(
          FROM_HERE,
          base::Bind(&SetProxyConfigOnIOThread, &done, getter, config))) {
    LOG(ERROR) << "The network thread is gone; the proxy rules " << proxy_rules
               << " are not applied";
    return;
  }
  // The page's next request, and its getProxyForURL, see the new rules.
  done.Wait();
}

// static
std::vector<std::string> App::GetArgv(const base::CommandLine& command_line,
                                      bool self_extract) {
  const base::CommandLine::StringVector& argv = command_line.argv();
  std::vector<std::string> result;
  if (argv.size() > 1)
    result.assign(argv.begin() + 1, argv.end());
  const base::CommandLine::StringVector args = command_line.GetArgs();
  if (!self_extract && !args.empty()) {
    auto it = std::find(result.begin(), result.end(), args[0]);
    if (it != result.end())
      result.erase(it);
  }
  return result;
}

// static
std::vector<std::string> App::GetSelfAppendedArgv(
    const base::CommandLine& command_line) {
  std::vector<std::string> typed;
  for (int i = 1; i < command_line.argc_utf8(); ++i)
    typed.push_back(command_line.argv_utf8()[i]);
  std::vector<std::string> result;
  for (size_t i = 0; i < switches::kSelfAppendedSwitchesCount; ++i) {
    const std::string name = switches::kSelfAppendedSwitches[i];
    const std::string long_form = "--" + name;
    const auto typed_count = std::count(typed.begin(), typed.end(), long_form) +
                             std::count(typed.begin(), typed.end(), "-" + name);
    const auto present = std::count(command_line.argv().begin() + 1,
                                    command_line.argv().end(), long_form);
    for (auto n = present - typed_count; n > 0; --n)
      result.push_back(long_form);
  }
  return result;
}

// static
std::vector<content::RenderProcessHost*> App::GetWindowProcesses() {
  std::vector<content::RenderProcessHost*> processes;
  for (content::Shell* shell : content::Shell::windows()) {
    if (shell->is_devtools() || !shell->web_contents())
      continue;
    content::RenderProcessHost* process =
        shell->web_contents()->GetRenderProcessHost();
    if (process && std::find(processes.begin(), processes.end(), process) ==
                       processes.end()) {
      processes.push_back(process);
    }
  }
  return processes;
}

// static
void App::SendToProcess(content::RenderProcessHost* process,
                        IPC::Message* message) {
  std::unique_ptr<IPC::Message> owned(message);
  if (TestProcessMessageHook()) {
    TestProcessMessageHook()(process, *owned);
    return;
  }
  process->Send(owned.release());
}

// static
void App::SetProcessMessageHookForTesting(ProcessMessageHook hook) {
  TestProcessMessageHook() = std::move(hook);
}

// static
void App::ResetForTesting() {
  ToldToQuit().clear();
}

// static
bool App::CreateShortcut(const std::string& path, qv::Package* package) {
  std::string app_id;
  std::string name;
  if (package && package->root()) {
    package->root()->GetString(switches::kmName, &name);
    if (!package->root()->GetString("app-id", &app_id))
      app_id = name;
  }
  if (app_id.empty()) {
    LOG(ERROR) << "Cannot create a shortcut without an application id";
    return false;
  }
  base::FilePath entry = ResolveDesktopEntryPath(path, app_id);
  if (entry.empty()) {
    LOG(ERROR) << "Refused the shortcut path " << path;
    return false;
  }
  return WriteDesktopEntry(entry, qv::Package::GetSelfPath(), app_id,
                           name.empty() ? app_id : name);
}

// static
bool App::IsSelfExtracting(qv::Package* package) {
  return !package || package->self_extract();
}

}  // namespace qvapi
