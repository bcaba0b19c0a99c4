// document.cookie between a renderer and the browser, in class ViewMsgStart
// (2) with fixed numbers (see docs/content_engine.md). Both are sync so a
// read right after a write sees it; the browser answers once its cookie
// store has.

#ifndef CONTENT_COMMON_COOKIE_MESSAGES_H_
#define CONTENT_COMMON_COOKIE_MESSAGES_H_

#include <string>

#include "content/common/content_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ViewMsgStart

// Renderer to browser. "name=value; name2=value2" of the cookies a script
// may read for |url| (no HttpOnly ones); empty when refused.
IPC_SYNC_MESSAGE_ROUTED2_1_ID(ViewHostMsg_GetCookies,
                              0x20080,
                              GURL /* url */,
                              GURL /* first_party_for_cookies */,
                              std::string /* cookies */)

// Renderer to browser. Stores one "name=value; attributes" line as a
// script wrote it.
IPC_SYNC_MESSAGE_ROUTED3_0_ID(ViewHostMsg_SetCookie,
                              0x20081,
                              GURL /* url */,
                              GURL /* first_party_for_cookies */,
                              std::string /* cookie */)

#endif  // CONTENT_COMMON_COOKIE_MESSAGES_H_
