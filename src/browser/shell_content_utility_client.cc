#include "src/browser/shell_content_utility_client.h"

#include <dlfcn.h>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/base_paths.h"
#include "base/path_service.h"
#include "content/common/utility_messages.h"
#include "content/public/utility/utility_thread.h"
#include "ipc/ipc_message_macros.h"

namespace content {

namespace {
// The PDF library keeps its conventional file name on every platform.
const char kPdfLibraryName[] = "pdf.dll";
}  // namespace

ShellContentUtilityClient::ShellContentUtilityClient() = default;
ShellContentUtilityClient::~ShellContentUtilityClient() = default;

// static
ShellContentUtilityClient* ShellContentUtilityClient::GetInstance() {
  static auto* instance = new ShellContentUtilityClient();
  return instance;
}

// static
void ShellContentUtilityClient::PreSandboxStartup() {
  base::FilePath pdf_module_path;
  if (!base::PathService::Get(base::DIR_MODULE, &pdf_module_path))
    return;
  pdf_module_path = pdf_module_path.Append(kPdfLibraryName);
  if (!base::PathExists(pdf_module_path))
    return;

  void* library = dlopen(pdf_module_path.value().c_str(), RTLD_NOW);
  if (!library) {
    LOG(WARNING) << "Couldn't load PDF plugin";
    return;
  }
  if (!dlsym(library, "RenderPDFPageToBitmap"))
    LOG(WARNING) << "Missing RenderPDFPageToBitmap";
  if (!dlsym(library, "GetPDFDocInfo"))
    LOG(WARNING) << "Missing GetPDFDocInfo";
  // Nothing in this build renders PDF pages yet, so the library is not kept.
  dlclose(library);
}

void ShellContentUtilityClient::UtilityThreadStarted() {}

void ShellContentUtilityClient::AddHandler(
    std::unique_ptr<UtilityMessageHandler> handler) {
  handlers_.push_back(std::move(handler));
}

bool ShellContentUtilityClient::OnMessageReceived(
    const IPC::Message& message) {
  if (filter_messages_ && !message_id_whitelist_.count(message.type()))
    return false;

  if (message.type() == UtilityMsg_StartupPing::ID) {
    if (UtilityThread* thread = UtilityThread::Get())
      thread->Send(new UtilityHostMsg_ProcessStarted());
    return true;
  }

  for (const auto& handler : handlers_) {
    if (handler->OnMessageReceived(message))
      return true;
  }
  return false;
}

}  // namespace content
