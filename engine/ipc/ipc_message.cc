// Copyright (c) The qv authors.

#include "ipc/ipc_message.h"

#include <stdio.h>

#include <utility>

namespace IPC {

// Builds messages as a pickle whose header also holds routing id, type and flags, and keeps the
// header's descriptor count in step as AddDescriptor fills descriptors_. The error flags, the
// delivery flag and the descriptors live outside the pickle's buffer, so the copy and move members
// carry them across by hand. A new data member has to be added to all four.
static_assert(sizeof(Message::Header) == 16, "header is 4 words on the wire");

Message::Message() : Message(MSG_ROUTING_NONE, 0, PRIORITY_NORMAL) {}

// Masking keeps the priority in the low two bits, so the other flag bits start clear;
// PRIORITY_NORMAL gives flags 0x2.
Message::Message(int32_t routing_id, uint32_t type, PriorityValue priority)
    : base::Pickle(sizeof(Header)) {
  header()->routing = routing_id;
  header()->type = type;
  header()->flags = static_cast<uint32_t>(priority) & PRIORITY_MASK;
}

// descriptors_ starts empty whatever count the header declares; received ones come in through
// SetReceivedDescriptors.
Message::Message(const char* data, size_t data_len)
    : base::Pickle(data, data_len, sizeof(Header)) {}

Message::Message(const Message& other) : base::Pickle(other) {
  descriptors_ = other.descriptors_;
  dispatch_error_ = other.dispatch_error_;
  write_error_ = other.write_error_;
  deliver_before_return_ = other.deliver_before_return_;
}

Message& Message::operator=(const Message& other) {
  base::Pickle::operator=(other);
  descriptors_ = other.descriptors_;
  dispatch_error_ = other.dispatch_error_;
  write_error_ = other.write_error_;
  deliver_before_return_ = other.deliver_before_return_;
  return *this;
}

Message::Message(Message&& other) noexcept : base::Pickle(std::move(other)) {
  descriptors_ = other.descriptors_;
  dispatch_error_ = other.dispatch_error_;
  write_error_ = other.write_error_;
  deliver_before_return_ = other.deliver_before_return_;
}

Message& Message::operator=(Message&& other) noexcept {
  base::Pickle::operator=(std::move(other));
  descriptors_ = other.descriptors_;
  dispatch_error_ = other.dispatch_error_;
  write_error_ = other.write_error_;
  deliver_before_return_ = other.deliver_before_return_;
  return *this;
}

Message::~Message() = default;

bool Message::AddDescriptor(const base::FileDescriptor& fd, int* index) {
  if (!fd.is_valid() || descriptors_.size() >= kMaxDescriptors)
    return false;
  base::FileDescriptor copy = base::FileDescriptor::Duplicate(fd.get());
  if (!copy.is_valid())
    return false;
  *index = static_cast<int>(descriptors_.size());
  descriptors_.push_back(copy);
  // The old count is cleared before the new one is or-ed in. Two descriptors on a normal-priority
  // message give 0x202, and the maximum of 15 exactly fills the mask (0xF00).
  header()->flags =
      (header()->flags & ~static_cast<uint32_t>(DESCRIPTOR_COUNT_MASK)) |
      (static_cast<uint32_t>(descriptors_.size()) << DESCRIPTOR_COUNT_SHIFT);
  return true;
}

base::FileDescriptor Message::GetDescriptor(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= descriptors_.size())
    return base::FileDescriptor();
  return descriptors_[index];
}

std::string Message::ToDebugString() const {
  char buf[96];
  // The longest result is 76 characters with a 64-bit size_t, so |buf| does not truncate it.
  snprintf(buf, sizeof(buf), "0x%x routing %d flags 0x%x payload %zu", type(),
           routing_id(), flags(), payload_size());
  return buf;
}

}  // namespace IPC
