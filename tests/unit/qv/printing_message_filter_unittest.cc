// Copyright (c) The qv authors.
// The browser's print message filter: default settings through a printer
// query that waits in the queue, the print dialog's answer for that
// cookie, cancel, and the requests of a hostile renderer refused.

#include "src/browser/printing/printing_message_filter.h"

#include <memory>
#include <mutex>
#include <vector>

#include "base/json/json_reader.h"
#include "base/memory/shared_memory.h"
#include "base/message_loop/message_loop.h"
#include "base/values.h"
#include "content/browser/browser_thread_impl.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_sender.h"
#include "ipc/ipc_sync_message.h"
#include "printing/print_job_manager.h"
#include "printing/printed_sections.h"
#include "tests/unit/test_support/run_until.h"
#include "ui/desktop/desktop.h"

namespace qv {
namespace {

constexpr int kProcess = 4242;
constexpr int kRoute = 6;

// Takes ownership of each message sent and keeps it until the fixture is destroyed. The lock lets
// Send() run on another thread than the one that polls count().
class RecordingSender : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    std::lock_guard<std::mutex> lock(lock_);
    sent_.emplace_back(message);
    return true;
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(lock_);
    return sent_.size();
  }
  // The pointer stays valid when more messages arrive, because growing the vector moves only the
  // owning pointers. At least one message must have been sent.
  IPC::Message* last() {
    std::lock_guard<std::mutex> lock(lock_);
    return sent_.back().get();
  }

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<IPC::Message>> sent_;
};

class PrintingMessageFilterTest : public testing::Test {
 protected:
  // All three browser threads share one loop, so work posted to UI, IO or FILE runs only while the
  // test pumps loop_.
  PrintingMessageFilterTest()
      : loop_(base::MessageLoop::TYPE_UI),
        ui_(content::BrowserThread::UI, &loop_),
        io_(content::BrowserThread::IO, &loop_),
        file_(content::BrowserThread::FILE, &loop_) {}

  void SetUp() override {
    ui::Desktop::ResetForTesting();
    filter_ = new PrintingMessageFilter(kProcess);
    ipc_filter_ = filter_->CreateIPCFilter();
    // The filter gets its sender here, before any message is dispatched, so replies have somewhere
    // to go.
    ipc_filter_->OnFilterAdded(&sender_);
  }
  void TearDown() override {
    // Detach the filter first, then shut the queue down, then run the tasks both may have left
    // behind while the loop and the sender still exist.
    ipc_filter_->OnFilterRemoved();
    manager_.queue()->Shutdown();
    base::RunLoop().RunUntilIdle();
    ui::Desktop::ResetForTesting();
  }

  // Hands |message| to the filter and waits for its reply.
  IPC::Message* Dispatch(IPC::Message* message) {
    std::unique_ptr<IPC::Message> owned(message);
    // The count is taken before the message is handled, since a refusal may be answered inside
    // OnMessageReceived(). Taken later, it would already include that reply and the wait would
    // never see it grow.
    const size_t before = sender_.count();
    EXPECT_TRUE(ipc_filter_->OnMessageReceived(*owned));
    EXPECT_TRUE(testing_support::RunLoopUntil(
        &loop_, [&] { return sender_.count() > before; }));
    return sender_.last();
  }

  PrintMsg_Print_Params DefaultSettings() {
    // This is only the output slot that the message's constructor asks for. The settings returned
    // are the ones ReadReplyParam() unpacks from the recorded reply.
    PrintMsg_Print_Params params;
    IPC::Message* reply =
        Dispatch(new PrintHostMsg_GetDefaultPrintSettings(kRoute, &params));
    PrintHostMsg_GetDefaultPrintSettings::ReplyParam out;
    EXPECT_TRUE(
        PrintHostMsg_GetDefaultPrintSettings::ReadReplyParam(reply, &out));
    return std::get<0>(out);
  }

