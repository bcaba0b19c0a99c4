/*
 * Checks how the file chooser's parameters cross from renderer to browser. One test writes a
 * message and reads it back twice, first value by value to pin the layout of its start, then
 * through the message's own reader. The other hands the reader a message built by hand and expects
 * it to fail.
 */
#include "base/pickle.h"
#include "base/strings/utf_string_conversions.h"
#include "content/common/view_messages.h"
#include "gtest/gtest.h"

namespace content {
namespace {

TEST(FileChooserMessagesTest, ParamsTravelInMemberOrder) {
  FileChooserParams params;
  // The mode and both flags differ from their defaults, so a member lost on the way shows up
  // below.
  params.mode = FileChooserParams::Save;
  params.extract_directory = true;
  params.title = base::UTF8ToUTF16("Pick");
  params.default_file_name = base::FilePath("out.txt");
  params.accept_types = {base::UTF8ToUTF16(".txt"),
                         base::UTF8ToUTF16("image/*")};
  params.type_filter_flag = false;
  params.initial_path = base::FilePath("/work");
  ViewHostMsg_RunFileChooser message(5, params);

  // The wire: int32 mode first, then the bool the system added.
  base::PickleIterator iter(message);
  int mode = -1;
  bool extract = false;
  ASSERT_TRUE(iter.ReadInt(&mode));
  ASSERT_TRUE(iter.ReadBool(&extract));
  // The literal pins the number that is sent. Comparing with the enumerator, as below, would still
  // pass if the enum were renumbered.
  EXPECT_EQ(3, mode);
  EXPECT_TRUE(extract);

  std::tuple<FileChooserParams> read;
  ASSERT_TRUE(ViewHostMsg_RunFileChooser::Read(&message, &read));
  const FileChooserParams& got = std::get<0>(read);
  EXPECT_EQ(FileChooserParams::Save, got.mode);
  EXPECT_TRUE(got.extract_directory);
  EXPECT_EQ(base::UTF8ToUTF16("Pick"), got.title);
  EXPECT_EQ("out.txt", got.default_file_name.value());
  ASSERT_EQ(2u, got.accept_types.size());
  EXPECT_EQ(base::UTF8ToUTF16("image/*"), got.accept_types[1]);
  EXPECT_FALSE(got.type_filter_flag);
  EXPECT_EQ("/work", got.initial_path.value());

  // Defaults: Open, no folder files, the type filter on.
  FileChooserParams defaults;
  EXPECT_EQ(FileChooserParams::Open, defaults.mode);
  EXPECT_FALSE(defaults.extract_directory);
  EXPECT_TRUE(defaults.type_filter_flag);
}

TEST(FileChooserMessagesTest, UnknownModeDoesNotRead) {
  // Built by hand, with the int 7 in the place of the mode and nothing after it. Read has to
  // return false and not pass such a message on.
  IPC::Message message(5, ViewHostMsg_RunFileChooser::ID,
                       IPC::Message::PRIORITY_NORMAL);
  message.WriteInt(7);
  std::tuple<FileChooserParams> read;
  EXPECT_FALSE(ViewHostMsg_RunFileChooser::Read(&message, &read));
}

}  // namespace
}  // namespace content
