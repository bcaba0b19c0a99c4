/*
 * Turns IPC messages into byte strings and back.
 */
#include "ppapi/proxy/serialized_message.h"

namespace ppapi {

std::string SerializeMessage(const IPC::Message& message) {
  return std::string(static_cast<const char*>(message.data()), message.size());
}

bool DeserializeMessage(const std::string& bytes, IPC::Message* message) {
  // A message is at least its header.
  if (bytes.size() < sizeof(uint32_t) * 3)
    return false;
  IPC::Message read(bytes.data(), bytes.size());
  // The size the message gives itself must match the input, so trailing bytes are refused before
  // |*message| changes.
  if (read.size() != bytes.size())
    return false;
  *message = read;
  return true;
}

}  // namespace ppapi
