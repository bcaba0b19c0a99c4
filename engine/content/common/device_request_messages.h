// Pages' device and service requests between a renderer and the browser
// (class 104), routed on the page's view: capture devices ("media"), the
// position ("geolocation") and speech recognition ("speech"). The
// parameters and replies are the services' dictionaries (see
// content/browser/device_requests/).

#ifndef CONTENT_COMMON_DEVICE_REQUEST_MESSAGES_H_
#define CONTENT_COMMON_DEVICE_REQUEST_MESSAGES_H_

#include <string>

#include "base/values.h"
#include "content/common/content_param_traits.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START DeviceRequestMsgStart

// Renderer to browser: a new request, numbered by the renderer.
IPC_MESSAGE_ROUTED4_ID(DeviceRequestHostMsg_Start,
                       0x680001,
                       int /* request_id */,
                       std::string /* service */,
                       GURL /* page origin */,
                       base::DictionaryValue /* params */)

// Renderer to browser: the page gave the request up.
IPC_MESSAGE_ROUTED1_ID(DeviceRequestHostMsg_Cancel,
                       0x680002,
                       int /* request_id */)

// Browser to renderer: a reply; the last one is final.
IPC_MESSAGE_ROUTED3_ID(DeviceRequestMsg_Reply,
                       0x680003,
                       int /* request_id */,
                       base::DictionaryValue /* reply */,
                       bool /* final */)

#endif  // CONTENT_COMMON_DEVICE_REQUEST_MESSAGES_H_
