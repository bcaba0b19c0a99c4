// Reading files the renderer was given, class FileUtilitiesMsgStart (18),
// control messages. The browser reads only what the child-process security
// policy lets that renderer read.

#ifndef CONTENT_COMMON_FILE_UTILITIES_MESSAGES_H_
#define CONTENT_COMMON_FILE_UTILITIES_MESSAGES_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START FileUtilitiesMsgStart

// Up to |length| bytes of |path| from |offset| (length 0: only the size and
// modification time). |error| is a net error code (0: read; -10 access
// denied; -6 not found; -2 failed); |last_modified| is in milliseconds
// since the epoch.
IPC_SYNC_MESSAGE_CONTROL_ID(FileUtilitiesMsg_ReadFile,
                            0x120064,
                            (base::FilePath /* path */,
                             int64_t /* offset */,
                             int64_t /* length */),
                            (int32_t /* error */,
                             int64_t /* file_size */,
                             double /* last_modified */,
                             std::string /* bytes */))

#endif  // CONTENT_COMMON_FILE_UTILITIES_MESSAGES_H_
