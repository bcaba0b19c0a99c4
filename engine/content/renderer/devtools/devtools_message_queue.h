// The devtools session messages of the renderer, taken off the IPC thread
// by a filter into one bounded queue that the main thread serves: from a
// posted task normally, and from the nested loop while script is paused
// (when the main thread runs no tasks).

#ifndef CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_MESSAGE_QUEUE_H_
#define CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_MESSAGE_QUEUE_H_

#include <stddef.h>
#include <stdint.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/single_thread_task_runner.h"
#include "ipc/ipc_message_filter.h"

namespace content {

struct DevToolsQueuedMessage {
  enum Kind { kAttach, kDispatch, kDetach };
  Kind kind = kDispatch;
  int routing_id = 0;
  int session_id = 0;
  std::string message;
};

class DevToolsMessageQueue {
 public:
  // At most this many bytes of messages wait; the rest are refused.
  static constexpr size_t kMaxQueuedBytes = 64 << 20;

  static DevToolsMessageQueue* Get();

  // False when the queue is full (the message is dropped).
  bool Push(DevToolsQueuedMessage message);
  bool TakeOne(DevToolsQueuedMessage* message);
  // Waits up to |timeout_ms| for a message; false when none came.
  bool Wait(int timeout_ms);
  // The browser's channel has gone: nothing more will come.
  void Close();
  bool closed();

 private:
  DevToolsMessageQueue() = default;

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<DevToolsQueuedMessage> messages_;
  size_t bytes_ = 0;
  bool closed_ = false;
};

// On the IPC thread: moves the devtools messages into the queue and asks
// the main thread to serve them.
class DevToolsMessageFilter : public IPC::MessageFilter {
 public:
  explicit DevToolsMessageFilter(
      scoped_refptr<base::SingleThreadTaskRunner> main_runner);

  // IPC::MessageFilter:
  void OnFilterAdded(IPC::Sender* sender) override;
  void OnFilterRemoved() override;
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelError() override;
  void OnChannelClosing() override;

 private:
  ~DevToolsMessageFilter() override;

  scoped_refptr<base::SingleThreadTaskRunner> main_runner_;
  IPC::Sender* sender_ = nullptr;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_MESSAGE_QUEUE_H_
