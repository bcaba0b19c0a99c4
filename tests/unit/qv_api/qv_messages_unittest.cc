#include "src/common/qv_messages.h"

#include <type_traits>

#include "base/pickle.h"
#include "gtest/gtest.h"
#include "ipc/ipc_sync_message.h"

namespace {

struct MessageInfo {
  const char* name;
  uint32_t type;
  bool routed;
  bool sync;
};

#define QV_MESSAGE_INFO(M)                                            \
  MessageInfo {                                                       \
#M, M::ID, M##_Meta::kRouted, std::is_base_of < IPC::SyncMessage, \
        M> ::value                                                    \
  }

TEST(QvMessagesTest, EveryTypeNumberRoutingAndKind) {
  const struct {
    MessageInfo actual;
    uint32_t type;
    bool routed;
    bool sync;
  } cases[] = {
      {QV_MESSAGE_INFO(QvViewMsg_CaptureSnapshot), 0x350028, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_AllocateObject), 0x35002A, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_Snapshot), 0x35002C, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_DeallocateObject), 0x35002D, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_CallObjectMethod), 0x350033, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_CallObjectMethodSync), 0x35003A, true,
       true},
      {QV_MESSAGE_INFO(QvViewHostMsg_CallStaticMethod), 0x35003F, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_CallStaticMethodSync), 0x350045, true,
       true},
      {QV_MESSAGE_INFO(QvViewMsg_Object_On_Event), 0x35004A, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_GetShellId), 0x35004E, true, true},
      {QV_MESSAGE_INFO(QvViewHostMsg_CreateShell), 0x350054, true, true},
      {QV_MESSAGE_INFO(QvViewHostMsg_UncaughtException), 0x350058, true, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_UpdateDraggableRegions), 0x35005C, true,
       false},
      {QV_MESSAGE_INFO(QvMsg_Open), 0x350060, false, false},
      {QV_MESSAGE_INFO(QvMsg_Reopen), 0x350063, false, false},
      {QV_MESSAGE_INFO(QvMsg_ClearCache), 0x350066, false, false},
      {QV_MESSAGE_INFO(QvViewHostMsg_AllocateId), 0x350068, true, true},
      {QV_MESSAGE_INFO(QvViewHostMsg_SetForceClose), 0x35006A, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actual.name);
    EXPECT_EQ(c.type, c.actual.type);
    EXPECT_EQ(53u, c.actual.type >> 16);
    EXPECT_EQ(c.routed, c.actual.routed);
    EXPECT_EQ(c.sync, c.actual.sync);
  }
}

TEST(QvMessagesTest, ParametersRoundTripInWireOrder) {
  base::DictionaryValue option;
  option.SetInteger("width", 300);
  QvViewHostMsg_AllocateObject allocate(7, 12, "Window", option);
  EXPECT_EQ(7, allocate.routing_id());
  QvViewHostMsg_AllocateObject::Param allocated;
  ASSERT_TRUE(QvViewHostMsg_AllocateObject::Read(&allocate, &allocated));
  EXPECT_EQ(12, std::get<0>(allocated));
  EXPECT_EQ("Window", std::get<1>(allocated));
  EXPECT_TRUE(std::get<2>(allocated).Equals(&option));

  QvMsg_Open open("--foo bar");
  EXPECT_EQ(IPC::MSG_ROUTING_CONTROL, open.routing_id());
  QvMsg_Open::Param opened;
  ASSERT_TRUE(QvMsg_Open::Read(&open, &opened));
  EXPECT_EQ("--foo bar", std::get<0>(opened));

  base::ListValue arguments;
  arguments.AppendInteger(3);
  arguments.AppendString("x");
  base::ListValue result;
  QvViewHostMsg_CallStaticMethodSync call(IPC::MSG_ROUTING_NONE, "App",
                                          "GetArgv", arguments, &result);
  QvViewHostMsg_CallStaticMethodSync::SendParam sent;
  ASSERT_TRUE(QvViewHostMsg_CallStaticMethodSync::ReadSendParam(&call, &sent));
  EXPECT_EQ("App", std::get<0>(sent));
  EXPECT_EQ("GetArgv", std::get<1>(sent));
  EXPECT_TRUE(std::get<2>(sent).Equals(&arguments));
}

TEST(QvMessagesTest, ListOutputsReachTheSendersVariable) {
  base::ListValue result;
  result.AppendString("preset");
  std::unique_ptr<QvViewHostMsg_CallObjectMethodSync> call(
      new QvViewHostMsg_CallObjectMethodSync(3, 1, "Window", "GetSize",
                                             base::ListValue(), &result));
  std::unique_ptr<IPC::MessageReplyDeserializer> deserializer(
      call->GetReplyDeserializer());

  // An error reply leaves the preset.
  std::unique_ptr<IPC::Message> error(
      IPC::SyncMessage::GenerateReply(call.get()));
  error->set_reply_error();
  EXPECT_FALSE(deserializer->SerializeOutputParameters(*error));
  EXPECT_EQ(1u, result.GetSize());

  std::unique_ptr<IPC::Message> reply(
      IPC::SyncMessage::GenerateReply(call.get()));
  base::ListValue size;
  size.AppendInteger(640);
  size.AppendInteger(480);
  QvViewHostMsg_CallObjectMethodSync::WriteReplyParams(reply.get(), size);
  ASSERT_TRUE(deserializer->SerializeOutputParameters(*reply));
  EXPECT_TRUE(result.Equals(&size));
}

TEST(QvMessagesTest, SnapshotBitmapTravelsAndBadSizesDoNotRead) {
  SkBitmap bitmap;
  ASSERT_TRUE(bitmap.allocN32Pixels(3, 2));
  bitmap.eraseARGB(255, 10, 20, 30);
  QvViewHostMsg_Snapshot message(5, bitmap);
  QvViewHostMsg_Snapshot::Param param;
  ASSERT_TRUE(QvViewHostMsg_Snapshot::Read(&message, &param));
  const SkBitmap& read = std::get<0>(param);
  ASSERT_EQ(3, read.width());
  ASSERT_EQ(2, read.height());
  EXPECT_EQ(bitmap.getColor(2, 1), read.getColor(2, 1));

  // An empty bitmap is a valid answer.
  QvViewHostMsg_Snapshot empty(5, SkBitmap());
  ASSERT_TRUE(QvViewHostMsg_Snapshot::Read(&empty, &param));
  EXPECT_TRUE(std::get<0>(param).drawsNothing());

  // Dimensions that do not match the pixel block, or that are out of range,
  // are refused rather than trusted.
  const struct {
    int width;
    int height;
    int bytes;
  } bad[] = {
      {3, 2, 20}, {-1, 2, 0}, {2, -1, 0}, {40000, 1, 0}, {1 << 16, 1 << 16, 4},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    IPC::Message forged(5, QvViewHostMsg_Snapshot::ID,
                        IPC::Message::PRIORITY_NORMAL);
    forged.WriteInt(c.width);
    forged.WriteInt(c.height);
    std::string pixels(c.bytes, '\0');
    forged.WriteData(pixels.data(), c.bytes);
    EXPECT_FALSE(QvViewHostMsg_Snapshot::Read(&forged, &param));
  }
}

}  // namespace
