// Copyright (c) The qv authors.
// Declaring messages and dispatching them.
//
// A message header sets the class first, then declares its messages:
//
//   #undef IPC_MESSAGE_START
//   #define IPC_MESSAGE_START ViewMsgStart
//   IPC_MESSAGE_ROUTED2(ViewMsg_Foo, int, std::string)
//   IPC_SYNC_MESSAGE_CONTROL1_1(ViewHostMsg_Bar, int /* in */, int /* out */)
//
// The type of such a message is (IPC_MESSAGE_START << 16) | __LINE__. A
// message whose type is fixed by a protocol is declared with its full type:
//
//   IPC_MESSAGE_ROUTED3_ID(QvViewHostMsg_AllocateObject, 0x35002A, int,
//                          std::string, base::DictionaryValue)
//
// Unlike the multiply-included message files of older IPC layers, these are
// ordinary declarations: message headers use include guards. Parameter types
// may not contain commas (use a typedef).
//
// A routed message is built with its routing id first; a control message
// goes to MSG_ROUTING_CONTROL. A sync message is built with its inputs and
// then pointers that receive the reply's outputs.
//
// Receiving:
//
//   bool Foo::OnMessageReceived(const IPC::Message& msg) {
//     bool handled = true;
//     IPC_BEGIN_MESSAGE_MAP(Foo, msg)
//       IPC_MESSAGE_HANDLER(ViewMsg_Foo, OnFoo)
//       IPC_MESSAGE_UNHANDLED(handled = false)
//     IPC_END_MESSAGE_MAP()
//     return handled;
//   }
//
// A handler whose parameters do not read is not called; the message gets the
// dispatch-error flag and a sync message is answered with an error reply.
// Sync handlers take the inputs and then pointers to the outputs; the reply is
// sent through |this|, which must have Send(IPC::Message*). With
// IPC_MESSAGE_HANDLER_DELAY_REPLY the handler takes the inputs and the reply
// message, fills it with Msg::WriteReplyParams and sends it when ready.

#ifndef IPC_IPC_MESSAGE_MACROS_H_
#define IPC_IPC_MESSAGE_MACROS_H_

#include <tuple>

#include "ipc/ipc_message.h"
#include "ipc/ipc_message_start.h"
#include "ipc/ipc_message_templates.h"
#include "ipc/ipc_message_utils.h"

// Turns one-line declarations into message classes and message maps into switch statements. The
// declaration macros, whatever their arity, end in IPC_MESSAGE_DECL_ or IPC_SYNC_MESSAGE_DECL_,
// which emit a _Meta struct with the type number and a class derived from IPC::MessageT. A map
// switches on the received type; its cases call the message class's Dispatch or
// DispatchDelayReply, or run code given in place. The record macros number a struct's fields with
// __COUNTER__ so that templates can find them by index. IPC_MESSAGE_START must be defined before a
// declaration that takes no explicit id is used.
#define IPC_UNPAREN_(...) __VA_ARGS__

// The type of a message declared on this line.
#define IPC_MESSAGE_ID() ((IPC_MESSAGE_START << 16) + __LINE__)
// Takes the class back out of a type: 0x35002A gives 0x35. This undoes IPC_MESSAGE_ID() as long as
// the line number is below 65536; a larger one would carry into the class bits.
#define IPC_MESSAGE_ID_CLASS(id) ((id) >> 16)
#define IPC_MESSAGE_ID_LINE(id) ((id)&0xffff)

// Holds what is fixed for a message at compile time; MessageT receives it as a template argument.
// ID has the same type as Message::type() and is constexpr, which is what lets a message map use
// it as a case label. Name() is the macro argument as a string, so ViewMsg_Foo gives
// "ViewMsg_Foo".
#define IPC_MESSAGE_META_(name, id, routed)                   \
  struct name##_Meta {                                        \
    static constexpr uint32_t ID = static_cast<uint32_t>(id); \
    static constexpr bool kRouted = routed;                   \
    static const char* Name() { return #name; }               \
  };

