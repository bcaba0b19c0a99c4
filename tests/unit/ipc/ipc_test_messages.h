// Copyright (c) The qv authors.
// Messages used by the IPC unit tests.

#ifndef TESTS_UNIT_IPC_IPC_TEST_MESSAGES_H_
#define TESTS_UNIT_IPC_IPC_TEST_MESSAGES_H_

#include <map>
#include <string>
#include <vector>

#include "base/files/file_descriptor.h"
#include "base/values.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"

enum class TestColor { kRed, kGreen, kBlue };
IPC_ENUM_TRAITS_MAX_VALUE(TestColor, TestColor::kBlue)

IPC_STRUCT_BEGIN(TestMsg_Record)
IPC_STRUCT_MEMBER(int, id)
IPC_STRUCT_MEMBER(std::string, label, "none")
IPC_STRUCT_MEMBER(std::vector<int>, values)
IPC_STRUCT_MEMBER(TestColor, color, TestColor::kGreen)
IPC_STRUCT_END()

struct TestPlainBase {
  bool flag = false;
};
struct TestPlain : TestPlainBase {
  double ratio = 0;
  std::string name;
};

IPC_STRUCT_TRAITS_BEGIN(TestPlainBase)
IPC_STRUCT_TRAITS_MEMBER(flag)
IPC_STRUCT_TRAITS_END()

IPC_STRUCT_TRAITS_BEGIN(TestPlain)
IPC_STRUCT_TRAITS_PARENT(TestPlainBase)
IPC_STRUCT_TRAITS_MEMBER(ratio)
IPC_STRUCT_TRAITS_MEMBER(name)
IPC_STRUCT_TRAITS_END()

typedef std::map<std::string, int> TestStringIntMap;

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START TestMsgStart

IPC_MESSAGE_CONTROL0(TestMsg_Empty)
IPC_MESSAGE_CONTROL2(TestMsg_Control2, int, std::string)
IPC_MESSAGE_ROUTED1(TestMsg_Routed1, TestMsg_Record)
IPC_MESSAGE_ROUTED3_ID(TestMsg_Fixed,
                       0x35002A,
                       int,
                       std::string,
                       TestStringIntMap)
IPC_MESSAGE_ROUTED2(TestMsg_Plain, TestPlain, std::vector<TestMsg_Record>)
IPC_SYNC_MESSAGE_CONTROL0_1(TestMsg_SyncControl, int)
IPC_SYNC_MESSAGE_ROUTED2_2(TestMsg_SyncAdd, int, int, int, std::string)
IPC_SYNC_MESSAGE_ROUTED4_2(TestMsg_Sync4, int, int, int, int, int, int)
IPC_SYNC_MESSAGE_ROUTED1_1_ID(TestMsg_SyncFixed, 0x35006A, bool, int)
IPC_SYNC_MESSAGE_CONTROL1_1(TestMsg_Delayed, int, int)
// Echo and timing messages of the channel tests and the benchmark.
IPC_MESSAGE_CONTROL1(TestMsg_Ping, std::string)
IPC_MESSAGE_CONTROL1(TestMsg_Pong, std::string)
IPC_SYNC_MESSAGE_CONTROL1_1(TestMsg_SyncEcho, std::string, std::string)
// Asks the peer to make a sync call back before it answers.
IPC_SYNC_MESSAGE_CONTROL1_1(TestMsg_SyncNested, int, int)
IPC_MESSAGE_CONTROL0(TestMsg_Quit)
// Asks the peer to send |count| Pongs of |size| bytes, then answer |count|.
IPC_SYNC_MESSAGE_CONTROL2_1(TestMsg_SyncPongsFirst, int, int, int)
// Answers the read end of a pipe holding the given text.
IPC_SYNC_MESSAGE_CONTROL1_1(TestMsg_SyncPipe, std::string, base::FileDescriptor)
IPC_MESSAGE_CONTROL1(TestMsg_Tree, base::DictionaryValue)
IPC_MESSAGE_CONTROL2(TestMsg_Descriptor, base::FileDescriptor, std::string)

#endif  // TESTS_UNIT_IPC_IPC_TEST_MESSAGES_H_
