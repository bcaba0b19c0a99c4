#include "content/public/app/content_main.h"

#include <map>
#include <memory>

#include "base/command_line.h"
#include "base/logging.h"
#include "content/app/process_type_mains.h"
#include "content/common/url_schemes.h"
#include "content/public/app/content_main_delegate.h"
#include "content/public/browser/browser_main_runner.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/main_function_params.h"

namespace content {

namespace {

std::map<std::string, ProcessTypeMainFunction>& ProcessTypeMains() {
  static auto* mains = new std::map<std::string, ProcessTypeMainFunction>();
  return *mains;
}

// The embedder's own content client may be missing; the engine then uses an
// empty one so that every role can still ask it.
ContentClient* EnsureContentClient() {
  if (!GetContentClient()) {
    static ContentClient* empty_client = new ContentClient();
    SetContentClient(empty_client);
  }
  return GetContentClient();
}

}  // namespace

// Hands the role clients made by the delegate to the content client.
class ContentClientInitializer {
 public:
  static void Set(const std::string& process_type,
                  ContentMainDelegate* delegate) {
    ContentClient* client = EnsureContentClient();
    if (process_type.empty())
      client->browser_ = delegate->CreateContentBrowserClient();
    client->plugin_ = delegate->CreateContentPluginClient();
    if (process_type == switches::kRendererProcess)
      client->renderer_ = delegate->CreateContentRendererClient();
    if (process_type == switches::kUtilityProcess)
      client->utility_ = delegate->CreateContentUtilityClient();
  }
};

void RegisterProcessTypeMain(const std::string& process_type,
                             ProcessTypeMainFunction main_function) {
  ProcessTypeMains()[process_type] = main_function;
}

ProcessTypeMainFunction GetProcessTypeMain(const std::string& process_type) {
  auto it = ProcessTypeMains().find(process_type);
  return it == ProcessTypeMains().end() ? nullptr : it->second;
}

int BrowserMain(const MainFunctionParams& parameters) {
  std::unique_ptr<BrowserMainRunner> runner = BrowserMainRunner::Create();
  int exit_code = runner->Initialize(parameters);
  if (exit_code >= 0)
    return exit_code;
  exit_code = runner->Run();
  runner->Shutdown();
  return exit_code;
}

void InitializeSandboxInfo(sandbox::SandboxInterfaceInfo* info) {
  if (info)
    info->initialized = true;
}

int ContentMain(const ContentMainParams& params) {
  ContentMainDelegate* delegate = params.delegate;
  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();

  int exit_code = 0;
  if (delegate && delegate->BasicStartupComplete(&exit_code))
    return exit_code;

  const std::string process_type =
      command_line.GetSwitchValueASCII(switches::kProcessType);
  if (delegate)
    ContentClientInitializer::Set(process_type, delegate);
  else
    EnsureContentClient();
  RegisterContentSchemes();

  if (delegate) {
    delegate->PreSandboxStartup();
    delegate->SandboxInitialized(process_type);
  }

  RegisterBuiltInProcessTypeMains();
  MainFunctionParams main_params(command_line);
  exit_code = delegate ? delegate->RunProcess(process_type, main_params) : -1;
  if (exit_code < 0) {
    if (process_type.empty()) {
      exit_code = BrowserMain(main_params);
    } else if (ProcessTypeMainFunction role_main =
                   GetProcessTypeMain(process_type)) {
      exit_code = role_main(main_params);
    } else {
      LOG(ERROR) << "Unknown process type: " << process_type;
      exit_code = 1;
    }
  }

  if (delegate)
    delegate->ProcessExiting(process_type);
  return exit_code;
}

}  // namespace content