// |ins| is a parenthesised list, so its commas do not split it into several macro arguments on the
// way here. Writing IPC_UNPAREN_ directly before it makes a macro call that drops the parentheses:
// (int, std::string) becomes std::tuple<int, std::string>, and () becomes std::tuple<>. The using
// line inherits MessageT's constructors, so the declared class needs none of its own. The
// expansion ends in a semicolon, so a declaration is written without one.
#define IPC_MESSAGE_DECL_(name, id, routed, ins)                              \
  IPC_MESSAGE_META_(name, id, routed)                                         \
  class name                                                                  \
      : public IPC::MessageT<name##_Meta, std::tuple<IPC_UNPAREN_ ins>> {     \
   public:                                                                    \
    using IPC::MessageT<name##_Meta, std::tuple<IPC_UNPAREN_ ins>>::MessageT; \
  };

// The third template argument, the tuple of outputs, is what sets this apart from
// IPC_MESSAGE_DECL_. It is passed even when |outs| is (), as std::tuple<>, whereas the
// asynchronous form leaves it out. The base class is spelled twice, once to derive from it and
// once to inherit its constructors, and the two spellings have to stay identical.
#define IPC_SYNC_MESSAGE_DECL_(name, id, routed, ins, outs)                    \
  IPC_MESSAGE_META_(name, id, routed)                                          \
  class name : public IPC::MessageT<name##_Meta, std::tuple<IPC_UNPAREN_ ins>, \
                                    std::tuple<IPC_UNPAREN_ outs>> {           \
   public:                                                                     \
    using IPC::MessageT<name##_Meta,                                           \
                        std::tuple<IPC_UNPAREN_ ins>,                          \
                        std::tuple<IPC_UNPAREN_ outs>>::MessageT;              \
  };

// Any number of parameters.
#define IPC_MESSAGE_CONTROL(name, ...) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (__VA_ARGS__))
// Wraps its arguments in parentheses, so that any number of types travels on as the single
// argument |ins|. The type number depends on the line the declaration stands on: a line inserted
// above it changes the number, so both ends of a channel have to be built from the same header.
#define IPC_MESSAGE_ROUTED(name, ...) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (__VA_ARGS__))
// Uses |id| as it stands, without IPC_MESSAGE_START or __LINE__, so the declaration can move
// within its header and keep its number on the wire.
#define IPC_MESSAGE_CONTROL_ID(name, id, ...) \
  IPC_MESSAGE_DECL_(name, id, false, (__VA_ARGS__))
#define IPC_MESSAGE_ROUTED_ID(name, id, ...) \
  IPC_MESSAGE_DECL_(name, id, true, (__VA_ARGS__))
// |ins| and |outs| are parenthesised lists: (int, std::string), (int).
#define IPC_SYNC_MESSAGE_CONTROL(name, ins, outs) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, ins, outs)
// Both lists need their own parentheses, even with a single type in them, because IPC_UNPAREN_ is
// only expanded when a parenthesis follows it. A message without outputs passes () as |outs|.
#define IPC_SYNC_MESSAGE_ROUTED(name, ins, outs) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, ins, outs)
// The id is the second argument, ahead of the types, as in the other _ID forms.
#define IPC_SYNC_MESSAGE_CONTROL_ID(name, id, ins, outs) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, ins, outs)
// For example, IPC_SYNC_MESSAGE_ROUTED_ID(Foo, 0x35002B, (int), (bool, int)) declares a request
// with one input and two outputs.
#define IPC_SYNC_MESSAGE_ROUTED_ID(name, id, ins, outs) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, ins, outs)

// Fixed-arity forms.

#define IPC_MESSAGE_CONTROL0(name) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, ())
// The empty list unwraps to nothing, so the class derives from MessageT with std::tuple<> as its
// parameters.
#define IPC_MESSAGE_CONTROL0_ID(name, id) IPC_MESSAGE_DECL_(name, id, false, ())
// With a fixed arity the preprocessor checks the number of types: two types given to
// IPC_MESSAGE_CONTROL1 do not compile, while IPC_MESSAGE_CONTROL would accept them. It is also why
// a type with a comma needs a typedef here, since std::map<int, int> counts as two arguments.
#define IPC_MESSAGE_CONTROL1(name, t1) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1))
#define IPC_MESSAGE_CONTROL1_ID(name, id, t1) \
  IPC_MESSAGE_DECL_(name, id, false, (t1))
#define IPC_MESSAGE_CONTROL2(name, t1, t2) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1, t2))
#define IPC_MESSAGE_CONTROL2_ID(name, id, t1, t2) \
  IPC_MESSAGE_DECL_(name, id, false, (t1, t2))
