// Resource calls carry their messages as bytes (header and payload as on
// the wire).

#ifndef PPAPI_PROXY_SERIALIZED_MESSAGE_H_
#define PPAPI_PROXY_SERIALIZED_MESSAGE_H_

#include <string>

#include "ipc/ipc_message.h"

namespace ppapi {

std::string SerializeMessage(const IPC::Message& message);
// False (|*message| untouched) for bytes that are not one whole message.
bool DeserializeMessage(const std::string& bytes, IPC::Message* message);

}  // namespace ppapi

#endif  // PPAPI_PROXY_SERIALIZED_MESSAGE_H_
