// Copyright (c) The qv authors.

#ifndef IPC_IPC_LISTENER_H_
#define IPC_IPC_LISTENER_H_

#include <stdint.h>

namespace IPC {

class Message;

class Listener {
 public:
  // True when the message was handled.
  virtual bool OnMessageReceived(const Message& message) = 0;

  // The peer said hello; |peer_pid| is its process id.
  virtual void OnChannelConnected(int32_t peer_pid) {}

  // The peer went away or sent bytes that are not messages. No message
  // follows.
  virtual void OnChannelError() {}

  // A handler could not read |message| (its dispatch-error flag is set).
  virtual void OnBadMessageReceived(const Message& message) {}

 protected:
  virtual ~Listener() = default;
};

}  // namespace IPC

#endif  // IPC_IPC_LISTENER_H_
