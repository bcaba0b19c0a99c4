// Copyright (c) The qv authors.
// A synchronous message carries a request id at the start of its payload; the
// reply (type IPC_REPLY_ID, REPLY flag) starts with the same id, followed by
// the output parameters. The sender keeps a deserializer that writes those
// parameters into the caller's out-pointers when a good reply arrives.

#ifndef IPC_IPC_SYNC_MESSAGE_H_
#define IPC_IPC_SYNC_MESSAGE_H_

#include <memory>

#include "base/pickle.h"
#include "ipc/ipc_message.h"

namespace IPC {

class MessageReplyDeserializer {
 public:
  virtual ~MessageReplyDeserializer() = default;

  // Reads the output parameters of |reply| (after its request id). False
  // when the reply is an error reply or does not read.
  bool SerializeOutputParameters(const Message& reply);

 private:
  virtual bool SerializeOutputParameters(const Message& reply,
                                         base::PickleIterator iter) = 0;
};

class SyncMessage : public Message {
 public:
  // Takes ownership of |deserializer| (which may be null when nobody reads
  // the reply).
  SyncMessage(int32_t routing_id,
              uint32_t type,
              PriorityValue priority,
              MessageReplyDeserializer* deserializer);
  ~SyncMessage() override;

  // Hands the deserializer to the caller (the channel that waits for the
  // reply).
  MessageReplyDeserializer* GetReplyDeserializer();

  // A wait that ends after |ms| milliseconds without a reply makes Send
  // return false. Negative: wait until the reply or a channel error.
  void set_timeout_ms(int ms) { timeout_ms_ = ms; }
  int timeout_ms() const { return timeout_ms_; }

  // The request id of a sync message or of a reply; 0 when it has none.
  static int GetMessageId(const Message& msg);
  static bool IsMessageReplyTo(const Message& msg, int request_id);

  // An iterator positioned after the request id.
  static base::PickleIterator GetDataIterator(const Message* msg);

  // An empty reply to |msg| (routing id and request id copied) that the
  // handler fills with output parameters.
  static Message* GenerateReply(const Message* msg);

 private:
  std::unique_ptr<MessageReplyDeserializer> deserializer_;
  int timeout_ms_ = -1;
};

}  // namespace IPC

#endif  // IPC_IPC_SYNC_MESSAGE_H_
