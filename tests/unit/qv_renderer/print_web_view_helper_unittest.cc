// Copyright (c) The qv authors.
// The renderer's print helper against a fake browser: the messages of a
// print, a cancelled dialog, invalid default settings, the pages filter,
// the scripted-print throttle and blocking.

#include "src/renderer/printing/print_web_view_helper.h"

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "base/memory/shared_memory.h"
#include "gtest/gtest.h"
#include "ipc/ipc_sync_message.h"
#include "tests/unit/qv_renderer/renderer_test_harness.h"
#include "url/gurl.h"

namespace content {
namespace {

using printing::PrintWebViewHelper;
using testing_support::RendererNodeTest;

// Builds settings that pass the helper's checks, so a test spoils one field to make them invalid.
// The sizes agree with each other: the content is the page less 60 units of margin on each side
// (1240 - 120 = 1120, 1754 - 120 = 1634), and the printable area leaves 18 on each side (1240 - 36
// = 1204).
PrintMsg_Print_Params ValidParams(int cookie) {
  PrintMsg_Print_Params p;
  p.page_size = gfx::Size(1240, 1754);  // A4 at 150 dpi
  p.content_size = gfx::Size(1120, 1634);
  p.printable_area = gfx::Rect(18, 18, 1204, 1718);
  p.margin_top = 60;
  p.margin_left = 60;
  p.dpi = 150;
  p.min_shrink = 1.25;
  p.max_shrink = 2.0;
  p.desired_dpi = 72;
  p.document_cookie = cookie;
  return p;
}

// Answers the sync requests as the browser would and records every message.
class TestHelper : public PrintWebViewHelper {
 public:
  // The clock reads the member at each call, so a test moves time by assigning to it and never
  // sleeps.
  explicit TestHelper(RenderView* view)
      : PrintWebViewHelper(view, true, true, nullptr) {
    SetClockForTesting([this] { return now; });
  }

  // Takes ownership of the message, so it is freed on every return path. Whatever a test wants to
  // look at later must be copied out here. An asynchronous message ends after being recorded; a
  // synchronous one gets its reply built and delivered before the call returns.
  bool Send(IPC::Message* message) override {
    std::unique_ptr<IPC::Message> owned(message);
    sent.push_back(message->type());
    if (message->type() == PrintHostMsg_DidPrintPage::ID) {
      PrintHostMsg_DidPrintPage::Param p;
      EXPECT_TRUE(PrintHostMsg_DidPrintPage::Read(message, &p));
      pages.push_back(std::get<0>(p));
    }
    if (!message->is_sync())
      return true;
    auto* sync = static_cast<IPC::SyncMessage*>(message);
    std::unique_ptr<IPC::Message> reply(IPC::SyncMessage::GenerateReply(sync));
    switch (message->type()) {
      case PrintHostMsg_GetDefaultPrintSettings::ID:
        PrintHostMsg_GetDefaultPrintSettings::WriteReplyParams(reply.get(),
                                                               defaults);
        break;
      case PrintHostMsg_ScriptedPrint::ID: {
        PrintHostMsg_ScriptedPrint::SendParam request;
        EXPECT_TRUE(PrintHostMsg_ScriptedPrint::ReadSendParam(sync, &request));
        // The request is kept before the answer is written, so a test can check what the dialog
        // was asked even when the answer stands for a cancel.
        requests.push_back(std::get<0>(request));
        PrintHostMsg_ScriptedPrint::WriteReplyParams(reply.get(), chosen);
        break;
      }
      case PrintHostMsg_DuplicateSection::ID: {
        PrintHostMsg_DuplicateSection::SendParam section;
        EXPECT_TRUE(
            PrintHostMsg_DuplicateSection::ReadSendParam(sync, &section));
        this->section = std::get<0>(section);
        // The 5 is an arbitrary id for the duplicated section. The test looks for the same number
        // in the first printed page's message, which shows that the helper passes on the browser's
        // id and not its own handle.
        PrintHostMsg_DuplicateSection::WriteReplyParams(reply.get(), 5);
        break;
      }
      default:
        // Without an answer the sender's output values would stay unset, so a new synchronous
        // message fails the test here until a case is added for it.
        ADD_FAILURE() << "unexpected sync message " << message->type();
        return false;
    }
    std::unique_ptr<IPC::MessageReplyDeserializer> deserializer(
        sync->GetReplyDeserializer());
    // Copies the reply's values into the output pointers the sender gave when it made the message,
    // which is how the helper sees the settings once Send returns.
    return deserializer->SerializeOutputParameters(*reply);
  }

  size_t Count(uint32_t type) const {
    return std::count(sent.begin(), sent.end(), type);
  }

