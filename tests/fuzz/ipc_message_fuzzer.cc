// A renderer's bytes as the browser reads them: the framer cuts the stream
// into messages, and each message's payload is read as the parameter types
// messages commonly carry. Nothing may read outside the payload; a
// parameter that reads back is written again to the same bytes' meaning.

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/pickle.h"
#include "base/strings/string16.h"
#include "base/values.h"
#include "content/common/content_param_traits.h"
#include "content/common/platform_notification_messages.h"
#include "content/common/resource_messages.h"
#include "content/common/view_messages.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_framer.h"
#include "ipc/ipc_message_utils.h"
#include "url/gurl.h"

namespace {

template <typename T>
void ReadAs(const IPC::Message& message) {
  base::PickleIterator iter(message);
  T value;
  if (!IPC::ReadParam(&message, &iter, &value))
    return;
  // What was read writes out and reads back.
  IPC::Message copy(1, 2, IPC::Message::PRIORITY_NORMAL);
  IPC::WriteParam(&copy, value);
  base::PickleIterator copy_iter(copy);
  T again;
  CHECK(IPC::ReadParam(&copy, &copy_iter, &again));
}

void ReadEveryWay(const IPC::Message& message) {
  ReadAs<int>(message);
  ReadAs<std::string>(message);
  ReadAs<base::string16>(message);
  ReadAs<std::vector<std::string>>(message);
  ReadAs<std::map<std::string, int>>(message);
  ReadAs<std::tuple<int, std::string, bool>>(message);
  ReadAs<base::DictionaryValue>(message);
  ReadAs<base::ListValue>(message);
  ReadAs<base::FilePath>(message);
  ReadAs<GURL>(message);
  ReadAs<gfx::Rect>(message);
  ReadAs<std::vector<unsigned char>>(message);
  // Records renderers send the browser.
  ReadAs<ResourceHostMsg_Request>(message);
  ReadAs<ViewHostMsg_CreateWindow_Params>(message);
  ReadAs<ViewHostMsg_DidCommitNavigation_Params>(message);
  ReadAs<content::PlatformNotificationData>(message);
  ReadAs<content::WebPreferences>(message);
  ReadAs<content::WindowFeatures>(message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  // One message from exactly these bytes.
  IPC::Message message(bytes, size);
  ReadEveryWay(message);

  // The same bytes as a stream, fed in two pieces.
  IPC::MessageFramer framer;
  int messages = 0;
  auto on_message = [&messages](IPC::Message& m) {
    ReadEveryWay(m);
    return ++messages < 64;
  };
  const size_t half = size / 2;
  if (framer.ProcessBytes(bytes, half, on_message))
    framer.ProcessBytes(bytes + half, size - half, on_message);
  return 0;
}
