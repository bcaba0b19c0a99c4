// What the browser does with a message a renderer should never have sent:
// log it and end that renderer. The browser itself carries on.

#ifndef CONTENT_BROWSER_BAD_MESSAGE_H_
#define CONTENT_BROWSER_BAD_MESSAGE_H_

#include <stdint.h>

namespace content {

class RenderProcessHost;

namespace bad_message {

enum BadMessageReason {
  // The message's parameters did not read.
  RPH_DESERIALIZATION_FAILED = 0,
  // The message names a routing id the process was never given.
  RPH_UNKNOWN_ROUTING_ID = 1,
  // A control message of a type the browser does not take from renderers.
  RPH_UNEXPECTED_CONTROL_MESSAGE = 2,
  // A navigation committed a URL the process may not load.
  RVH_CAN_COMMIT_URL_BLOCKED = 3,
  // The message names an object the process does not own.
  RVH_UNOWNED_OBJECT = 4,
  BAD_MESSAGE_MAX
};

// Logs "Terminating renderer for bad IPC message, reason N" with the
// message type and kills |host|'s process with RESULT_CODE_KILLED_BAD_MESSAGE.
void ReceivedBadMessage(RenderProcessHost* host,
                        BadMessageReason reason,
                        uint32_t message_type);

}  // namespace bad_message
}  // namespace content

#endif  // CONTENT_BROWSER_BAD_MESSAGE_H_