#define IPC_MESSAGE_CONTROL3(name, t1, t2, t3) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1, t2, t3))
// The types keep their order all the way into the tuple. Swapping two of them changes the tuple
// but not the id, so the type number does not tell a peer that the parameters differ; both ends
// have to change together.
#define IPC_MESSAGE_CONTROL3_ID(name, id, t1, t2, t3) \
  IPC_MESSAGE_DECL_(name, id, false, (t1, t2, t3))
#define IPC_MESSAGE_CONTROL4(name, t1, t2, t3, t4) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1, t2, t3, t4))
#define IPC_MESSAGE_CONTROL4_ID(name, id, t1, t2, t3, t4) \
  IPC_MESSAGE_DECL_(name, id, false, (t1, t2, t3, t4))
#define IPC_MESSAGE_CONTROL5(name, t1, t2, t3, t4, t5) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1, t2, t3, t4, t5))
#define IPC_MESSAGE_CONTROL5_ID(name, id, t1, t2, t3, t4, t5) \
  IPC_MESSAGE_DECL_(name, id, false, (t1, t2, t3, t4, t5))
// Six is the largest fixed arity for asynchronous messages. Beyond that, use IPC_MESSAGE_CONTROL,
// or group the values in a record declared with IPC_STRUCT_BEGIN.
#define IPC_MESSAGE_CONTROL6(name, t1, t2, t3, t4, t5, t6) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (t1, t2, t3, t4, t5, t6))
#define IPC_MESSAGE_CONTROL6_ID(name, id, t1, t2, t3, t4, t5, t6) \
  IPC_MESSAGE_DECL_(name, id, false, (t1, t2, t3, t4, t5, t6))
// In the names of the sync forms the first digit counts the inputs and the second the outputs. 0_0
// still goes through IPC_SYNC_MESSAGE_DECL_, so it declares a sync message although nothing is
// passed either way.
#define IPC_SYNC_MESSAGE_CONTROL0_0(name) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (), ())
#define IPC_SYNC_MESSAGE_CONTROL0_0_ID(name, id) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (), ())
// |out1| is a type, not a variable. The sender supplies a pointer to such a type when it builds
// the message, and the reply's value is stored through it.
#define IPC_SYNC_MESSAGE_CONTROL0_1(name, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (), (out1))
#define IPC_SYNC_MESSAGE_CONTROL0_1_ID(name, id, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (), (out1))
#define IPC_SYNC_MESSAGE_CONTROL0_2(name, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (), (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL0_2_ID(name, id, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (), (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL0_3(name, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL0_3_ID(name, id, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (), (out1, out2, out3))
// With no outputs the handler takes its input and no pointers.
#define IPC_SYNC_MESSAGE_CONTROL1_0(name, in1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1), ())
#define IPC_SYNC_MESSAGE_CONTROL1_0_ID(name, id, in1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1), ())
// IPC_SYNC_MESSAGE_CONTROL1_1(Foo, int, bool) gives the tuples std::tuple<int> and
// std::tuple<bool>. The flat argument list is split here, so only the macro's name decides which
// types are inputs.
#define IPC_SYNC_MESSAGE_CONTROL1_1(name, in1, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1), (out1))
#define IPC_SYNC_MESSAGE_CONTROL1_1_ID(name, id, in1, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1), (out1))
#define IPC_SYNC_MESSAGE_CONTROL1_2(name, in1, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1), (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL1_2_ID(name, id, in1, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1), (out1, out2))
// Choosing the wrong digits can go unnoticed at the declaration: 1_3 and 2_2 both take four types,
// and only the split between request and reply differs. Check the name against the handler's
// signature.
#define IPC_SYNC_MESSAGE_CONTROL1_3(name, in1, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL1_3_ID(name, id, in1, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL2_0(name, in1, in2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2), ())
#define IPC_SYNC_MESSAGE_CONTROL2_0_ID(name, id, in1, in2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2), ())
#define IPC_SYNC_MESSAGE_CONTROL2_1(name, in1, in2, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2), (out1))
#define IPC_SYNC_MESSAGE_CONTROL2_1_ID(name, id, in1, in2, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2), (out1))
// A handler for this form takes the two inputs and then two pointers, in the order of the types
// here.
#define IPC_SYNC_MESSAGE_CONTROL2_2(name, in1, in2, out1, out2)     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2), \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL2_2_ID(name, id, in1, in2, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2), (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL2_3(name, in1, in2, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL2_3_ID(name, id, in1, in2, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL3_0(name, in1, in2, in3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3), ())
#define IPC_SYNC_MESSAGE_CONTROL3_0_ID(name, id, in1, in2, in3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3), ())
#define IPC_SYNC_MESSAGE_CONTROL3_1(name, in1, in2, in3, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3), (out1))
#define IPC_SYNC_MESSAGE_CONTROL3_1_ID(name, id, in1, in2, in3, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3), (out1))
#define IPC_SYNC_MESSAGE_CONTROL3_2(name, in1, in2, in3, out1, out2)     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3), \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL3_2_ID(name, id, in1, in2, in3, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3), (out1, out2))
// The inputs and outputs end up in separate tuples, so the same type may appear in both: a value
// that is sent and comes back changed is listed once as an input and once as an output.
#define IPC_SYNC_MESSAGE_CONTROL3_3(name, in1, in2, in3, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL3_3_ID(name, id, in1, in2, in3, out1, out2, \
                                       out3)                                \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL4_0(name, in1, in2, in3, in4)                 \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3, in4), \
                         ())
