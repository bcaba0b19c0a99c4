// Copyright (c) The qv authors.

#ifndef IPC_IPC_MESSAGE_FRAMER_H_
#define IPC_IPC_MESSAGE_FRAMER_H_

#include <stddef.h>

#include <functional>
#include <string>

namespace IPC {

class Message;

// Cuts a byte stream into messages using each header's payload size. Bytes
// of an unfinished message are kept until the rest arrives. A header with an
// impossible size or unknown flags makes the stream bad for good: nothing
// after it can be trusted to start on a message boundary.
class MessageFramer {
 public:
  // Messages larger than this (header included) are refused.
  static constexpr size_t kMaximumMessageSize = 128 * 1024 * 1024;

  // Called for each complete message; returning false stops processing of
  // the rest of the bytes (the channel is closing).
  using MessageCallback = std::function<bool(Message& message)>;

  MessageFramer() = default;

  // Feeds |len| bytes. False when the stream is bad (or was before).
  bool ProcessBytes(const char* data,
                    size_t len,
                    const MessageCallback& on_message);

  // Bytes held of an unfinished message.
  size_t pending_bytes() const { return overflow_.size(); }
  bool bad() const { return bad_; }

  // Checks a header that starts at |data| (at least header size bytes);
  // sets |*total| to the whole message's size.
  static bool ParseHeader(const char* data, size_t* total);

 private:
  // Dispatches every whole message in [data, data+len); returns how many
  // bytes were consumed, or sets bad_.
  size_t DispatchWhole(const char* data,
                       size_t len,
                       const MessageCallback& on_message,
                       bool* stop);

  std::string overflow_;
  bool bad_ = false;
};

}  // namespace IPC

#endif  // IPC_IPC_MESSAGE_FRAMER_H_
