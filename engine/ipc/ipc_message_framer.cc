// Copyright (c) The qv authors.

#include "ipc/ipc_message_framer.h"

#include <string.h>

#include <algorithm>

#include "ipc/ipc_message.h"

namespace IPC {

bool MessageFramer::ParseHeader(const char* data, size_t* total) {
  Message::Header header;
  memcpy(&header, data, sizeof(header));
  // A pickle's payload is always a whole number of 4-byte fields.
  if (header.payload_size % 4 != 0)
    return false;
  if (header.payload_size > kMaximumMessageSize - sizeof(Message::Header))
    return false;
  if (header.flags & ~static_cast<uint32_t>(Message::KNOWN_FLAGS_MASK))
    return false;
  *total = sizeof(Message::Header) + header.payload_size;
  return true;
}

size_t MessageFramer::DispatchWhole(const char* data,
                                    size_t len,
                                    const MessageCallback& on_message,
                                    bool* stop) {
  size_t offset = 0;
  while (len - offset >= sizeof(Message::Header)) {
    size_t total;
    if (!ParseHeader(data + offset, &total)) {
      bad_ = true;
      return offset;
    }
    if (len - offset < total)
      break;
    Message message(data + offset, total);
    offset += total;
    if (!on_message(message)) {
      *stop = true;
      return offset;
    }
  }
  return offset;
}

bool MessageFramer::ProcessBytes(const char* data,
                                 size_t len,
                                 const MessageCallback& on_message) {
  if (bad_)
    return false;
  bool stop = false;
  if (!overflow_.empty()) {
    // Complete the held message first. Copy only what it needs, so that the
    // common case (whole messages in one read) never copies.
    size_t need = sizeof(Message::Header);
    if (overflow_.size() < need) {
      size_t take = std::min(need - overflow_.size(), len);
      overflow_.append(data, take);
      data += take;
      len -= take;
      if (overflow_.size() < need)
        return true;
    }
    size_t total;
    if (!ParseHeader(overflow_.data(), &total)) {
      bad_ = true;
      return false;
    }
    size_t take = std::min(total - overflow_.size(), len);
    // One allocation for a message that spans many reads.
    if (overflow_.capacity() < total)
      overflow_.reserve(total);
    overflow_.append(data, take);
    data += take;
    len -= take;
    if (overflow_.size() < total)
      return true;
    std::string whole;
    whole.swap(overflow_);
    Message message(whole.data(), whole.size());
    if (!on_message(message))
      return true;
  }
  size_t used = DispatchWhole(data, len, on_message, &stop);
  if (bad_)
    return false;
  if (!stop)
    overflow_.assign(data + used, len - used);
  return true;
}

}  // namespace IPC
