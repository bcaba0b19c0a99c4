// Copyright (c) The qv authors.

#ifndef IPC_IPC_MESSAGE_H_
#define IPC_IPC_MESSAGE_H_

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_descriptor.h"
#include "base/pickle.h"

namespace IPC {

// Routing ids: a routed message names its receiver (a view, a frame); the
// control id addresses the channel's process-wide listener; "none" marks a
// message whose routing id is filled in by the object that sends it.
constexpr int32_t MSG_ROUTING_NONE = -2;
constexpr int32_t MSG_ROUTING_CONTROL = 0x7fffffff;

// Types of the channel's own bookkeeping messages.
constexpr uint32_t IPC_REPLY_ID = 0xFFFFFFF0;
constexpr uint32_t HELLO_MESSAGE_TYPE = 0xFFFF;
// Carries the socket the sender's waiting thread reads its replies from.
constexpr uint32_t REPLY_SOCKET_MESSAGE_TYPE = 0xFFFE;

class Message : public base::Pickle {
 public:
  enum PriorityValue {
    PRIORITY_LOW = 1,
    PRIORITY_NORMAL,
    PRIORITY_HIGH,
  };

  // Bits of the header's flags word.
  enum {
    PRIORITY_MASK = 0x03,
    SYNC_BIT = 0x04,
    REPLY_BIT = 0x08,
    REPLY_ERROR_BIT = 0x10,
    UNBLOCK_BIT = 0x20,
    PUMPING_MSGS_BIT = 0x40,
    HAS_SENT_TIME_BIT = 0x80,
    // How many descriptors travel with the message (SCM_RIGHTS).
    DESCRIPTOR_COUNT_SHIFT = 8,
    DESCRIPTOR_COUNT_MASK = 0xF00,
    // On a sync request: the waiting thread reads the reply itself, from
    // the reply socket its channel gave the peer. Copied to the reply.
    WAITER_READS_REPLY_BIT = 0x1000,
    KNOWN_FLAGS_MASK = 0x1FFF,
  };

  // Descriptors one message may carry.
  static constexpr size_t kMaxDescriptors = 15;

#pragma pack(push, 4)
  struct Header : base::Pickle::Header {
    int32_t routing;
    uint32_t type;
    uint32_t flags;
  };
#pragma pack(pop)

  Message();
  Message(int32_t routing_id, uint32_t type, PriorityValue priority);
  // Copies a serialized message: header and payload exactly as on the wire.
  // Bytes that are not one whole message give an invalid, empty message.
  Message(const char* data, size_t data_len);
  Message(const Message& other);
  Message& operator=(const Message& other);
  Message(Message&& other) noexcept;
  Message& operator=(Message&& other) noexcept;
  ~Message() override;

  PriorityValue priority() const {
    return static_cast<PriorityValue>(header()->flags & PRIORITY_MASK);
  }

  bool is_sync() const {
    return (header()->flags & SYNC_BIT) != 0;
  }
  void set_sync() {
    header()->flags |= SYNC_BIT;
  }

  bool is_reply() const {
    return (header()->flags & REPLY_BIT) != 0;
  }
  void set_reply() {
    header()->flags |= REPLY_BIT;
  }

  bool is_reply_error() const {
    return (header()->flags & REPLY_ERROR_BIT) != 0;
  }
  void set_reply_error() {
    header()->flags |= REPLY_ERROR_BIT;
  }

  // A sync message with the unblock flag is dispatched by the receiver even
  // while the receiving thread waits in a sync call of its own.
  bool should_unblock() const {
    return (header()->flags & UNBLOCK_BIT) != 0;
  }
  void set_unblock(bool unblock) {
    if (unblock)
      header()->flags |= UNBLOCK_BIT;
    else
      header()->flags &= ~UNBLOCK_BIT;
  }

  bool is_caller_pumping_messages() const {
    return (header()->flags & PUMPING_MSGS_BIT) != 0;
  }
  void set_caller_pumping_messages(bool pumping) {
    if (pumping)
      header()->flags |= PUMPING_MSGS_BIT;
    else
      header()->flags &= ~PUMPING_MSGS_BIT;
  }

  bool waiter_reads_reply() const {
    return (header()->flags & WAITER_READS_REPLY_BIT) != 0;
  }
  void set_waiter_reads_reply() {
    header()->flags |= WAITER_READS_REPLY_BIT;
  }

  bool has_sent_time() const {
    return (header()->flags & HAS_SENT_TIME_BIT) != 0;
  }

  // Set by a message map whose handler could not read the parameters; the
  // channel then reports the message as bad. Not part of the wire format.
  void set_dispatch_error() const {
    dispatch_error_ = true;
  }
  bool dispatch_error() const {
    return dispatch_error_;
  }

  // Set by a parameter writer that refused its value (for example a value
  // tree nested too deeply). A channel does not send such a message.
  void set_write_error() {
    write_error_ = true;
  }
  bool write_error() const {
    return write_error_;
  }

  // The sender tells its user the message is the peer's once Send()
  // returns: the channel waits (bounded) until the socket took it instead
  // of queueing it in this process, where it would die with the process.
  // Not sent on the wire.
  void set_deliver_before_return() {
    deliver_before_return_ = true;
  }
  bool deliver_before_return() const {
    return deliver_before_return_;
  }

  uint32_t type() const {
    return header()->type;
  }
  int32_t routing_id() const {
    return header()->routing;
  }
  void set_routing_id(int32_t new_id) {
    header()->routing = new_id;
  }
  uint32_t flags() const {
    return header()->flags;
  }

  // The class of the type (IPCMessageStart) and the number within it.
  uint32_t message_class() const {
    return type() >> 16;
  }

  // Whether the header's flags hold only bits this layer knows.
  bool HasOnlyKnownFlags() const {
    return (header()->flags & ~static_cast<uint32_t>(KNOWN_FLAGS_MASK)) == 0;
  }

  // Descriptors: a writer adds one (the message keeps a duplicate) and
  // writes the index it gets; a reader takes a duplicate by index. False /
  // an invalid descriptor when the index is out of range or the message is
  // full.
  bool AddDescriptor(const base::FileDescriptor& fd, int* index);
  base::FileDescriptor GetDescriptor(int index) const;
  // What the header says travels with the message.
  size_t declared_descriptor_count() const {
    return (header()->flags & DESCRIPTOR_COUNT_MASK) >> DESCRIPTOR_COUNT_SHIFT;
  }
  const std::vector<base::FileDescriptor>& descriptors() const {
    return descriptors_;
  }
  // The channel hands over what arrived with the message's bytes.
  void SetReceivedDescriptors(std::vector<base::FileDescriptor> fds) {
    descriptors_ = std::move(fds);
  }

  // "0x35002a routing 3 flags 0x6 payload 24" for logs.
  std::string ToDebugString() const;

 protected:
  Header* header() {
    return headerT<Header>();
  }
  const Header* header() const {
    return headerT<Header>();
  }

 private:
  mutable bool dispatch_error_ = false;
  bool write_error_ = false;
  std::vector<base::FileDescriptor> descriptors_;
  bool deliver_before_return_ = false;
};

}  // namespace IPC

#endif  // IPC_IPC_MESSAGE_H_
