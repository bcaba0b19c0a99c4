// Copyright (c) The qv authors.

#include "ipc/ipc_sync_message.h"

#include <atomic>

namespace IPC {

namespace {

// Request ids are process-wide so that nested sends on any thread never share
// one. Zero is never used: it means "no request id".
std::atomic<int> g_next_request_id{1};

int NextRequestId() {
  int id = g_next_request_id.fetch_add(1, std::memory_order_relaxed);
  // Atomic addition wraps without undefined behaviour, so after INT_MAX the counter yields
  // INT_MIN; this call then returns 1 and sets the counter to 2, skipping zero and the negatives.
  if (id <= 0) {
    g_next_request_id.store(2, std::memory_order_relaxed);
    id = 1;
  }
  return id;
}

}  // namespace

bool MessageReplyDeserializer::SerializeOutputParameters(const Message& reply) {
  if (reply.is_reply_error())
    return false;
  return SerializeOutputParameters(reply, SyncMessage::GetDataIterator(&reply));
}

SyncMessage::SyncMessage(int32_t routing_id,
                         uint32_t type,
                         PriorityValue priority,
                         MessageReplyDeserializer* deserializer)
    : Message(routing_id, type, priority), deserializer_(deserializer) {
  set_sync();
  // The id must be the first payload item: GetMessageId reads it there and GetDataIterator skips
  // it to reach the parameters.
  WriteInt(NextRequestId());
}

SyncMessage::~SyncMessage() = default;

// Hands ownership to the caller, so a second call returns null. SyncChannel::Send takes it before
// sending, since sending gives the message away.
MessageReplyDeserializer* SyncMessage::GetReplyDeserializer() {
  return deserializer_.release();
}

int SyncMessage::GetMessageId(const Message& msg) {
  if (!msg.is_sync() && !msg.is_reply())
    return 0;
  base::PickleIterator iter(msg);
  int id;
  // A payload too short for an id yields 0, which IsMessageReplyTo never matches.
  if (!iter.ReadInt(&id))
    return 0;
  return id;
}

bool SyncMessage::IsMessageReplyTo(const Message& msg, int request_id) {
  return msg.is_reply() && request_id != 0 && GetMessageId(msg) == request_id;
}

base::PickleIterator SyncMessage::GetDataIterator(const Message* msg) {
  base::PickleIterator iter(*msg);
  iter.SkipBytes(sizeof(int));
  return iter;
}

Message* SyncMessage::GenerateReply(const Message* msg) {
  Message* reply =
      new Message(msg->routing_id(), IPC_REPLY_ID, Message::PRIORITY_NORMAL);
  reply->set_reply();
  // Carries over the mark SyncChannel::Send sets when the waiting thread reads its own reply
  // socket.
  if (msg->waiter_reads_reply())
    reply->set_waiter_reads_reply();
  reply->WriteInt(GetMessageId(*msg));
  return reply;
}

}  // namespace IPC