  // Sends ScriptedPrint, answers its dialog with |answer| (JSON), and
  // returns the reply's settings.
  PrintMsg_PrintPages_Params ScriptedPrint(int cookie, const char* answer) {
    // Dispatch() would not work here: it waits for a reply, and the reply comes only after the
    // dialog has been answered. So this waits twice, first for an open dialog and then for the
    // message that follows the answer.
    PrintHostMsg_ScriptedPrint_Params request;
    request.cookie = cookie;
    request.expected_pages_count = 4;
    request.is_scripted = true;
    PrintMsg_PrintPages_Params unused;
    std::unique_ptr<IPC::Message> message(
        new PrintHostMsg_ScriptedPrint(kRoute, request, &unused));
    const size_t before = sender_.count();
    EXPECT_TRUE(ipc_filter_->OnMessageReceived(*message));
    ui::Desktop* desktop = ui::Desktop::Get();
    EXPECT_TRUE(testing_support::RunLoopUntil(
        &loop_, [&] { return !desktop->open_dialog_ids().empty(); }));
    // The last id is taken as the dialog just opened. The answer must be valid JSON, because the
    // parsed value is dereferenced unchecked.
    desktop->AnswerDialog(desktop->open_dialog_ids().back(),
                          *base::JSONReader::Read(answer));
    EXPECT_TRUE(testing_support::RunLoopUntil(
        &loop_, [&] { return sender_.count() > before; }));
    PrintHostMsg_ScriptedPrint::ReplyParam out;
    EXPECT_TRUE(
        PrintHostMsg_ScriptedPrint::ReadReplyParam(sender_.last(), &out));
    return std::get<0>(out);
  }

  // Members are destroyed in reverse order, so the filters go first, then the sender and the print
  // manager, and the loop outlives the threads bound to it.
  base::MessageLoop loop_;
  content::BrowserThreadImpl ui_, io_, file_;
  printing::PrintJobManager manager_;
  RecordingSender sender_;
  scoped_refptr<PrintingMessageFilter> filter_;
  scoped_refptr<IPC::MessageFilter> ipc_filter_;
};

TEST_F(PrintingMessageFilterTest, DialogAnswersForTheDefaultSettingsCookie) {
  PrintMsg_Print_Params defaults = DefaultSettings();
  ASSERT_TRUE(defaults.IsValid());
  EXPECT_EQ(300, defaults.dpi);
  // A4 is 210 by 297 mm: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded to whole
  // pixels at 300 dpi.
  EXPECT_EQ(gfx::Size(2480, 3508), defaults.page_size);  // A4
  EXPECT_EQ(120, defaults.margin_top);
  EXPECT_EQ(72, defaults.desired_dpi);
  // The query stays queued under its cookie, which is how the later ScriptedPrint request can find
  // it.
  EXPECT_EQ(1u, manager_.queue()->size_for_testing());

  PrintMsg_PrintPages_Params chosen = ScriptedPrint(defaults.document_cookie,
                                                    "{\"paper\": \"Letter\", "
                                                    "\"pages\": [[2, 3]]}");
  // The same query answered: the same cookie, the user's paper and pages.
  EXPECT_EQ(defaults.document_cookie, chosen.params.document_cookie);
  // Letter is 8.5 by 11 inches, which at 300 dpi gives 2550 by 3300.
  EXPECT_EQ(gfx::Size(2550, 3300), chosen.params.page_size);
  // The dialog's ranges are one-based and inclusive while the reply lists zero-based pages, so [2,
  // 3] becomes 1 and 2.
  EXPECT_EQ((std::vector<int32_t>{1, 2}), chosen.pages);
  // Answering does not use the query up: it is in the queue again, so the same cookie can be used
  // for the next request.
  EXPECT_EQ(1u, manager_.queue()->size_for_testing());

  // A cancelled dialog answers reset settings and drops its query.
  PrintMsg_PrintPages_Params cancelled =
      ScriptedPrint(chosen.params.document_cookie, "{\"cancel\": true}");
  EXPECT_EQ(0, cancelled.params.dpi);
  EXPECT_EQ(0, cancelled.params.document_cookie);
  // The reset value of this field is -1, unlike the zeros of the others.
  EXPECT_EQ(-1, cancelled.params.preview_ui_id);
  EXPECT_EQ(0u, manager_.queue()->size_for_testing());
}

