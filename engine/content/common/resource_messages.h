// Resource loading between a renderer and the browser, class
// ResourceMsgStart (14). Every load of a renderer goes through the browser:
// the renderer sends RequestResource (or SyncLoad) on the frame's route and
// gets ReceivedRedirect (for information; redirects are followed),
// ReceivedResponse, DataReceived chunks and one RequestComplete back on the
// same route with the same request id.
//
// Bodies flow under control: the renderer acknowledges every DataReceived
// (and SyncLoadData) chunk with DataReceived_ACK, and the browser stops
// reading from the network while too many bytes are unacknowledged. A
// synchronous load's body comes as SyncLoadData pieces before the reply
// (the renderer's IO thread collects them while its main thread waits), so
// no message has to carry a whole body.
//
// A local body whose size is known ahead, from 256 KiB to kMaxSharedBodyBytes,
// crosses whole instead: the browser reads it into a sealed memfd and sends
// its descriptor once (SharedDataReceived, or SyncLoadSharedData before a
// synchronous reply), acknowledged as one chunk. The descriptor reaches
// that body alone; the renderer maps it copy-on-write.

#ifndef CONTENT_COMMON_RESOURCE_MESSAGES_H_
#define CONTENT_COMMON_RESOURCE_MESSAGES_H_

#include <stdint.h>

#include <string>

#include "base/files/file_descriptor.h"
#include "content/common/content_param_traits.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ResourceMsgStart

IPC_STRUCT_BEGIN(ResourceHostMsg_Request)
IPC_STRUCT_MEMBER(std::string, method, "GET")
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_MEMBER(GURL, first_party_for_cookies)
IPC_STRUCT_MEMBER(std::string, referrer)
// "Name: value" lines separated by "\r\n".
IPC_STRUCT_MEMBER(std::string, headers)
IPC_STRUCT_MEMBER(int32_t, load_flags, 0)
// The request body; empty without one.
IPC_STRUCT_MEMBER(std::string, upload)
// The document of a main frame: a response to be saved becomes a download
// and the request ends with ERR_ABORTED (the page stays).
IPC_STRUCT_MEMBER(bool, is_main_frame, false)
// A navigation within a user gesture; and one a Node frame asked for (which
// counts as within one in a process that a Node frame was granted universal
// permissions for). Only such a request may hand a URL of an external
// scheme to another program.
IPC_STRUCT_MEMBER(bool, has_user_gesture, false)
IPC_STRUCT_MEMBER(bool, from_node_frame, false)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(ResourceResponseHead)
// The status line and header lines of the response, NUL-separated, ending
// in two NULs; empty for jobs without headers.
IPC_STRUCT_MEMBER(std::string, raw_headers)
IPC_STRUCT_MEMBER(int32_t, http_status_code, -1)
IPC_STRUCT_MEMBER(std::string, mime_type)
IPC_STRUCT_MEMBER(std::string, charset)
IPC_STRUCT_MEMBER(int64_t, content_length, -1)
// The URL the response came from, after redirects.
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(SyncLoadResult)
IPC_STRUCT_MEMBER(int32_t, error_code, 0)
IPC_STRUCT_MEMBER(ResourceResponseHead, head)
// Always empty on the wire: the body comes as SyncLoadData pieces.
IPC_STRUCT_MEMBER(std::string, data)
IPC_STRUCT_END()

// Renderer to browser.
IPC_MESSAGE_ROUTED2(ResourceHostMsg_RequestResource,
                    int32_t /* request_id */,
                    ResourceHostMsg_Request)
IPC_MESSAGE_CONTROL1(ResourceHostMsg_CancelRequest, int32_t /* request_id */)
IPC_SYNC_MESSAGE_ROUTED(ResourceHostMsg_SyncLoad,
                        (int32_t /* request_id */, ResourceHostMsg_Request),
                        (SyncLoadResult))

// Browser to renderer.
IPC_MESSAGE_ROUTED3(ResourceMsg_ReceivedRedirect,
                    int32_t /* request_id */,
                    GURL /* new_url */,
                    int32_t /* status code */)
IPC_MESSAGE_ROUTED2(ResourceMsg_ReceivedResponse,
                    int32_t /* request_id */,
                    ResourceResponseHead)
IPC_MESSAGE_ROUTED2(ResourceMsg_DataReceived,
                    int32_t /* request_id */,
                    std::string /* data */)
// A whole body (or, when more came than announced, its first part).
IPC_MESSAGE_ROUTED3(ResourceMsg_SharedDataReceived,
                    int32_t /* request_id */,
                    base::FileDescriptor /* sealed memfd */,
                    int64_t /* size */)
// ReceivedResponse, one DataReceived (none for an empty body) and a
// successful RequestComplete in one message, for a response read whole in
// one go (a small file): nothing is acknowledged.
IPC_MESSAGE_ROUTED3(ResourceMsg_WholeResponse,
                    int32_t /* request_id */,
                    ResourceResponseHead,
                    std::string /* data */)
IPC_MESSAGE_ROUTED2(ResourceMsg_RequestComplete,
                    int32_t /* request_id */,
                    int32_t /* net error code */)

IPC_MESSAGE_CONTROL1(ResourceHostMsg_DataReceived_ACK, int32_t /* request_id */)
IPC_MESSAGE_ROUTED2(ResourceMsg_SyncLoadData,
                    int32_t /* request_id */,
                    std::string /* data */)
IPC_MESSAGE_ROUTED3(ResourceMsg_SyncLoadSharedData,
                    int32_t /* request_id */,
                    base::FileDescriptor /* sealed memfd */,
                    int64_t /* size */)

#endif  // CONTENT_COMMON_RESOURCE_MESSAGES_H_
