#include "src/shell_browser_main_parts.h"

#include <stdio.h>

#include "base/bind.h"
#include "base/callback.h"
#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/values.h"
#include "content/public/browser/child_process_security_policy.h"
#include "content/public/browser/devtools_http_handler.h"
#include "content/public/browser/plugin_service.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/main_function_params.h"
#include "engine_changes/extensions/built_in_app_changes.h"
#include "extensions/browser/event_router.h"
#include "extensions/browser/extension_host.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/process_manager.h"
#include "extensions/browser/process_map.h"
#include "ipc/ipc_message.h"
#include "net/base/net_module.h"
#include "printing/print_job_manager.h"
#include "src/api/app/app.h"
#include "src/browser/shell_exit_signals.h"
#include "src/browser/shell_extension_system.h"
#include "src/browser/shell_extensions_browser_client.h"
#include "src/common/shell_content_client.h"
#include "src/common/shell_extensions_client.h"
#include "src/qv_package.h"
#include "src/qv_resources.h"
#include "src/qv_shell.h"
#include "src/shell_browser_context.h"
#include "src/shell_browser_main.h"
#include "src/shell_devtools_delegate.h"
#include "src/shell_switches.h"
#include "ui/base/resource/resource_bundle.h"
#include "ui/display/screen.h"
#include "url/gurl.h"

