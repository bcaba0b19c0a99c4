// The main thread of a child process: the sync channel to the browser (on
// descriptor 3 unless told otherwise), routed messages handed to the
// listener of their routing id, control messages to the subclass.

#ifndef CONTENT_CHILD_CHILD_THREAD_IMPL_H_
#define CONTENT_CHILD_CHILD_THREAD_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>

#include "base/memory/ref_counted.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

namespace base {
class MessageLoop;
class SingleThreadTaskRunner;
}  // namespace base

namespace IPC {
class MessageFilter;
class SyncChannel;
}  // namespace IPC

namespace content {

class ChildThreadImpl : public IPC::Listener, public IPC::Sender {
 public:
  struct Options {
    Options();
    Options(const Options& other);
    ~Options();
    // The channel's socket; the thread owns it.
    int channel_fd = 3;
    // Null: the ChildProcess's IO thread.
    scoped_refptr<base::SingleThreadTaskRunner> io_task_runner;
  };

  // Whether descriptor 3 is a socket this process may use as its channel.
  static bool HasChannelDescriptor();

  ChildThreadImpl();
  explicit ChildThreadImpl(const Options& options);
  ~ChildThreadImpl() override;
  ChildThreadImpl(const ChildThreadImpl&) = delete;
  ChildThreadImpl& operator=(const ChildThreadImpl&) = delete;

  // Connects the channel. False when it cannot be made.
  bool Init();

  // IPC::Sender:
  bool Send(IPC::Message* message) override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelConnected(int32_t peer_pid) override;
  void OnChannelError() override;

  void AddRoute(int32_t routing_id, IPC::Listener* listener);
  void RemoveRoute(int32_t routing_id);
  IPC::Listener* GetRoute(int32_t routing_id) const;

  IPC::SyncChannel* channel() { return channel_.get(); }
  base::MessageLoop* message_loop() const { return message_loop_; }

 protected:
  // Control messages; true when handled.
  virtual bool OnControlMessageReceived(const IPC::Message& message);
  // The browser went away: quits the main loop by default.
  virtual void OnChannelErrorReceived();

 private:
  void OnShutdown();

  Options options_;
  base::MessageLoop* message_loop_;
  std::unique_ptr<IPC::SyncChannel> channel_;
  std::map<int32_t, IPC::Listener*> routes_;
};

}  // namespace content

#endif  // CONTENT_CHILD_CHILD_THREAD_IMPL_H_