#define IPC_SYNC_MESSAGE_CONTROL4_0_ID(name, id, in1, in2, in3, in4) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4), ())
#define IPC_SYNC_MESSAGE_CONTROL4_1(name, in1, in2, in3, in4, out1)           \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3, in4), \
                         (out1))
#define IPC_SYNC_MESSAGE_CONTROL4_1_ID(name, id, in1, in2, in3, in4, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4), (out1))
#define IPC_SYNC_MESSAGE_CONTROL4_2(name, in1, in2, in3, in4, out1, out2)     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3, in4), \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL4_2_ID(name, id, in1, in2, in3, in4, out1, \
                                       out2)                               \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4), (out1, out2))
// The line breaks inside this definition do not matter for the id. __LINE__ is expanded where a
// message is declared, not here, so this header can be edited without renumbering messages.
#define IPC_SYNC_MESSAGE_CONTROL4_3(name, in1, in2, in3, in4, out1, out2,     \
                                    out3)                                     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false, (in1, in2, in3, in4), \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL4_3_ID(name, id, in1, in2, in3, in4, out1, \
                                       out2, out3)                         \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4),            \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL5_0(name, in1, in2, in3, in4, in5) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false,            \
                         (in1, in2, in3, in4, in5), ())
#define IPC_SYNC_MESSAGE_CONTROL5_0_ID(name, id, in1, in2, in3, in4, in5) \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4, in5), ())
#define IPC_SYNC_MESSAGE_CONTROL5_1(name, in1, in2, in3, in4, in5, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false,                  \
                         (in1, in2, in3, in4, in5), (out1))
#define IPC_SYNC_MESSAGE_CONTROL5_1_ID(name, id, in1, in2, in3, in4, in5, \
                                       out1)                              \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4, in5), (out1))
#define IPC_SYNC_MESSAGE_CONTROL5_2(name, in1, in2, in3, in4, in5, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false,                        \
                         (in1, in2, in3, in4, in5), (out1, out2))
#define IPC_SYNC_MESSAGE_CONTROL5_2_ID(name, id, in1, in2, in3, in4, in5, \
                                       out1, out2)                        \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4, in5),      \
                         (out1, out2))
// Five inputs and three outputs are the most a fixed-arity sync form takes;
// IPC_SYNC_MESSAGE_CONTROL with parenthesised lists has no such limit.
#define IPC_SYNC_MESSAGE_CONTROL5_3(name, in1, in2, in3, in4, in5, out1, out2, \
                                    out3)                                      \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), false,                        \
                         (in1, in2, in3, in4, in5), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_CONTROL5_3_ID(name, id, in1, in2, in3, in4, in5, \
                                       out1, out2, out3)                  \
  IPC_SYNC_MESSAGE_DECL_(name, id, false, (in1, in2, in3, in4, in5),      \
                         (out1, out2, out3))
// From here on the forms repeat the control ones with |routed| set to true, which ends up as
// kRouted in the _Meta struct. The ids are computed the same way for both, so a routed and a
// control message declared with the same start on the same line number get the same type. A new
// arity normally belongs in both families.
#define IPC_MESSAGE_ROUTED0(name) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, ())
#define IPC_MESSAGE_ROUTED0_ID(name, id) IPC_MESSAGE_DECL_(name, id, true, ())
#define IPC_MESSAGE_ROUTED1(name, t1) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1))
#define IPC_MESSAGE_ROUTED1_ID(name, id, t1) \
  IPC_MESSAGE_DECL_(name, id, true, (t1))