namespace content {

namespace {

// The network library's folder listings come from the resource pack; it
// asks for nothing else.
base::StringPiece NetResourceProvider(int key) {
  if (key != IDR_DIR_HEADER_HTML || !ui::ResourceBundle::HasSharedInstance())
    return base::StringPiece();
  return ui::ResourceBundle::GetSharedInstance().GetRawDataResource(key);
}

// A signal to end the application quits it as the page's App.quit() does.
void QuitFromSignal() {
  qvapi::App::Quit();
}

}  // namespace

ShellBrowserMainParts::ShellBrowserMainParts(
    const MainFunctionParams& parameters)
    : print_job_manager_(new printing::PrintJobManager()),
      parameters_(parameters) {}

ShellBrowserMainParts::~ShellBrowserMainParts() {
  print_job_manager_.reset();
  extensions_browser_client_.reset();
  extensions_client_.reset();
  process_singleton_.reset();
  package_.reset();
  off_the_record_browser_context_.reset();
  browser_context_.reset();
}

void ShellBrowserMainParts::ToolkitInitialized() {}

int ShellBrowserMainParts::PreCreateThreads() {
  int result = BrowserMainParts::PreCreateThreads();
  // The desktop's screens are the native screen of this process.
  gfx::Screen::GetNativeScreen();
  // Locating the package applies "chromium-args" to this process's command
  // line, so it happens before any browser thread starts.
  package_.reset(new qv::Package());
  for (size_t i = 0; i < kAppLocalSchemesCount; ++i) {
    ChildProcessSecurityPolicy::GetInstance()->RegisterLocalScheme(
        kAppLocalSchemes[i]);
  }
  return result;
}

void ShellBrowserMainParts::PreMainMessageLoopRun() {
  Init();
  if (parameters_.ui_task) {
    parameters_.ui_task->Run();
    delete parameters_.ui_task;
    run_message_loop_ = false;
  }
}

bool ShellBrowserMainParts::MainMessageLoopRun(int* result_code) {
  return !run_message_loop_;
}

void ShellBrowserMainParts::PostMainMessageLoopRun() {
  if (notify_result_ == ProcessSingleton::PROCESS_NONE && process_singleton_)
    process_singleton_->Cleanup();
  if (devtools_http_handler_) {
    devtools_http_handler_->Stop();
    devtools_http_handler_ = nullptr;
  }
  if (browser_context_)
    PluginService::GetInstance()->UnregisterBrowserContext(
        browser_context_.get());
  first_window_timer_.Stop();
  extension_system_ = nullptr;
  if (extensions_browser_client_) {
    extensions_browser_client_->set_shutting_down();
    // The background pages' contents go before their browser context.
    if (browser_context_) {
      extensions::KeyedServiceDependencyManager::GetInstance()->DestroyServices(
          browser_context_.get());
    }
    extensions::ExtensionsBrowserClient::Set(nullptr);
    extensions_browser_client_.reset();
  }
  browser_context_.reset();
  off_the_record_browser_context_.reset();
}

void ShellBrowserMainParts::PostDestroyThreads() {}

void ShellBrowserMainParts::Init() {
  browser_context_.reset(new ShellBrowserContext(false, package_.get()));
  browser_context_->CreateFormDatabaseService();
  off_the_record_browser_context_.reset(
      new ShellBrowserContext(true, package_.get()));
  // The extension system first: the network contexts serve the extension
  // scheme from its info map.
  InitExtensions();
  // Both network contexts exist before any renderer asks for a resource.
  browser_context_->GetRequestContext();
  off_the_record_browser_context_->GetRequestContext();

  // Cookies, storage and the cache would silently live in memory only.
  if (!browser_context_->data_folder_error().empty()) {
    FailStartup(browser_context_->data_folder_error());
    return;
  }

  process_singleton_.reset(new ProcessSingleton(
      browser_context_->GetPath(),
      base::Bind(&ShellBrowserMainParts::ProcessSingletonNotificationCallback,
                 base::Unretained(this))));
  notify_result_ = process_singleton_->NotifyOtherProcessOrCreate();
  if (notify_result_ == ProcessSingleton::PROCESS_NOTIFIED) {
    // The running instance took the command line: nothing starts here.
    run_message_loop_ = false;
    return;
  }

  net::NetModule::SetResourceProvider(&NetResourceProvider);
  Shell::SetQuitHandler(&qvapi::App::Quit);
  qv::InstallExitSignalHandlers(base::Bind(&QuitFromSignal));
  PluginService::GetInstance()->Init();
  PluginService::GetInstance()->RegisterBrowserContext(browser_context_.get());
  devtools_http_handler_ = StartShellDevToolsHttpHandler(
      browser_context_.get(), *base::CommandLine::ForCurrentProcess());

  StartBuiltInApp();
}

void ShellBrowserMainParts::InitExtensions() {
  extensions_client_ = std::make_unique<extensions::ShellExtensionsClient>();
  extensions::ExtensionsClient::Set(extensions_client_.get());
  extensions_browser_client_ =
      std::make_unique<extensions::ShellExtensionsBrowserClient>(
          browser_context_.get());
  extensions::ExtensionsBrowserClient::Set(extensions_browser_client_.get());
  extensions::InstallBuiltInAppChanges();
  extension_system_ = static_cast<extensions::ShellExtensionSystem*>(
      extensions::ExtensionSystem::Get(browser_context_.get()));
  extension_system_->InitForRegularProfile(true);
  // Every keyed service of the extension layer, for the context.
  extensions::ExtensionRegistryFactory::GetInstance();
  extensions::ProcessMapFactory::GetInstance();
  extensions::EventRouterFactory::GetInstance();
  extensions::KeyedServiceDependencyManager::GetInstance()->CreateServices(
      browser_context_.get());
}

void ShellBrowserMainParts::StartBuiltInApp() {
  extension_system_->FinishInitialization();
  base::DictionaryValue* manifest = package_->root();
  const bool loaded =
      extension_system_->LoadBuiltInApp(package_->path(), manifest);
  if (loaded)
    extension_system_->LaunchApp(extensions::kBuiltInAppId);

  // The first window, unless the application runs only in its background
  // page.
  std::string bg_script, main;
  const bool has_bg_script =
      manifest->GetString(switches::kmBgScript, &bg_script);
  if (has_bg_script && !manifest->GetString(switches::kmMain, &main)) {
    VLOG(1) << "No window: the app runs in its background page";
    return;
  }
  extensions::ExtensionHost* background =
      loaded && has_bg_script
          ? extension_system_->process_manager()->GetBackgroundHostForExtension(
                extensions::kBuiltInAppId)
          : nullptr;
  if (!background) {
    OpenFirstWindow();
    return;
  }
  // The package's background script runs before its first page; a page
  // that never finishes loading does not keep the window away.
  background->OnDidStopFirstLoad(base::Bind(
      &ShellBrowserMainParts::OpenFirstWindow, base::Unretained(this)));
  if (!first_window_opened_) {
    first_window_timer_.Start(
        FROM_HERE, base::TimeDelta::FromSeconds(kBackgroundPageWaitSeconds),
        this, &ShellBrowserMainParts::OpenFirstWindow);
  }
}

void ShellBrowserMainParts::OpenFirstWindow() {
  if (first_window_opened_ || !browser_context_)
    return;
  first_window_opened_ = true;
  first_window_timer_.Stop();
  const GURL url = package_->GetStartupURL();
  VLOG(1) << "First window URL: " << url.possibly_invalid_spec();
  Shell::Create(browser_context_.get(), url, nullptr, IPC::MSG_ROUTING_NONE);
}

void ShellBrowserMainParts::FailStartup(const std::string& message) {
  LOG(ERROR) << message;
  // Logging may be off: the user still reads why nothing started.
  if (!base::CommandLine::ForCurrentProcess()->HasSwitch(
          ::switches::kEnableLogging)) {
    fprintf(stderr, "%s\n", message.c_str());
  }
  g_exit_code = kStartupFailedExitCode;
  run_message_loop_ = false;
}

bool ShellBrowserMainParts::ProcessSingletonNotificationCallback(
    const base::CommandLine& command_line,
    const base::FilePath& current_directory) {
  bool single_instance = true;
  if (package_->root()->GetBoolean(switches::kmSingleInstance,
                                   &single_instance) &&
      !single_instance) {
    return false;
  }
  const std::string text =
      StripSelfAppendedSwitches(command_line.GetCommandLineString());
  VLOG(1) << "Second launch: " << text;
  qvapi::App::EmitOpenEvent(text);
  return true;
}

// static
std::string ShellBrowserMainParts::StripSelfAppendedSwitches(
    std::string command_line) {
  // Whole arguments only: a longer switch or a value that merely begins with
  // one of the names is the user's and stays.
  for (size_t i = 0; i < switches::kSelfAppendedSwitchesCount; ++i) {
    const std::string needle =
        std::string(" --") + switches::kSelfAppendedSwitches[i];
    size_t pos = command_line.find(needle);
    while (pos != std::string::npos) {
      const size_t end = pos + needle.size();
      if (end == command_line.size() || command_line[end] == ' ') {
        command_line.erase(pos, needle.size());
        pos = command_line.find(needle, pos);
      } else {
        pos = command_line.find(needle, end);
      }
    }
  }
  return command_line;
}

}  // namespace content
