#include "content/browser/bad_message.h"

#include "base/logging.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/common/result_codes.h"

namespace content {
namespace bad_message {

void ReceivedBadMessage(RenderProcessHost* host,
                        BadMessageReason reason,
                        uint32_t message_type) {
  LOG(ERROR) << "Terminating renderer for bad IPC message, reason " << reason
             << ", type 0x" << std::hex << message_type << std::dec
             << ", child " << (host ? host->GetID() : -1);
  if (host)
    host->Shutdown(RESULT_CODE_KILLED_BAD_MESSAGE, false);
}

}  // namespace bad_message
}  // namespace content
