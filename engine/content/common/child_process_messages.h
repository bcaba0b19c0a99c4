// Messages every child process exchanges with the browser, class
// ChildProcessMsgStart (8). Numbers fixed, see docs/content_engine.md.

#ifndef CONTENT_COMMON_CHILD_PROCESS_MESSAGES_H_
#define CONTENT_COMMON_CHILD_PROCESS_MESSAGES_H_

#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ChildProcessMsgStart

// Browser to child: end now (the child's loop quits, the process exits 0).
IPC_MESSAGE_CONTROL0_ID(ChildProcessMsg_Shutdown, 0x80001)

// Child to browser: nothing keeps me busy; may I end? The browser answers
// ChildProcessMsg_Shutdown when it agrees.
IPC_MESSAGE_CONTROL0_ID(ChildProcessHostMsg_ShutdownRequest, 0x80064)

#endif  // CONTENT_COMMON_CHILD_PROCESS_MESSAGES_H_