TEST_F(PrintingMessageFilterTest, HostileRequestsAreRefused) {
  // A page count out of range: an error reply at once.
  PrintHostMsg_ScriptedPrint_Params request;
  request.expected_pages_count = -5;
  PrintMsg_PrintPages_Params unused;
  IPC::Message* reply =
      Dispatch(new PrintHostMsg_ScriptedPrint(kRoute, request, &unused));
  EXPECT_TRUE(reply->is_reply_error());

  // Settings naming another renderer's view.
  base::DictionaryValue settings;
  // The filter was made for process 4242, so 4243 is a mismatch. The route is the right one, which
  // leaves the host id as the only ground for refusal.
  settings.SetInteger("previewInitiatorHostId", kProcess + 1);
  settings.SetInteger("previewInitiatorRoutingId", kRoute);
  bool cancelled = true;
  reply = Dispatch(new PrintHostMsg_UpdatePrintSettings(kRoute, 0, settings,
                                                        &unused, &cancelled));
  PrintHostMsg_UpdatePrintSettings::ReplyParam out;
  ASSERT_TRUE(PrintHostMsg_UpdatePrintSettings::ReadReplyParam(reply, &out));
  // This refusal is a normal, readable reply with a dpi of 0, not an error reply like the one
  // above. The cancelled flag stays false, so it cannot be mistaken for the user closing a dialog.
  EXPECT_EQ(0, std::get<0>(out).params.dpi);
  EXPECT_FALSE(std::get<1>(out));

  // An unknown printer fails; the renderer's own view and a known printer
  // succeed.
  base::DictionaryValue bad;
  bad.SetString("deviceName", "nobody's printer");
  reply = Dispatch(new PrintHostMsg_UpdatePrintSettings(kRoute, 0, bad, &unused,
                                                        &cancelled));
  ASSERT_TRUE(PrintHostMsg_UpdatePrintSettings::ReadReplyParam(reply, &out));
  EXPECT_EQ(0, std::get<0>(out).params.dpi);
  base::DictionaryValue good;
  good.SetString("paper", "Letter");
  good.SetInteger("previewInitiatorHostId", kProcess);
  good.SetInteger("previewInitiatorRoutingId", kRoute);
  reply = Dispatch(new PrintHostMsg_UpdatePrintSettings(kRoute, 0, good,
                                                        &unused, &cancelled));
  ASSERT_TRUE(PrintHostMsg_UpdatePrintSettings::ReadReplyParam(reply, &out));
  EXPECT_EQ(300, std::get<0>(out).params.dpi);
  // The request carried cookie 0, and success hands back a nonzero cookie for later requests.
  EXPECT_NE(0, std::get<0>(out).params.document_cookie);

  // A truncated request gets an error reply.
  IPC::Message* truncated =
      new IPC::SyncMessage(kRoute, PrintHostMsg_ScriptedPrint::ID,
                           IPC::Message::PRIORITY_NORMAL, nullptr);
  reply = Dispatch(truncated);
  EXPECT_TRUE(reply->is_reply_error());
}

TEST_F(PrintingMessageFilterTest, SectionsBecomeTheBrowsersOwn) {
  base::SharedMemory shm;
  ASSERT_TRUE(shm.CreateAndMapAnonymous(128));
  int32_t id = 0;
  IPC::Message* reply =
      Dispatch(new PrintHostMsg_DuplicateSection(kRoute, shm.handle(), &id));
  PrintHostMsg_DuplicateSection::ReplyParam out;
  ASSERT_TRUE(PrintHostMsg_DuplicateSection::ReadReplyParam(reply, &out));
  ASSERT_GT(std::get<0>(out), 0);
  // The section is looked up by process id and the returned id together, and taking it must give a
  // valid handle.
  EXPECT_TRUE(
      printing::PrintedSections::Take(kProcess, std::get<0>(out)).is_valid());
  bool enabled = false;
  reply = Dispatch(new PrintHostMsg_IsPrintingEnabled(kRoute, &enabled));
  PrintHostMsg_IsPrintingEnabled::ReplyParam on;
  ASSERT_TRUE(PrintHostMsg_IsPrintingEnabled::ReadReplyParam(reply, &on));
  EXPECT_TRUE(std::get<0>(on));
}

}  // namespace
}  // namespace qv