// IPC_MESSAGE_ROUTED2(ViewMsg_Foo, int, std::string) declares only the two parameters. The routing
// id is not one of them: it is an extra first constructor argument and travels in the message
// header.
#define IPC_MESSAGE_ROUTED2(name, t1, t2) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1, t2))
#define IPC_MESSAGE_ROUTED2_ID(name, id, t1, t2) \
  IPC_MESSAGE_DECL_(name, id, true, (t1, t2))
#define IPC_MESSAGE_ROUTED3(name, t1, t2, t3) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1, t2, t3))
#define IPC_MESSAGE_ROUTED3_ID(name, id, t1, t2, t3) \
  IPC_MESSAGE_DECL_(name, id, true, (t1, t2, t3))
#define IPC_MESSAGE_ROUTED4(name, t1, t2, t3, t4) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1, t2, t3, t4))
#define IPC_MESSAGE_ROUTED4_ID(name, id, t1, t2, t3, t4) \
  IPC_MESSAGE_DECL_(name, id, true, (t1, t2, t3, t4))
#define IPC_MESSAGE_ROUTED5(name, t1, t2, t3, t4, t5) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1, t2, t3, t4, t5))
#define IPC_MESSAGE_ROUTED5_ID(name, id, t1, t2, t3, t4, t5) \
  IPC_MESSAGE_DECL_(name, id, true, (t1, t2, t3, t4, t5))
// As for control messages, six is the limit here and IPC_MESSAGE_ROUTED takes longer lists.
#define IPC_MESSAGE_ROUTED6(name, t1, t2, t3, t4, t5, t6) \
  IPC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (t1, t2, t3, t4, t5, t6))
#define IPC_MESSAGE_ROUTED6_ID(name, id, t1, t2, t3, t4, t5, t6) \
  IPC_MESSAGE_DECL_(name, id, true, (t1, t2, t3, t4, t5, t6))
// Being routed and being sync are independent: |routed| goes into the _Meta struct, while the
// second list makes the message sync.
#define IPC_SYNC_MESSAGE_ROUTED0_0(name) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (), ())
#define IPC_SYNC_MESSAGE_ROUTED0_0_ID(name, id) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (), ())
#define IPC_SYNC_MESSAGE_ROUTED0_1(name, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (), (out1))
#define IPC_SYNC_MESSAGE_ROUTED0_1_ID(name, id, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (), (out1))
#define IPC_SYNC_MESSAGE_ROUTED0_2(name, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED0_2_ID(name, id, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED0_3(name, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED0_3_ID(name, id, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED1_0(name, in1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1), ())
#define IPC_SYNC_MESSAGE_ROUTED1_0_ID(name, id, in1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1), ())
// Compared with IPC_SYNC_MESSAGE_CONTROL1_1, a sender has one more argument to give, the routing
// id, ahead of the input and the output pointer.
#define IPC_SYNC_MESSAGE_ROUTED1_1(name, in1, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1), (out1))
#define IPC_SYNC_MESSAGE_ROUTED1_1_ID(name, id, in1, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1), (out1))
#define IPC_SYNC_MESSAGE_ROUTED1_2(name, in1, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED1_2_ID(name, id, in1, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED1_3(name, in1, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED1_3_ID(name, id, in1, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED2_0(name, in1, in2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2), ())
#define IPC_SYNC_MESSAGE_ROUTED2_0_ID(name, id, in1, in2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2), ())
#define IPC_SYNC_MESSAGE_ROUTED2_1(name, in1, in2, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2), (out1))
#define IPC_SYNC_MESSAGE_ROUTED2_1_ID(name, id, in1, in2, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2), (out1))
#define IPC_SYNC_MESSAGE_ROUTED2_2(name, in1, in2, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED2_2_ID(name, id, in1, in2, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED2_3(name, in1, in2, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED2_3_ID(name, id, in1, in2, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED3_0(name, in1, in2, in3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3), ())
#define IPC_SYNC_MESSAGE_ROUTED3_0_ID(name, id, in1, in2, in3) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3), ())
#define IPC_SYNC_MESSAGE_ROUTED3_1(name, in1, in2, in3, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3), (out1))
#define IPC_SYNC_MESSAGE_ROUTED3_1_ID(name, id, in1, in2, in3, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3), (out1))
// Here too the name alone places the boundary: in 3_2 the fourth type is the first output, in 4_1
// it would be the last input.
#define IPC_SYNC_MESSAGE_ROUTED3_2(name, in1, in2, in3, out1, out2)     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3), \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED3_2_ID(name, id, in1, in2, in3, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED3_3(name, in1, in2, in3, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED3_3_ID(name, id, in1, in2, in3, out1, out2, \
                                      out3)                                \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3), (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED4_0(name, in1, in2, in3, in4) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3, in4), ())
