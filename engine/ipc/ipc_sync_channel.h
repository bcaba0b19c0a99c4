// Copyright (c) The qv authors.
// A ChannelProxy whose Send of a sync message blocks the calling thread until
// the matching reply arrives, the channel fails, or the message's timeout
// passes. While the listener thread waits it still dispatches incoming sync
// requests (and messages flagged unblock) of every sync channel whose
// listener runs on that thread, together with the messages that arrived on
// the same channel before them, so two processes that call each other
// synchronously at the same time cannot deadlock.
//
// The listener thread reads the replies to its own sync sends itself, from
// a reply socket made on its first one (see Channel), so that a call costs
// no wake-up of the IO thread; a reply still waits for the messages the
// peer sent before it to be received by the IO thread.

#ifndef IPC_IPC_SYNC_CHANNEL_H_
#define IPC_IPC_SYNC_CHANNEL_H_

#include <memory>

#include "ipc/ipc_channel_proxy.h"

namespace IPC {

class SyncChannel : public ChannelProxy {
 public:
  static std::unique_ptr<SyncChannel> Create(
      const ChannelHandle& channel_handle,
      Channel::Mode mode,
      Listener* listener,
      const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner,
      bool create_pipe_now);

  // Call Init() before use.
  SyncChannel(
      Listener* listener,
      const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner);
  ~SyncChannel() override;

  // For a sync message: true only when a good reply came and its outputs
  // were written. Async messages are sent as by ChannelProxy.
  bool Send(Message* message) override;

 private:
  class SyncContext;
  class ReceivedSyncMsgQueue;

  SyncContext* sync_context() const;
};

}  // namespace IPC

#endif  // IPC_IPC_SYNC_CHANNEL_H_
