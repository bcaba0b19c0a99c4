// Sees the messages of one child's channel on the IO thread before the UI
// thread does. A filter takes the messages of the classes it names; it may
// move a message to another browser thread (OverrideThreadForMessage).
// Added with RenderProcessHost::AddFilter; kept across relaunches.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_MESSAGE_FILTER_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_MESSAGE_FILTER_H_

#include <stddef.h>
#include <stdint.h>

#include <mutex>
#include <vector>

#include "base/memory/ref_counted.h"
#include "content/public/browser/browser_thread.h"
#include "ipc/ipc_sender.h"

namespace IPC {
class Message;
class MessageFilter;
}  // namespace IPC

namespace content {

class BrowserMessageFilter
    : public base::RefCountedThreadSafe<BrowserMessageFilter>,
      public IPC::Sender {
 public:
  explicit BrowserMessageFilter(uint32_t message_class_to_filter);
  BrowserMessageFilter(const uint32_t* message_classes_to_filter,
                       size_t num_message_classes_to_filter);

  // IO thread.
  virtual void OnFilterAdded(IPC::Sender* sender) {}
  virtual void OnFilterRemoved() {}
  virtual void OnChannelConnected(int32_t peer_pid) {}
  virtual void OnChannelClosing() {}
  // Sets |*thread| to handle |message| elsewhere than on IO.
  virtual void OverrideThreadForMessage(const IPC::Message& message,
                                        BrowserThread::ID* thread) {}

  // On the thread chosen above; true when handled. Parameters that do not
  // read end the child.
  virtual bool OnMessageReceived(const IPC::Message& message) = 0;

  // IPC::Sender: any thread; false when the channel is not connected.
  bool Send(IPC::Message* message) override;

  // Ends the child (a bad message). Any thread.
  void BadMessageReceived();

  int render_process_id() const { return render_process_id_; }
  int32_t peer_pid() const;

  // The engine's side: a new IPC filter that carries this one on one channel
  // (and keeps it alive while the channel holds it).
  scoped_refptr<IPC::MessageFilter> CreateIPCFilter();
  void set_render_process_id(int id) { render_process_id_ = id; }

 protected:
  friend class base::RefCountedThreadSafe<BrowserMessageFilter>;
  ~BrowserMessageFilter() override;

 private:
  class Internal;
  friend class Internal;

  bool Filters(uint32_t message_class) const;
  // True when handled.
  bool DispatchOnThisThread(const IPC::Message& message);
  void DispatchOnOtherThread(const IPC::Message& message);

  std::vector<uint32_t> message_classes_;
  int render_process_id_ = -1;

  mutable std::mutex lock_;
  IPC::Sender* sender_ = nullptr;  // Guarded.
  int32_t peer_pid_ = -1;          // Guarded.
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_MESSAGE_FILTER_H_
