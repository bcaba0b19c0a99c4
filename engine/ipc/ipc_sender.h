// Copyright (c) The qv authors.

#ifndef IPC_IPC_SENDER_H_
#define IPC_IPC_SENDER_H_

namespace IPC {

class Message;

class Sender {
 public:
  // Takes ownership of |msg| whatever the outcome. False when the message
  // could not be sent (for a sync message: no good reply came back).
  virtual bool Send(Message* msg) = 0;

 protected:
  virtual ~Sender() = default;
};

}  // namespace IPC

#endif  // IPC_IPC_SENDER_H_
