/*
 * Steers each process through its start-up hooks. A launch with a plain script hands the process
 * to Node and ends there; other launches go on to get logging, the content client, the resource
 * pack, crash reporting and some extra switches. Only the browser's main function is run from
 * here, while other process types are left to the engine. The browser and renderer clients made
 * here belong to the delegate, so it must outlive the engine's run.
 */
#include "src/shell_main_delegate.h"

#include <node.h>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/base_paths.h"
#include "base/path_service.h"
#include "base/strings/string_util.h"
#include "chrome/crash/crash_reporter_client.h"
#include "chrome/zip/zip_reader.h"
#include "content/public/common/content_switches.h"
#include "src/browser/shell_content_utility_client.h"
#include "src/renderer/shell_content_renderer_client.h"
#include "src/shell_browser_main.h"
#include "src/shell_content_browser_client.h"
#include "src/shell_switches.h"
#include "ui/base/resource/resource_bundle.h"
#include "base/win/log_event_provider.h"

namespace content {

namespace {

// {6a3e50a4-7e15-4099-8413-ec94d8c2a4b6}
const GUID kQvProviderName = {
    0x6a3e50a4, 0x7e15, 0x4099, {0x84, 0x13, 0xec, 0x94, 0xd8, 0xc2, 0xa4, 0xb6}};

// Made on first use and never deleted, so the pointer given to the crash reporter stays good until
// the process ends.
crash_reporter::CrashReporterClient* ShellCrashReporterClient() {
  static auto* client = new crash_reporter::CrashReporterClient();
  return client;
}

// A first argument that is an existing plain ".js" file (not a folder, not a
// zip archive) in the browser process turns qv into a Node program.
bool IsPlainNodeScript(const base::CommandLine& command_line) {
  const base::CommandLine::StringVector args = command_line.GetArgs();
  if (args.empty())
    return false;
  const base::FilePath path(args[0]);
  // The comparison ignores case, so "App.JS" counts as a script as well as "app.js".
  if (!base::LowerCaseEqualsASCII(path.Extension(), ".js"))
    return false;
  if (command_line.HasSwitch(switches::kProcessType))
    return false;
  if (!base::PathExists(path) || base::DirectoryExists(path))
    return false;
  zip::ZipReader reader;
  // What the file holds decides, not its name: an archive that was renamed to "app.js" opens as a
  // zip and is therefore started as a packaged app.
  return !reader.Open(path);
}

}  // namespace

ShellMainDelegate::ShellMainDelegate() = default;
ShellMainDelegate::~ShellMainDelegate() = default;

bool ShellMainDelegate::BasicStartupComplete(int* exit_code) {
  base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  // This test comes before logging and the content client are set up, so a Node program runs
  // without either. Returning true tells the engine to stop and exit with the code Node gave.
  if (IsPlainNodeScript(*command_line)) {
    *exit_code = node::Start(command_line->argc_utf8(),
                             command_line->argv_utf8());
    return true;
  }

  logging::LogEventProvider::Initialize(kQvProviderName);
  InitLogging();
  SetContentClient(&content_client_);
  return false;
}

void ShellMainDelegate::PreSandboxStartup() {
  // The client has to be in place before crash reporting starts further down, since the reporter
  // takes its settings from it.
  crash_reporter::SetCrashReporterClient(ShellCrashReporterClient());

  base::FilePath pak_file;
  base::PathService::Get(base::DIR_MODULE, &pak_file);
  pak_file = pak_file.Append(FILE_PATH_LITERAL("qv.pak"));
  // A missing pack ends the process here with a clear message, before the resource bundle tries to
  // load it.
  CHECK(base::PathExists(pak_file)) << "qv.pak is missing";
  ui::ResourceBundle::InitSharedInstanceWithPakPath(pak_file);

  base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  const std::string process_type =
      command_line->GetSwitchValueASCII(switches::kProcessType);
  // The browser has no type switch, so its type is the empty string and it passes this test; only
  // the zygote is left out.
  if (process_type != switches::kZygoteProcess)
    crash_reporter::InitializeCrashReporting(process_type);

  // Every process, also a second launch that is handed over, runs with
  // these; the hand-over strips them again.
  command_line->AppendSwitch(switches::kNoSandbox);
  // Any switch appended here must also stand in switches::kSelfAppendedSwitches, or the hand-over
  // would not strip it.
  command_line->AppendSwitch(switches::kProcessPerTab);
  command_line->AppendSwitch(switches::kAllowFileAccessFromFiles);

  if (process_type == switches::kUtilityProcess)
    ShellContentUtilityClient::PreSandboxStartup();
}

void ShellMainDelegate::SandboxInitialized(const std::string& process_type) {}

int ShellMainDelegate::RunProcess(
    const std::string& process_type,
    const MainFunctionParams& main_function_params) {
  // The answer -1 means "not handled" to the engine, which then runs its own main function for
  // that process type.
  if (!process_type.empty())
    return -1;
  return ShellBrowserMain(main_function_params);
}

void ShellMainDelegate::ProcessExiting(const std::string& process_type) {}

bool ShellMainDelegate::ShouldEnableTerminationOnHeapCorruption() {
  return true;
}

// static
void ShellMainDelegate::InitLogging() {
  base::FilePath log_filename;
  base::PathService::Get(base::DIR_EXE, &log_filename);
  log_filename = log_filename.Append(FILE_PATH_LITERAL("debug.log"));

  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();
  logging::LoggingSettings settings;
  if (command_line.HasSwitch(switches::kEnableLogging)) {
    settings.logging_dest = logging::LOG_TO_ALL;
    // This points into log_filename, which is declared outside the branch and so still exists when
    // InitLogging reads the settings.
    settings.log_file = log_filename.value().c_str();
    // Only the browser starts the file afresh; its children append, so that
    // one run's lines from every process end up together.
    settings.delete_old = command_line.HasSwitch(switches::kProcessType)
                              ? logging::APPEND_TO_OLD_LOG_FILE
                              : logging::DELETE_OLD_LOG_FILE;
  } else {
    settings.logging_dest = logging::LOG_NONE;
  }
  logging::InitLogging(settings);
  logging::SetLogItems(true /* process id */, false /* thread id */,
                       true /* time stamp */, false /* tick count */);
}

ContentBrowserClient* ShellMainDelegate::CreateContentBrowserClient() {
  // The engine gets a plain pointer and must not delete it; a second call would destroy the client
  // handed out by the first.
  browser_client_.reset(new ShellContentBrowserClient());
  return browser_client_.get();
}

ContentRendererClient* ShellMainDelegate::CreateContentRendererClient() {
  renderer_client_.reset(new ShellContentRendererClient());
  return renderer_client_.get();
}

ContentUtilityClient* ShellMainDelegate::CreateContentUtilityClient() {
  return ShellContentUtilityClient::GetInstance();
}

}  // namespace content
