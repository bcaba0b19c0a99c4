// The engine's input messages, class InputMsgStart (4): user input for a
// page, its acknowledgement, and the page's requests for full screen and
// mouse lock with their answers. The type numbers are fixed (see
// docs/content_engine.md): 1-99 browser to renderer, 100-199 renderer to
// browser. All are routed on the view.

#ifndef CONTENT_COMMON_INPUT_MESSAGES_H_
#define CONTENT_COMMON_INPUT_MESSAGES_H_

#include "blink/public/platform/web_input_event.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_message_utils.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START InputMsgStart

IPC_STRUCT_TRAITS_BEGIN(blink::WebInputEvent)
IPC_STRUCT_TRAITS_MEMBER(type)
IPC_STRUCT_TRAITS_MEMBER(modifiers)
IPC_STRUCT_TRAITS_MEMBER(x)
IPC_STRUCT_TRAITS_MEMBER(y)
IPC_STRUCT_TRAITS_MEMBER(button)
IPC_STRUCT_TRAITS_MEMBER(click_count)
IPC_STRUCT_TRAITS_MEMBER(delta_x)
IPC_STRUCT_TRAITS_MEMBER(delta_y)
IPC_STRUCT_TRAITS_MEMBER(windows_key_code)
IPC_STRUCT_TRAITS_MEMBER(text)
IPC_STRUCT_TRAITS_END()

// Browser to renderer --------------------------------------------------------

// One input event for the page; the renderer always answers with
// InputHostMsg_HandleInputEvent_ACK, in order.
IPC_MESSAGE_ROUTED1_ID(InputMsg_HandleInputEvent,
                       0x40001,
                       blink::WebInputEvent /* event */)
// The window entered or left full screen (the answer to
// InputHostMsg_ToggleFullscreen, or the user's Escape).
IPC_MESSAGE_ROUTED1_ID(InputMsg_FullscreenChanged,
                       0x40002,
                       bool /* is_fullscreen */)
// The answer to InputHostMsg_LockMouse.
IPC_MESSAGE_ROUTED1_ID(InputMsg_LockMouse_ACK, 0x40003, bool /* succeeded */)
// The mouse lock ended from the browser's side.
IPC_MESSAGE_ROUTED0_ID(InputMsg_MouseLockLost, 0x40004)

// Renderer to browser --------------------------------------------------------

// The event of type |type| was dispatched; |handled| when the page
// consumed it (a listener cancelled it, or editing or focus used it).
IPC_MESSAGE_ROUTED2_ID(InputHostMsg_HandleInputEvent_ACK,
                       0x40064,
                       int /* type */,
                       bool /* handled */)
// The page asks for (true) or leaves (false) full screen.
IPC_MESSAGE_ROUTED1_ID(InputHostMsg_ToggleFullscreen, 0x40065, bool /* enter */)
IPC_MESSAGE_ROUTED2_ID(InputHostMsg_LockMouse,
                       0x40066,
                       bool /* user_gesture */,
                       bool /* last_unlocked_by_target */)
IPC_MESSAGE_ROUTED0_ID(InputHostMsg_UnlockMouse, 0x40067)

#endif  // CONTENT_COMMON_INPUT_MESSAGES_H_
