/*
 * Checks the IPC messages between the browser and its children without sending any. One test pins
 * message numbers, one writes a nested parameter struct and reads it back, and one feeds Read
 * payloads it must reject. Reading goes through the static Read of each message class, which fills
 * a tuple and returns false when the payload does not fit.
 */
#include "content/common/child_process_messages.h"
#include "content/common/utility_messages.h"
#include "content/common/view_messages.h"
#include "gtest/gtest.h"

namespace content {
namespace {

TEST(ContentMessagesTest, FixedTypes) {
  // Receivers pick a message's handler by this number, so a changed value has to show up here.
  EXPECT_EQ(0x203F2u, static_cast<uint32_t>(ViewMsg_WillQuit::ID));
  EXPECT_EQ(0x20647u,
            static_cast<uint32_t>(QvViewHostMsg_GrantUniversalPermissions::ID));
  EXPECT_EQ(0x300069u, static_cast<uint32_t>(UtilityMsg_StartupPing::ID));
  EXPECT_EQ(0x3000B2u,
            static_cast<uint32_t>(UtilityHostMsg_ProcessStarted::ID));

  int out = 0;
  // A synchronous message takes the place for its reply when it is built; nothing is sent here, so
  // out is never filled.
  ViewMsg_WillQuit will_quit(&out);
  EXPECT_TRUE(will_quit.is_sync());
  EXPECT_EQ(IPC::MSG_ROUTING_CONTROL, will_quit.routing_id());
}

TEST(ContentMessagesTest, NewViewParamsRoundTrip) {
  ViewMsg_New_Params params;
  params.view_id = 12;
  params.main_frame_routing_id = 13;
  // A negative id shows that the sign survives the trip.
  params.window_id = -7;
  params.web_preferences.plugins_enabled = false;
  params.web_preferences.default_encoding = "UTF-8";
  params.renderer_preferences.user_agent_override = "agent/1.0";
  ViewMsg_New message(params);

  std::tuple<ViewMsg_New_Params> read;
  ASSERT_TRUE(ViewMsg_New::Read(&message, &read));
  const ViewMsg_New_Params& got = std::get<0>(read);
  EXPECT_EQ(12, got.view_id);
  EXPECT_EQ(13, got.main_frame_routing_id);
  EXPECT_EQ(-7, got.window_id);
  EXPECT_FALSE(got.web_preferences.plugins_enabled);
  EXPECT_EQ("UTF-8", got.web_preferences.default_encoding);
  EXPECT_EQ("agent/1.0", got.renderer_preferences.user_agent_override);
}

TEST(ContentMessagesTest, URLsReadOnlyWhenValid) {
  ViewHostMsg_DidFinishLoad good(3, GURL("file:///tmp/a.html"));
  std::tuple<GURL> url;
  ASSERT_TRUE(ViewHostMsg_DidFinishLoad::Read(&good, &url));
  EXPECT_EQ("file:///tmp/a.html", std::get<0>(url).spec());

  // A text that is no URL does not read.
  IPC::Message bad(3, ViewHostMsg_DidFinishLoad::ID,
                   IPC::Message::PRIORITY_NORMAL);
  // A URL travels as a string, so this payload has the right form and is refused for its content
  // alone.
  bad.WriteString("::not a url::");
  EXPECT_FALSE(ViewHostMsg_DidFinishLoad::Read(&bad, &url));

  // Truncated parameters do not read either.
  IPC::Message truncated(3, ViewHostMsg_UpdateTitle::ID,
                         IPC::Message::PRIORITY_NORMAL);
  // The title message carries a number and then a string; only the number is written, so reading
  // the string runs past the end.
  truncated.WriteInt(1);
  std::tuple<int32_t, base::string16> title;
  EXPECT_FALSE(ViewHostMsg_UpdateTitle::Read(&truncated, &title));
}

}  // namespace
}  // namespace content