#define IPC_SYNC_MESSAGE_ROUTED4_0_ID(name, id, in1, in2, in3, in4) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4), ())
#define IPC_SYNC_MESSAGE_ROUTED4_1(name, in1, in2, in3, in4, out1)           \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3, in4), \
                         (out1))
#define IPC_SYNC_MESSAGE_ROUTED4_1_ID(name, id, in1, in2, in3, in4, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4), (out1))
#define IPC_SYNC_MESSAGE_ROUTED4_2(name, in1, in2, in3, in4, out1, out2)     \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3, in4), \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED4_2_ID(name, id, in1, in2, in3, in4, out1, \
                                      out2)                               \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED4_3(name, in1, in2, in3, in4, out1, out2, out3) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true, (in1, in2, in3, in4),   \
                         (out1, out2, out3))
#define IPC_SYNC_MESSAGE_ROUTED4_3_ID(name, id, in1, in2, in3, in4, out1, \
                                      out2, out3)                         \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4),            \
                         (out1, out2, out3))
// The trailing () is needed even without outputs, because IPC_SYNC_MESSAGE_DECL_ takes exactly
// five arguments.
#define IPC_SYNC_MESSAGE_ROUTED5_0(name, in1, in2, in3, in4, in5) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true,            \
                         (in1, in2, in3, in4, in5), ())
#define IPC_SYNC_MESSAGE_ROUTED5_0_ID(name, id, in1, in2, in3, in4, in5) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4, in5), ())
#define IPC_SYNC_MESSAGE_ROUTED5_1(name, in1, in2, in3, in4, in5, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true,                  \
                         (in1, in2, in3, in4, in5), (out1))
#define IPC_SYNC_MESSAGE_ROUTED5_1_ID(name, id, in1, in2, in3, in4, in5, out1) \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4, in5), (out1))
#define IPC_SYNC_MESSAGE_ROUTED5_2(name, in1, in2, in3, in4, in5, out1, out2) \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true,                        \
                         (in1, in2, in3, in4, in5), (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED5_2_ID(name, id, in1, in2, in3, in4, in5, out1, \
                                      out2)                                    \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4, in5),            \
                         (out1, out2))
#define IPC_SYNC_MESSAGE_ROUTED5_3(name, in1, in2, in3, in4, in5, out1, out2, \
                                   out3)                                      \
  IPC_SYNC_MESSAGE_DECL_(name, IPC_MESSAGE_ID(), true,                        \
                         (in1, in2, in3, in4, in5), (out1, out2, out3))
// The largest routed form; IPC_SYNC_MESSAGE_ROUTED_ID takes longer lists.
#define IPC_SYNC_MESSAGE_ROUTED5_3_ID(name, id, in1, in2, in3, in4, in5, out1, \
                                      out2, out3)                              \
  IPC_SYNC_MESSAGE_DECL_(name, id, true, (in1, in2, in3, in4, in5),            \
                         (out1, out2, out3))

// Records -----------------------------------------------------------------
//
//   IPC_STRUCT_BEGIN(ViewHostMsg_Foo_Params)
//     IPC_STRUCT_MEMBER(int, id)
//     IPC_STRUCT_MEMBER(bool, visible, true)   // optional initial value
//   IPC_STRUCT_END()
//
// declares the struct and its traits; members travel in declaration order.
// For an existing struct, at global scope:
//
//   IPC_STRUCT_TRAITS_BEGIN(gfx::Foo)
//     IPC_STRUCT_TRAITS_PARENT(gfx::FooBase)
//     IPC_STRUCT_TRAITS_MEMBER(x)
//   IPC_STRUCT_TRAITS_END()

