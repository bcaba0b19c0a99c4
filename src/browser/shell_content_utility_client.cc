#include "src/browser/shell_content_utility_client.h"

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "content/common/utility_messages.h"
#include "content/public/utility/utility_thread.h"
#include "ipc/ipc_message_macros.h"
#include "src/utility/printing_handler.h"

namespace content {

ShellContentUtilityClient::ShellContentUtilityClient() {
  handlers_.push_back(std::make_unique<printing::PrintingHandler>());
}
ShellContentUtilityClient::~ShellContentUtilityClient() = default;

// static
ShellContentUtilityClient* ShellContentUtilityClient::GetInstance() {
  static auto* instance = new ShellContentUtilityClient();
  return instance;
}

// static
void ShellContentUtilityClient::PreSandboxStartup() {
  printing::PrintingHandler::PreSandboxStartup();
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
