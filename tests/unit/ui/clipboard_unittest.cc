#include "ui/clipboard/clipboard.h"

#include "tests/unit/ui/desktop_test_util.h"

namespace ui {
namespace {

using ClipboardTest = DesktopTest;

TEST_F(ClipboardTest, WriterCommitsOnceAndReadsBackAsUtf16) {
  Clipboard* clipboard = Clipboard::GetForCurrentThread();
  base::string16 text = u"stale";
  clipboard->ReadText(CLIPBOARD_TYPE_COPY_PASTE, &text);
  EXPECT_EQ(u"", text);
  EXPECT_FALSE(clipboard->HasText(CLIPBOARD_TYPE_COPY_PASTE));

  EventLog log(Desktop::Get());
  const uint64_t before =
      clipboard->GetSequenceNumber(CLIPBOARD_TYPE_COPY_PASTE);
  {
    ScopedClipboardWriter writer(CLIPBOARD_TYPE_COPY_PASTE);
    writer.WriteText(u"first");
    writer.WriteText(u"caf\u00e9 \U0001F600");
    EXPECT_TRUE(log.names.empty());  // Nothing until the writer goes.
  }
  ASSERT_EQ(std::vector<std::string>{"clipboard.write"}, log.names);
  EXPECT_EQ("\"caf\u00e9 \U0001F600\"", FieldJson(*log.all[0], "text"));
  clipboard->ReadText(CLIPBOARD_TYPE_COPY_PASTE, &text);
  EXPECT_EQ(u"caf\u00e9 \U0001F600", text);
  EXPECT_GT(clipboard->GetSequenceNumber(CLIPBOARD_TYPE_COPY_PASTE), before);

  // A writer given nothing leaves the clipboard alone.
  { ScopedClipboardWriter unused(CLIPBOARD_TYPE_COPY_PASTE); }
  EXPECT_EQ(1u, log.names.size());

  clipboard->Clear(CLIPBOARD_TYPE_COPY_PASTE);
  clipboard->ReadText(CLIPBOARD_TYPE_COPY_PASTE, &text);
  EXPECT_EQ(u"", text);
  EXPECT_EQ("clipboard.clear", log.names.back());
}

}  // namespace
}  // namespace ui