#define IPC_STRUCT_BEGIN(name)               \
  struct name {                              \
    using IpcStructTag_ = void;              \
    template <int N, class D>                \
    struct IpcField_ {                       \
      static constexpr bool kExists = false; \
    };                                       \
    static constexpr int kIpcFieldBase_ = __COUNTER__;

// Declares the member and a matching IpcField_ specialization. __COUNTER__ goes up by one at each
// use, so with a base of 7 the first member gets 8 - 7 = 1 and the second 2, whatever was counted
// earlier in the translation unit. An index without a specialization falls back to the primary
// template, whose kExists is false. Another use of __COUNTER__ between BEGIN and END would
// therefore leave a hole that looks like the end. Without an initial value the braces are empty
// and the member is value-initialized, so an int starts at 0.
#define IPC_STRUCT_MEMBER(type, name, ...)            \
  type name{__VA_ARGS__};                             \
  template <class D>                                  \
  struct IpcField_<__COUNTER__ - kIpcFieldBase_, D> { \
    static constexpr bool kExists = true;             \
    template <class S, class F>                       \
    static bool Apply(S& s, const F& f) {             \
      return f(s.name, #name);                        \
    }                                                 \
  };

// Closes the struct, including its semicolon. No StructFields specialization is emitted, because
// the struct itself carries IpcStructTag_ and its IpcField_ templates.
#define IPC_STRUCT_END() \
  }                      \
  ;

// Describes a struct from outside, leaving its definition untouched. It opens namespace IPC to
// specialize StructFields, which is why it has to stand at global scope; inside another namespace
// it would open a nested IPC instead. |struct_name| is looked up from within IPC, so give it fully
// qualified. kBase plays the part of kIpcFieldBase_: taking it here, before the first member,
// makes the field numbers start at 1.
#define IPC_STRUCT_TRAITS_BEGIN(struct_name) \
  namespace IPC {                            \
  template <>                                \
  struct StructFields<struct_name> {         \
    using Type = struct_name;                \
    static constexpr bool kIsStruct = true;  \
    template <int N, class D = void>         \
    struct Field {                           \
      static constexpr bool kExists = false; \
    };                                       \
    static constexpr int kBase = __COUNTER__;

// The order of these lines, not the order in the struct, numbers the fields, and a member that is
// not listed is not visited. |name| has to be accessible from outside the struct, since Apply
// reads s.name. Apply is a template on S, so the same code serves a const struct and one that is
// being filled in. It passes on the bool that |f| returns, which lets a caller see that a field
// failed. The otherwise unused D keeps this a partial specialization, which may be declared inside
// a class.
#define IPC_STRUCT_TRAITS_MEMBER(name)    \
  template <class D>                      \
  struct Field<__COUNTER__ - kBase, D> {  \
    static constexpr bool kExists = true; \
    template <class S, class F>           \
    static bool Apply(S& s, const F& f) { \
      return f(s.name, #name);            \
    }                                     \
  };

// Passes the whole base part of the struct to |f| as one field, so |f| must be able to handle
// |parent| as a type of its own. The cast is to a reference, so |f| works on the base part of |s|
// itself and not on a sliced copy. P repeats the constness of S: casting a const struct to a
// non-const parent would not compile. The parent takes its number from the same counter as the
// members, so its place among them matters.
#define IPC_STRUCT_TRAITS_PARENT(parent)                                     \
  template <class D>                                                         \
  struct Field<__COUNTER__ - kBase, D> {                                     \
    static constexpr bool kExists = true;                                    \
    template <class S, class F>                                              \
    static bool Apply(S& s, const F& f) {                                    \
      using P =                                                              \
          std::conditional_t<std::is_const<S>::value, const parent, parent>; \
      return f(static_cast<P&>(s), #parent);                                 \
    }                                                                        \
  };

// Closes two scopes, first the StructFields specialization and then namespace IPC. IPC_STRUCT_END
// closes only one, so the two are not interchangeable.
#define IPC_STRUCT_TRAITS_END() \
  }                             \
  ;                             \
  }

// Enumerations: values outside [min, max] do not read.
#define IPC_ENUM_TRAITS_MIN_MAX_VALUE(type, min, max)                         \
  namespace IPC {                                                             \
  template <>                                                                 \
  struct ParamTraits<type> : EnumParamTraits<type,                            \
                                             static_cast<long long>(min),     \
                                             static_cast<long long>(max)> {}; \
  }
// Both bounds are inclusive: with a maximum of 3, the values 0 to 3 read and -1 and 4 do not. An
// enumeration with negative values needs the MIN_MAX form. |max| has to be raised when an
// enumerator is added above it, or the new value will not read. Like the struct traits, this opens
// namespace IPC and belongs at global scope.
#define IPC_ENUM_TRAITS_MAX_VALUE(type, max) \
  IPC_ENUM_TRAITS_MIN_MAX_VALUE(type, 0, max)

// Message maps ------------------------------------------------------------

#define IPC_BEGIN_MESSAGE_MAP_WITH_PARAM(class_name, msg, param) \
  {                                                              \
    using _IpcMessageHandlerClass [[maybe_unused]] = class_name; \
    auto* param__ = param;                                       \
    const IPC::Message& ipc_message__ = (msg);                   \
    (void)param__;                                               \
    switch (ipc_message__.type()) {
// The cast is needed because the map declares auto* param__, which cannot be deduced from a bare
// nullptr. Handlers in such a map are dispatched with a null void* as the parameter.
#define IPC_BEGIN_MESSAGE_MAP(class_name, msg) \
  IPC_BEGIN_MESSAGE_MAP_WITH_PARAM(class_name, msg, static_cast<void*>(nullptr))

// One case of the map, calling |member_func| on |obj|. |this| is passed separately because a sync
// reply is sent through the object that owns the map, even when another object handles the
// message. |member_func| must be qualified with its class, since &member_func forms a pointer to
// member. A false result from Dispatch marks the message; that works on the const reference
// because dispatch_error_ is mutable. Listing the same message twice in a map is a duplicate case
// label and does not compile.
#define IPC_MESSAGE_FORWARD(msg_class, obj, member_func)         \
  case msg_class::ID: {                                          \
    if (!msg_class::Dispatch(&ipc_message__, obj, this, param__, \
                             &member_func))                      \
      ipc_message__.set_dispatch_error();                        \
  } break;

// The map's own object handles the message. _IpcMessageHandlerClass is the alias that
// IPC_BEGIN_MESSAGE_MAP made for its class, so OnFoo can be written without the class name. It
// only exists between BEGIN and END.
#define IPC_MESSAGE_HANDLER(msg_class, member_func) \
  IPC_MESSAGE_FORWARD(msg_class, this, _IpcMessageHandlerClass::member_func)

// Unlike IPC_MESSAGE_FORWARD, this does not pass |this| to the dispatcher: the handler is given
// the reply message and sends it itself, possibly after the map has returned. A handler that never
// sends it leaves the request unanswered. Parameters that do not read set the dispatch error in
// the same way.
#define IPC_MESSAGE_FORWARD_DELAY_REPLY(msg_class, obj, member_func) \
  case msg_class::ID: {                                              \
    if (!msg_class::DispatchDelayReply(&ipc_message__, obj, param__, \
                                       &member_func))                \
      ipc_message__.set_dispatch_error();                            \
  } break;

// The handler's arguments are the inputs followed by the reply message, not pointers to outputs,
// so an existing IPC_MESSAGE_HANDLER method has to change its signature to move here.
#define IPC_MESSAGE_HANDLER_DELAY_REPLY(msg_class, member_func) \
  IPC_MESSAGE_FORWARD_DELAY_REPLY(msg_class, this,              \
                                  _IpcMessageHandlerClass::member_func)

// Runs |code| for the message; the code reads parameters itself.
#define IPC_MESSAGE_HANDLER_GENERIC(msg_class, code) \
  case msg_class::ID: {                              \
    code;                                            \
  } break;

// Becomes the default label, so a map can hold only one, and its position among the cases does not
// matter. In the usual pattern |handled| starts as true, and without this entry an unlisted type
// would be reported as handled. |code| is a single macro argument: a comma outside parentheses
// would split it.
#define IPC_MESSAGE_UNHANDLED(code) \
  default: {                        \
    code;                           \
  } break;

// The two braces close the switch and the block around it. That block keeps param__ and
// ipc_message__ local, so one function can contain several maps in a row. Each case ends in a
// break, so after a handler ran, control continues behind this line, where the function can return
// |handled|.
#define IPC_END_MESSAGE_MAP() \
  }                           \
  }

#endif  // IPC_IPC_MESSAGE_MACROS_H_
