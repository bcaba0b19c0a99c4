// Copyright (c) The qv authors.
// A channel used from a thread other than its IO thread. The channel itself
// lives on the IO thread; the listener is called on the thread that created
// the proxy, through that thread's task runner. Send works from any thread.
// Filters see every incoming message on the IO thread first.

#ifndef IPC_IPC_CHANNEL_PROXY_H_
#define IPC_IPC_CHANNEL_PROXY_H_

#include <stdint.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/task/single_thread_task_runner.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_channel_handle.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

namespace IPC {

class MessageFilter;

class ChannelProxy : public Sender {
 public:
  static std::unique_ptr<ChannelProxy> Create(
      const ChannelHandle& channel_handle,
      Channel::Mode mode,
      Listener* listener,
      const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner);

  // Call Init() before use.
  ChannelProxy(
      Listener* listener,
      const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner);
  ~ChannelProxy() override;

  // Creates the channel (the hello leaves at once) and connects it on the IO
  // thread. |create_pipe_now| is accepted for the engine's callers; the
  // channel is always made at once.
  void Init(const ChannelHandle& channel_handle,
            Channel::Mode mode,
            bool create_pipe_now);

  // No listener call happens after Close returns; the channel closes on the
  // IO thread. Called by the destructor.
  void Close();

  // Any thread.
  bool Send(Message* message) override;

  // Any thread; the filter is added on the IO thread.
  void AddFilter(MessageFilter* filter);
  void RemoveFilter(MessageFilter* filter);

  // -1 until the peer's hello arrived.
  int32_t GetPeerPID() const;

 protected:
  // Shared by the listener thread and the IO thread.
  class Context : public base::RefCountedThreadSafe<Context>, public Listener {
   public:
    Context(Listener* listener,
            const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner);

    void CreateChannel(const ChannelHandle& handle, Channel::Mode mode);
    bool Send(Message* message);
    // See Channel::SendReplySocket.
    bool SendReplySocket(const base::FileDescriptor& fd);
    void AddFilter(MessageFilter* filter);
    void RemoveFilter(MessageFilter* filter);
    // Listener thread: forget the listener, close the channel on IO.
    void Clear();
    int32_t peer_pid() const;

    Listener* listener() const { return listener_; }
    base::SingleThreadTaskRunner* listener_task_runner() const {
      return listener_task_runner_.get();
    }
    base::SingleThreadTaskRunner* ipc_task_runner() const {
      return ipc_task_runner_.get();
    }

    // Listener thread: dispatches queued incoming events until one that is a
    // sync request (or flagged unblock) has been dispatched, or none is left.
    // Returns whether anything was dispatched.
    bool DispatchUntilSyncRequest();

   protected:
    friend class base::RefCountedThreadSafe<Context>;
    ~Context() override;

    // Listener (the channel's, on the IO thread):
    bool OnMessageReceived(const Message& message) override;
    void OnChannelConnected(int32_t peer_pid) override;
    void OnChannelError() override;

    // IO thread: runs filters and queues the message for the listener.
    bool OnMessageReceivedNoFilter(const Message& message);
    bool TryFilters(const Message& message);

    // Called with the incoming queue locked whenever a sync request (or a
    // message flagged unblock) joins the queue (|added|) or leaves it, so
    // that a sync context can keep an exact list of waiting requests.
    virtual void OnSyncRequestQueueChangedLocked(bool added) {}
    // IO thread, before the listener hears of the error.
    virtual void OnChannelErrorOnIOThread() {}

    // Listener thread: delivers one message to the listener.
    void OnDispatchMessage(const Message& message);

   private:
    struct Incoming {
      enum Kind { kMessage, kBadMessage, kConnected, kError } kind;
      std::unique_ptr<Message> message;
      int32_t peer_pid = -1;
    };

    static bool IsSyncRequest(const Incoming& item);
    void Enqueue(Incoming item);
    void DispatchQueued();  // Listener thread task.
    // Listener thread: pops and delivers one item; false when empty.
    bool DispatchOne(bool* was_sync_request);

    void OnChannelOpened();  // IO thread.
    void OnChannelClosed();  // IO thread.
    void OnAddFilter(scoped_refptr<MessageFilter> filter);
    void OnRemoveFilter(scoped_refptr<MessageFilter> filter);

    Listener* listener_;
    scoped_refptr<base::SingleThreadTaskRunner> listener_task_runner_;
    scoped_refptr<base::SingleThreadTaskRunner> ipc_task_runner_;

    mutable std::mutex channel_lock_;
    std::unique_ptr<Channel> channel_;  // Guarded for Send; reset on IO.

    std::vector<scoped_refptr<MessageFilter>> filters_;  // IO thread.
    bool channel_connected_ = false;                     // IO thread.
    std::atomic<int32_t> peer_pid_{-1};

    std::mutex incoming_lock_;
    std::deque<Incoming> incoming_;  // Guarded.
    bool dispatch_pending_ = false;  // Guarded.
  };

  ChannelProxy(Context* context);
  Context* context() const { return context_.get(); }

 private:
  scoped_refptr<Context> context_;
  bool did_init_ = false;
};

}  // namespace IPC

#endif  // IPC_IPC_CHANNEL_PROXY_H_
