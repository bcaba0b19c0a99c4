// Utility process messages, class UtilityMsgStart (3). The start-up ping and
// its answer have fixed types.

#ifndef CONTENT_COMMON_UTILITY_MESSAGES_H_
#define CONTENT_COMMON_UTILITY_MESSAGES_H_

#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START UtilityMsgStart

// Browser to utility: are you up? Answered by the utility client.
IPC_MESSAGE_CONTROL0_ID(UtilityMsg_StartupPing, 0x300069)

// Utility to browser: the answer to the ping.
IPC_MESSAGE_CONTROL0_ID(UtilityHostMsg_ProcessStarted, 0x3000B2)

#endif  // CONTENT_COMMON_UTILITY_MESSAGES_H_
