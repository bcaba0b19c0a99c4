/*
 * Turns each file read of the page engine into one blocking message to the browser and hands the
 * browser's result code back, so the object holds no state but its sender.
 */
#include "content/renderer/fileapi/renderer_web_file_host.h"

#include "content/common/file_utilities_messages.h"
#include "ipc/ipc_sender.h"

namespace content {

RendererWebFileHost::RendererWebFileHost(IPC::Sender* sender)
    : sender_(sender) {}

RendererWebFileHost::~RendererWebFileHost() = default;

int RendererWebFileHost::readFile(const std::string& path,
                                  int64_t offset,
                                  int64_t length,
                                  int64_t* file_size,
                                  double* last_modified,
                                  std::string* bytes) {
  int32_t error = -2;
  // The reply fills |error| and the three out parameters before Send returns. Minus two is
  // returned alike for a message that fails to go through.
  if (!sender_->Send(new FileUtilitiesMsg_ReadFile(base::FilePath(path), offset,
                                                   length, &error, file_size,
                                                   last_modified, bytes)))
    return -2;
  return error;
}

}  // namespace content
