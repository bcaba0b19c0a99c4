// Copyright (c) The qv authors.
// The message classes that the IPC_MESSAGE_* macros declare. Meta supplies
// ID (the full 32-bit type), kRouted and Name(); the tuples are the input and
// (for sync messages) output parameter types in wire order.

#ifndef IPC_IPC_MESSAGE_TEMPLATES_H_
#define IPC_IPC_MESSAGE_TEMPLATES_H_

#include <stdint.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ipc/ipc_message.h"
#include "ipc/ipc_message_utils.h"
#include "ipc/ipc_sync_message.h"

namespace IPC {

namespace internal {

// Calls |func| on |obj| with |args| unpacked, with |parameter| first when the
// message map has one and the method takes it.
template <class T, class P, class Method, class Tuple, size_t... I>
void DispatchToMethodImpl(T* obj,
                          P* parameter,
                          Method func,
                          Tuple& args,
                          std::index_sequence<I...>) {
  if constexpr (!std::is_void<P>::value &&
                std::is_invocable<Method, T*, P*,
                                  decltype(std::get<I>(args))...>::value) {
    (obj->*func)(parameter, std::get<I>(args)...);
  } else {
    (obj->*func)(std::get<I>(args)...);
  }
}

template <class T, class P, class Method, class Tuple>
void DispatchToMethod(T* obj, P* parameter, Method func, Tuple& args) {
  DispatchToMethodImpl(
      obj, parameter, func, args,
      std::make_index_sequence<std::tuple_size<Tuple>::value>());
}

template <class... Ts>
bool ReadTuple(const Message* msg,
               base::PickleIterator* iter,
               std::tuple<Ts...>* p) {
  return ParamTraits<std::tuple<Ts...>>::Read(msg, iter, p);
}

// Writes the output parameters of a good reply through the caller's
// pointers.
template <class... Outs>
class ReplyDeserializer : public MessageReplyDeserializer {
 public:
  explicit ReplyDeserializer(Outs*... outs) : outs_(outs...) {}

 private:
  bool SerializeOutputParameters(const Message& reply,
                                 base::PickleIterator iter) override {
    std::tuple<Outs...> values;
    if (!ReadTuple(&reply, &iter, &values))
      return false;
    Assign(values, std::index_sequence_for<Outs...>());
    return true;
  }
  template <size_t... I>
  void Assign(std::tuple<Outs...>& values, std::index_sequence<I...>) {
    ((*std::get<I>(outs_) = std::move(std::get<I>(values))), ...);
  }

  std::tuple<Outs*...> outs_;
};

}  // namespace internal

template <class Meta, class InTuple, class OutTuple = void>
class MessageT;

// Asynchronous messages.
template <class Meta, class... Ins>
class MessageT<Meta, std::tuple<Ins...>, void> : public Message {
 public:
  using Param = std::tuple<Ins...>;
  enum : uint32_t { ID = Meta::ID };

  template <bool R = Meta::kRouted, std::enable_if_t<R, int> = 0>
  MessageT(int32_t routing_id, const Ins&... ins)
      : Message(routing_id, ID, PRIORITY_NORMAL) {
    (WriteParam(this, ins), ...);
  }
  template <bool R = Meta::kRouted, std::enable_if_t<!R, int> = 0>
  explicit MessageT(const Ins&... ins)
      : Message(MSG_ROUTING_CONTROL, ID, PRIORITY_NORMAL) {
    (WriteParam(this, ins), ...);
  }

  static const char* Name() { return Meta::Name(); }

  static bool Read(const Message* msg, Param* p) {
    base::PickleIterator iter(*msg);
    return internal::ReadTuple(msg, &iter, p);
  }

  // Reads the parameters and calls |func|; false (without calling) when they
  // do not read.
  template <class T, class S, class P, class Method>
  static bool Dispatch(const Message* msg,
                       T* obj,
                       S* sender,
                       P* parameter,
                       Method func) {
    Param p;
    if (!Read(msg, &p))
      return false;
    internal::DispatchToMethod(obj, parameter, func, p);
    return true;
  }

