// Copyright (c) The qv authors.

#ifndef IPC_IPC_MESSAGE_FILTER_H_
#define IPC_IPC_MESSAGE_FILTER_H_

#include <stdint.h>

#include "base/memory/ref_counted.h"

namespace IPC {

class Message;
class Sender;

// Sees a ChannelProxy's messages on the IO thread before the listener does.
// All methods run on the IO thread.
class MessageFilter : public base::RefCountedThreadSafe<MessageFilter> {
 public:
  MessageFilter();

  // |sender| sends on the filter's channel from the IO thread (or any other)
  // until OnFilterRemoved or OnChannelClosing.
  virtual void OnFilterAdded(Sender* sender);
  virtual void OnFilterRemoved();
  virtual void OnChannelConnected(int32_t peer_pid);
  virtual void OnChannelError();
  virtual void OnChannelClosing();

  // True when the filter handled the message; the listener then never sees
  // it.
  virtual bool OnMessageReceived(const Message& message);

 protected:
  virtual ~MessageFilter();

 private:
  friend class base::RefCountedThreadSafe<MessageFilter>;
};

}  // namespace IPC

#endif  // IPC_IPC_MESSAGE_FILTER_H_
