// Copyright (c) The qv authors.
// A channel over one end of a connected Unix socket pair. It reads on the IO
// thread whose MessageLoopForIO ran Connect(), and calls its listener there.
// Send() may be called from any thread: a message is written straight to the
// socket when nothing is queued ahead of it, so a send costs no thread hop;
// when the socket is full the rest is written by the IO thread as soon as it
// drains, several messages per system call.
//
// A reply to a request flagged waiter_reads_reply() goes, when it can, to the
// reply socket the peer sent (a SOCK_SEQPACKET socket, one packet per reply)
// so that the peer's waiting thread reads it itself instead of its IO thread.
// Each such packet starts with the number of messages sent on the main
// socket before it, so that the reader can let those be received first.

#ifndef IPC_IPC_CHANNEL_H_
#define IPC_IPC_CHANNEL_H_

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/socket.h>

#include "base/files/file_descriptor.h"
#include "base/message_loop/message_loop.h"
#include "ipc/ipc_channel_handle.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_message_framer.h"
#include "ipc/ipc_sender.h"

namespace IPC {

class Message;

class Channel : public Sender, public base::MessageLoopForIO::Watcher {
 public:
  // Both ends of a socket pair are alike; the mode only names the side.
  enum Mode { MODE_NONE = 0, MODE_SERVER = 1, MODE_CLIENT = 2 };

  // How long a message that must be delivered before Send() returns waits
  // for a peer that reads nothing.
  static constexpr int kDeliverTimeoutMs = 10000;
  static constexpr size_t kMaximumMessageSize =
      MessageFramer::kMaximumMessageSize;
  static constexpr size_t kReadBufferSize = 64 * 1024;
  // The largest reply that travels on a reply socket (with its 8-byte
  // count); larger ones take the main socket.
  static constexpr size_t kMaxReplyPacketSize = 128 * 1024;

  // Takes ownership of |handle|'s descriptor. |listener| is called on the IO
  // thread and must outlive the channel (or be replaced).
  static std::unique_ptr<Channel> Create(const ChannelHandle& handle,
                                         Mode mode,
                                         Listener* listener);

  // A connected pair of stream sockets, close-on-exec. False (and -1s) on
  // failure.
  static bool CreateSocketPair(int* fd0, int* fd1);

  Channel(const ChannelHandle& handle, Mode mode, Listener* listener);
  ~Channel() override;

  // Starts reading on the current thread's MessageLoopForIO. False when the
  // descriptor is unusable.
  bool Connect();

  // Stops reading and closes the socket; the listener is not called again.
  // IO thread.
  void Close();

  // Thread-safe. False when the channel is closed or broken, or the message
  // is refused (too large, or a parameter writer refused its value).
  bool Send(Message* message) override;

  // Thread-safe. Gives the peer |fd|, one end of a SOCK_SEQPACKET pair whose
  // other end this process reads: replies to this side's requests flagged
  // waiter_reads_reply() go there.
  bool SendReplySocket(const base::FileDescriptor& fd);

  void set_listener(Listener* listener) { listener_ = listener; }

  // The peer's process id from its hello; -1 until it arrives.
  int32_t GetPeerPID() const { return peer_pid_.load(); }

  Mode mode() const { return mode_; }

 private:
  // MessageLoopForIO::Watcher:
  void OnFileCanReadWithoutBlocking(int fd) override;
  void OnFileCanWriteWithoutBlocking(int fd) override;

  // Reads what the socket has; false when the channel closed meanwhile.
  bool ReadAvailable();
  bool OnFramedMessage(Message& message);
  // Keeps the peer's reply socket after checking what it is.
  void TakeReplySocket(const Message& message);
  // Writes |reply| to the reply socket in one packet; false when it must
  // take the main socket instead. Requires write_lock_.
  bool SendToWaiterLocked(const Message& reply);
  // Keeps the descriptors that came with a read, until their messages are
  // framed. False (and the channel closed) when they cannot be trusted.
  bool TakeDescriptors(struct msghdr* msg);
  // Writes queued messages until the queue is empty or the socket is full.
  // Requires write_lock_.
  void FlushLocked();
  // Writes the whole queue, waiting for the socket as needed, for at most
  // kDeliverTimeoutMs; false when it could not.
  bool FlushWaitingLocked();
  // Asks the IO thread to watch for writability. Requires write_lock_.
  void RequestWriteWatchLocked();
  void StartWriteWatch();
  bool OnIOThread() const;
  // Closes and tells the listener, once.
  void CloseOnError(const char* why);

  int fd_ = -1;
  // A duplicate of fd_ for the write watcher, so that read and write interest
  // are two independent registrations with the loop.
  int write_fd_ = -1;
  // Written by other threads when the socket is full, to wake the IO thread.
  int wake_fd_ = -1;
  Mode mode_;
  Listener* listener_;
  std::atomic<int32_t> peer_pid_{-1};

  // IO thread only.
  base::MessageLoopForIO::FileDescriptorWatcher read_watcher_;
  base::MessageLoopForIO::FileDescriptorWatcher write_watcher_;
  base::MessageLoopForIO::FileDescriptorWatcher wake_watcher_;
  MessageFramer framer_;
  std::unique_ptr<char[]> read_buffer_;
  // Descriptors received and not yet given to a message (IO thread).
  static constexpr size_t kMaxPendingDescriptors = 64;
  std::deque<base::FileDescriptor> incoming_fds_;
  bool connected_ = false;
  bool error_reported_ = false;
  bool write_watching_ = false;
  pthread_t io_thread_{};
  std::atomic<bool> has_io_thread_{false};

  std::mutex write_lock_;
  std::deque<std::unique_ptr<Message>> output_queue_;  // Guarded.
  // Messages queued on the main socket so far, the hello and reply socket
  // messages aside. Guarded.
  uint64_t sent_count_ = 0;
  // The peer's reply socket, or -1. Guarded.
  int reply_fd_ = -1;
  size_t first_written_ = 0;    // Bytes of the front message already sent.
  bool write_blocked_ = false;  // Guarded: waiting for the socket to drain.
  bool write_broken_ = false;   // Guarded.
  std::atomic<bool> closed_{false};
};

}  // namespace IPC

#endif  // IPC_IPC_CHANNEL_H_