  static void Log(std::string* name, const Message* msg, std::string* l) {
    if (name)
      *name = Meta::Name();
    Param p;
    if (msg && Read(msg, &p))
      LogParam(p, l);
  }
};

// Synchronous messages: constructed with the inputs and pointers that receive
// the outputs of the reply.
template <class Meta, class... Ins, class... Outs>
class MessageT<Meta, std::tuple<Ins...>, std::tuple<Outs...>>
    : public SyncMessage {
 public:
  using SendParam = std::tuple<Ins...>;
  using ReplyParam = std::tuple<Outs...>;
  enum : uint32_t { ID = Meta::ID };

  template <bool R = Meta::kRouted, std::enable_if_t<R, int> = 0>
  MessageT(int32_t routing_id, const Ins&... ins, Outs*... outs)
      : SyncMessage(routing_id,
                    ID,
                    PRIORITY_NORMAL,
                    new internal::ReplyDeserializer<Outs...>(outs...)) {
    (WriteParam(this, ins), ...);
  }
  template <bool R = Meta::kRouted, std::enable_if_t<!R, int> = 0>
  explicit MessageT(const Ins&... ins, Outs*... outs)
      : SyncMessage(MSG_ROUTING_CONTROL,
                    ID,
                    PRIORITY_NORMAL,
                    new internal::ReplyDeserializer<Outs...>(outs...)) {
    (WriteParam(this, ins), ...);
  }

  static const char* Name() { return Meta::Name(); }

  static bool ReadSendParam(const Message* msg, SendParam* p) {
    base::PickleIterator iter = SyncMessage::GetDataIterator(msg);
    return internal::ReadTuple(msg, &iter, p);
  }
  static bool ReadReplyParam(const Message* msg, ReplyParam* p) {
    base::PickleIterator iter = SyncMessage::GetDataIterator(msg);
    return internal::ReadTuple(msg, &iter, p);
  }

  static void WriteReplyParams(Message* reply, const Outs&... outs) {
    (WriteParam(reply, outs), ...);
  }

  // Reads the inputs, calls |func|(inputs..., &outputs...) and sends the
  // reply through |sender|. Inputs that do not read give an error reply and
  // false.
  template <class T, class S, class P, class Method>
  static bool Dispatch(const Message* msg,
                       T* obj,
                       S* sender,
                       P* parameter,
                       Method func) {
    SendParam send_params;
    Message* reply = SyncMessage::GenerateReply(msg);
    if (!ReadSendParam(msg, &send_params)) {
      reply->set_reply_error();
      sender->Send(reply);
      return false;
    }
    ReplyParam reply_params;
    auto args = std::tuple_cat(Refs(send_params), OutPointers(reply_params));
    internal::DispatchToMethod(obj, parameter, func, args);
    std::apply(
        [reply](const Outs&... outs) { WriteReplyParams(reply, outs...); },
        reply_params);
    sender->Send(reply);
    return true;
  }

  // As Dispatch, but |func|(inputs..., Message* reply) owns the reply and
  // sends it later (after filling it with WriteReplyParams).
  template <class T, class P, class Method>
  static bool DispatchDelayReply(const Message* msg,
                                 T* obj,
                                 P* parameter,
                                 Method func) {
    SendParam send_params;
    Message* reply = SyncMessage::GenerateReply(msg);
    if (!ReadSendParam(msg, &send_params)) {
      reply->set_reply_error();
      obj->Send(reply);
      return false;
    }
    auto args = std::tuple_cat(Refs(send_params), std::make_tuple(reply));
    internal::DispatchToMethod(obj, parameter, func, args);
    return true;
  }

  static void Log(std::string* name, const Message* msg, std::string* l) {
    if (name)
      *name = Meta::Name();
    if (!msg)
      return;
    if (msg->is_reply()) {
      ReplyParam p;
      if (ReadReplyParam(msg, &p))
        LogParam(p, l);
    } else {
      SendParam p;
      if (ReadSendParam(msg, &p))
        LogParam(p, l);
    }
  }

 private:
  static std::tuple<Ins&...> Refs(SendParam& p) {
    return std::apply([](Ins&... e) { return std::tie(e...); }, p);
  }
  static std::tuple<Outs*...> OutPointers(ReplyParam& p) {
    return std::apply([](Outs&... e) { return std::make_tuple(&e...); }, p);
  }
};

}  // namespace IPC

#endif  // IPC_IPC_MESSAGE_TEMPLATES_H_