  // What the fake browser answers: the first for the default settings, the second for the dialog.
  // Tests change them before calling PrintPage, because each is read while the request is being
  // handled.
  PrintMsg_Print_Params defaults = ValidParams(31);
  PrintMsg_PrintPages_Params chosen;
  std::vector<uint32_t> sent;
  std::vector<PrintHostMsg_ScriptedPrint_Params> requests;
  std::vector<PrintHostMsg_DidPrintPage_Params> pages;
  base::SharedMemoryHandle section;
  int64_t now = 1000;
};

class PrintWebViewHelperTest : public RendererNodeTest {
 protected:
  TestHelper* MakeHelper(const char* body) {
    RenderViewImpl* view =
        Navigate(GURL(std::string("data:text/html,") + body));
    return new TestHelper(view);  // owned by the view
  }
};

TEST_F(PrintWebViewHelperTest, PrintsThePagesTheDialogChose) {
  // 120 paragraphs overflow one sheet, so that page index 1 exists, but stay short enough that
  // index 5 does not.
  std::string body = "<h1>Report</h1>";
  for (int i = 0; i < 120; ++i)
    body += "<p>Line " + std::to_string(i) + "</p>";
  TestHelper* helper = MakeHelper(body.c_str());
  helper->chosen.params = ValidParams(31);
  // Page numbers count from 0. The 5 lies past the end and the -1 before the start, so both are
  // dropped and 1, 0 remain in the order given.
  helper->chosen.pages = {5, -1, 1, 0};
  helper->PrintPage(frame(), false);

  // The cookie notice comes twice, once after the default settings and once after the dialog's.
  // There is one section for two page messages, since the pages share a single PDF.
  const std::vector<uint32_t> expected = {
      PrintHostMsg_GetDefaultPrintSettings::ID,
      PrintHostMsg_DidGetDocumentCookie::ID,
      PrintHostMsg_DidShowPrintDialog::ID,
      PrintHostMsg_ScriptedPrint::ID,
      PrintHostMsg_DidGetDocumentCookie::ID,
      PrintHostMsg_DidGetPrintedPagesCount::ID,
      PrintHostMsg_DuplicateSection::ID,
      PrintHostMsg_DidPrintPage::ID,
      PrintHostMsg_DidPrintPage::ID};
  ASSERT_EQ(1u, helper->requests.size());
  const int expected_pages = helper->requests[0].expected_pages_count;
  EXPECT_GE(expected_pages, 2);
  EXPECT_LE(expected_pages, 5);  // page 5 is beyond the document
  EXPECT_EQ(31, helper->requests[0].cookie);
  EXPECT_TRUE(helper->requests[0].is_scripted);
  EXPECT_EQ(printing::DEFAULT_MARGINS, helper->requests[0].margin_type);
  EXPECT_EQ(expected, helper->sent);

  // Pages 1 and 0 of the list (in its order); only the first carries the
  // section; each page's size in device units.
  ASSERT_EQ(2u, helper->pages.size());
  EXPECT_EQ(1, helper->pages[0].page_number);
  EXPECT_EQ(0, helper->pages[1].page_number);
  EXPECT_EQ(5, helper->pages[0].metafile_data_handle);
  EXPECT_EQ(-1, helper->pages[1].metafile_data_handle);
  EXPECT_EQ(gfx::Size(1240, 1754), helper->pages[0].page_size);
  EXPECT_EQ(31, helper->pages[1].document_cookie);
  // The section holds the whole PDF.
  base::SharedMemory shared(helper->section, true);
  ASSERT_TRUE(shared.Map(helper->pages[0].data_size));
  EXPECT_EQ(0, memcmp(shared.memory(), "%PDF", 4));
}

TEST_F(PrintWebViewHelperTest, ACancelledDialogSendsNoFailure) {
  TestHelper* helper = MakeHelper("<p>x</p>");
  helper->chosen.Reset();  // dpi 0, cookie 0
  // The dialog is reached and answered with empty settings. That counts as the user's choice and
  // not as an error, so neither a failure notice nor a page may follow.
  helper->PrintPage(frame(), false);
  EXPECT_EQ(1u, helper->Count(PrintHostMsg_ScriptedPrint::ID));
  EXPECT_EQ(0u, helper->Count(PrintHostMsg_PrintingFailed::ID));
  EXPECT_EQ(0u, helper->Count(PrintHostMsg_DidPrintPage::ID));
}

TEST_F(PrintWebViewHelperTest, InvalidDefaultsShowTheErrorOnly) {
  TestHelper* helper = MakeHelper("<p>x</p>");
  // A dpi of 1 is refused just like 0. The whole message list is compared, which also proves that
  // no dialog opens after the error.
  for (double dpi : {1.0, 0.0}) {
    helper->sent.clear();
    helper->defaults = ValidParams(31);
    helper->defaults.dpi = dpi;
    helper->PrintPage(frame(), true);
    EXPECT_EQ((std::vector<uint32_t>{
                  PrintHostMsg_GetDefaultPrintSettings::ID,
                  PrintHostMsg_ShowInvalidPrinterSettingsError::ID}),
              helper->sent)
        << dpi;
  }
  helper->sent.clear();
  helper->defaults = ValidParams(31);
  helper->defaults.page_size = gfx::Size(0, 10);
  helper->PrintPage(frame(), true);
  EXPECT_EQ(1u,
            helper->Count(PrintHostMsg_ShowInvalidPrinterSettingsError::ID));
  EXPECT_EQ(0u, helper->Count(PrintHostMsg_PrintingFailed::ID));
}

TEST_F(PrintWebViewHelperTest, ScriptedPrintsAreThrottled) {
  TestHelper* helper = MakeHelper("<p>x</p>");
  helper->chosen.Reset();  // each dialog cancelled
  auto dialogs = [helper] {
    return helper->Count(PrintHostMsg_ScriptedPrint::ID);
  };
  // One second apart: the minimum wait is 2 s (whole seconds, "below").
  const struct {
    // Seconds after the start. Waits run from the last print let through, not from the last
    // attempt: 17 is refused because 17 - 10 = 7 is below 8, yet 18 passes despite that refusal.
    int64_t at;
    bool allowed;
  } steps[] = {{0, true},   {1, false}, {2, true}, {3, false},
               {4, true},   {5, false}, {6, true},  // count now 4: wait 4 s
               {9, false},  {10, true},             // count 5: wait 8 s
               {17, false}, {18, true}};
  for (const auto& step : steps) {
    const size_t before = dialogs();
    helper->now = 1000 + step.at;
    helper->PrintPage(frame(), false);
    EXPECT_EQ(step.allowed, dialogs() == before + 1) << "at " << step.at;
  }
  // The user's own print is never throttled.
  const size_t before = dialogs();
  // The clock still stands at the last step, so a scripted call would be refused here.
  helper->PrintPage(frame(), true);
  EXPECT_EQ(before + 1, dialogs());
  // A blocked helper ignores every scripted print.
  helper->OnMessageReceived(
      PrintMsg_SetScriptedPrintingBlocked(helper->routing_id(), true));
  helper->now += 100;
  // The call is made as the user's own, which the throttle ignores, so the block alone explains
  // the missing dialog.
  helper->PrintPage(frame(), true);
  EXPECT_EQ(before + 1, dialogs());
}

TEST_F(PrintWebViewHelperTest, ADialogThatReturnsSettingsResetsTheThrottle) {
  TestHelper* helper = MakeHelper("<p>x</p>");
  helper->chosen.params = ValidParams(31);
  // The clock never moves. Without the reset after each answered dialog, the second call would
  // already be refused.
  for (int i = 0; i < 6; ++i)
    helper->PrintPage(frame(), false);  // all in the same second
  EXPECT_EQ(6u, helper->Count(PrintHostMsg_ScriptedPrint::ID));
  // No pages were chosen, which means the whole document, here a single page for each of the six
  // prints.
  EXPECT_EQ(6u, helper->Count(PrintHostMsg_DidPrintPage::ID));
  // The browser's print request and PrintingDone(false) send nothing more.
  helper->sent.clear();
  helper->OnMessageReceived(PrintMsg_PrintingDone(helper->routing_id(), false));
  EXPECT_TRUE(helper->sent.empty());
  helper->OnMessageReceived(PrintMsg_PrintPages(helper->routing_id()));
  EXPECT_EQ(1u, helper->Count(PrintHostMsg_ScriptedPrint::ID));
  ASSERT_FALSE(helper->requests.empty());
  // The six scripted requests are still in the list, so the newest one is looked at.
  EXPECT_FALSE(helper->requests.back().is_scripted);
}

// With three pages the valid indexes are 0 to 2. An empty choice means the whole document, but a
// choice that becomes empty by filtering, such as {7}, stays empty and must not turn into a full
// print.
TEST(PrintPagesFilterTest, PagesOutsideTheDocumentAreDropped) {
  EXPECT_EQ((std::vector<int>{2}),
            PrintWebViewHelper::PagesToPrint({5, -1, 2}, 3));
  EXPECT_TRUE(PrintWebViewHelper::PagesToPrint({7}, 3).empty());
  EXPECT_EQ((std::vector<int>{0, 1, 2}),
            PrintWebViewHelper::PagesToPrint({}, 3));
}

}  // namespace
}  // namespace content
