// Copyright (c) The qv authors.
// The print records and messages: fixed types, field order on the wire,
// defaults, validity, and every message written and read back.

#include "printing/common/print_messages.h"

#include <string>
#include <tuple>

#include "base/memory/shared_memory.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "ipc/ipc_sync_message.h"
#include "printing/common/chrome_utility_printing_messages.h"

namespace printing {
namespace {

// The routing id that routed messages here are built with; the round-trip helpers compare against
// it to tell them from control messages.
constexpr int kRoute = 9;

// The sizes, margins and ids all differ from each other, so a field read from the wrong place
// shows up. The record is also valid as a whole, which the table of IsValid cases needs as its
// starting point.
PrintMsg_Print_Params DistinctParams() {
  PrintMsg_Print_Params p;
  p.page_size = gfx::Size(2480, 3508);
  p.content_size = gfx::Size(2300, 3300);
  p.printable_area = gfx::Rect(10, 11, 2460, 3480);
  p.margin_top = 100;
  p.margin_left = 90;
  p.dpi = 300;
  p.min_shrink = 1.25;
  p.max_shrink = 2.0;
  p.desired_dpi = 72;
  p.document_cookie = 77;
  p.selection_only = true;
  p.supports_alpha_blend = true;
  p.preview_ui_id = 5;
  p.preview_request_id = 6;
  p.is_first_request = true;
  p.print_scaling_option = NO_PRINT_SCALING;
  p.print_to_pdf = true;
  p.display_header_footer = true;
  p.title = base::UTF8ToUTF16("Title");
  p.url = base::UTF8ToUTF16("app://x/");
  p.should_print_backgrounds = true;
  return p;
}

// The wire form of |message|'s payload as a list of typed reads: the
// fields' order is what the record declares.
TEST(PrintMessagesTest, PrintParamsTravelInTheirFieldOrder) {
  IPC::Message m(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
  // The record is written in one go and then picked apart with plain reads. A pickle stores no
  // field names or type tags, so a moved field shows up only as a wrong value or a failed read.
  IPC::WriteParam(&m, DistinctParams());
  base::PickleIterator it(m);
  int i[12];
  double d[3];
  bool b[2];
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]));  // page size
  EXPECT_EQ(2480, i[0]);
  EXPECT_EQ(3508, i[1]);
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]));  // content size
  EXPECT_EQ(2300, i[0]);
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]) && it.ReadInt(&i[2]) &&
              it.ReadInt(&i[3]));  // printable area
  // A rectangle travels as x, y, width, height, so the first and the last value pin down both
  // ends.
  EXPECT_EQ(10, i[0]);
  EXPECT_EQ(3480, i[3]);
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]));  // margins
  EXPECT_EQ(100, i[0]);
  EXPECT_EQ(90, i[1]);
  // dpi travels as a double ahead of the two shrink factors, while desired_dpi below is an int.
  ASSERT_TRUE(it.ReadDouble(&d[0]) && it.ReadDouble(&d[1]) &&
              it.ReadDouble(&d[2]));
  EXPECT_EQ(300, d[0]);
  EXPECT_EQ(1.25, d[1]);
  EXPECT_EQ(2.0, d[2]);
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]));
  EXPECT_EQ(72, i[0]);
  EXPECT_EQ(77, i[1]);
  ASSERT_TRUE(it.ReadBool(&b[0]) && it.ReadBool(&b[1]));
  EXPECT_TRUE(b[0] && b[1]);
  // The first-request flag sits between the request id and the scaling option, and the option
  // travels as an int.
  ASSERT_TRUE(it.ReadInt(&i[0]) && it.ReadInt(&i[1]) && it.ReadBool(&b[0]) &&
              it.ReadInt(&i[2]));
  EXPECT_EQ(5, i[0]);
  EXPECT_EQ(6, i[1]);
  EXPECT_EQ(NO_PRINT_SCALING, i[2]);
  ASSERT_TRUE(it.ReadBool(&b[0]) && it.ReadBool(&b[1]));
  base::string16 title, url;
  ASSERT_TRUE(it.ReadString16(&title) && it.ReadString16(&url));
  EXPECT_EQ("Title", base::UTF16ToUTF8(title));
  EXPECT_EQ("app://x/", base::UTF16ToUTF8(url));
  ASSERT_TRUE(it.ReadBool(&b[0]));
  EXPECT_TRUE(b[0]);
  // Nothing may be left over. A field added to the end of the record makes this fail, even if all
  // the reads above still succeed.
  EXPECT_EQ(0u, it.RemainingBytes());
}

TEST(PrintMessagesTest, DefaultsResetAndValidity) {
  PrintMsg_Print_Params defaults;
  IPC::Message m(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
  IPC::WriteParam(&m, defaults);
  // Starts with every field set, so a default found after the read must have come from the
  // message. An empty target would hide a field that the reader skips.
  PrintMsg_Print_Params read = DistinctParams();
  base::PickleIterator it(m);
  ASSERT_TRUE(IPC::ReadParam(&m, &it, &read));
  // This id defaults to -1, unlike the numeric fields checked below, which default to 0.
  EXPECT_EQ(-1, read.preview_ui_id);
  EXPECT_EQ(SOURCE_SIZE, read.print_scaling_option);
  EXPECT_EQ(0, read.dpi);
  EXPECT_EQ(0, read.document_cookie);
  EXPECT_TRUE(read.page_size.IsEmpty());
  EXPECT_TRUE(read.title.empty());
  EXPECT_FALSE(read.selection_only || read.should_print_backgrounds);

  PrintMsg_Print_Params p = DistinctParams();
  // Reset has to reach the same defaults as a newly made record, again starting from one that is
  // filled in.
  p.Reset();
  EXPECT_EQ(-1, p.preview_ui_id);
  EXPECT_EQ(SOURCE_SIZE, p.print_scaling_option);
  EXPECT_EQ(0, p.margin_top);

  struct Case {
    const char* what;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    void (*change)(PrintMsg_Print_Params*);
    bool valid;
  } cases[] = {
      {"all set", [](PrintMsg_Print_Params*) {}, true},
      {"dpi 1.5", [](PrintMsg_Print_Params* q) { q->dpi = 1.5; }, true},
      {"dpi 1.0", [](PrintMsg_Print_Params* q) { q->dpi = 1.0; }, false},
      {"zero page width",
       [](PrintMsg_Print_Params* q) { q->page_size.set_width(0); }, false},
      {"empty printable area",
       [](PrintMsg_Print_Params* q) { q->printable_area = gfx::Rect(); },
       false},
      {"no cookie", [](PrintMsg_Print_Params* q) { q->document_cookie = 0; },
       false},
      {"no min shrink", [](PrintMsg_Print_Params* q) { q->min_shrink = 0; },
       false},
      {"negative margin", [](PrintMsg_Print_Params* q) { q->margin_top = -1; },
       false},
      {"no desired dpi", [](PrintMsg_Print_Params* q) { q->desired_dpi = 0; },
       false},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so exactly one field differs from the valid record and a wrong
    // result points to that field. For dpi the limit lies at 1: 1.0 is refused and 1.5 accepted.
    PrintMsg_Print_Params q = DistinctParams();
    c.change(&q);
    EXPECT_EQ(c.valid, q.IsValid()) << c.what;
  }
}

// PrintParams written field by field, with |scaling| as the scaling
// option's raw value.
void WriteParamsWithScaling(IPC::Message* m, int scaling) {
  // The writes have to follow the order checked in PrintParamsTravelInTheirFieldOrder. Otherwise
  // the reader could fail for a reason that has nothing to do with the scaling option.
  const PrintMsg_Print_Params p = DistinctParams();
  IPC::WriteParam(m, p.page_size);
  IPC::WriteParam(m, p.content_size);
  IPC::WriteParam(m, p.printable_area);
  m->WriteInt(p.margin_top);
  m->WriteInt(p.margin_left);
  m->WriteDouble(p.dpi);
  m->WriteDouble(p.min_shrink);
  m->WriteDouble(p.max_shrink);
  m->WriteInt(p.desired_dpi);
  m->WriteInt(p.document_cookie);
  m->WriteBool(p.selection_only);
  m->WriteBool(p.supports_alpha_blend);
  m->WriteInt(p.preview_ui_id);
  m->WriteInt(p.preview_request_id);
  m->WriteBool(p.is_first_request);
  // Written as a bare int, so values outside the enum, such as 3 or -1, can be put on the wire.
  m->WriteInt(scaling);
  m->WriteBool(p.print_to_pdf);
  m->WriteBool(p.display_header_footer);
  m->WriteString16(p.title);
  m->WriteString16(p.url);
  m->WriteBool(p.should_print_backgrounds);
}

TEST(PrintMessagesTest, ReadersRefuseOutOfRangeAndShortRecords) {
  // 0 to 2 are the accepted options; 3 and -1 lie just outside at either end. The rest of the
  // record stays the same, so only this field can cause a refusal.
  for (int scaling : {0, 1, 2, 3, -1}) {
    IPC::Message m(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
    WriteParamsWithScaling(&m, scaling);
    PrintMsg_Print_Params read;
    base::PickleIterator it(m);
    EXPECT_EQ(scaling >= 0 && scaling <= 2, IPC::ReadParam(&m, &it, &read))
        << scaling;
  }
  // 3 is the highest margin type accepted and 4 the first one refused. The fields before it are
  // written by hand in wire order.
  for (int margin : {0, 3, 4}) {
    IPC::Message m(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
    m.WriteInt(7);      // cookie
    m.WriteInt(2);      // expected pages
    m.WriteBool(false);  // has selection
    m.WriteBool(true);   // is scripted
    m.WriteInt(margin);
    PrintHostMsg_ScriptedPrint_Params read;
    base::PickleIterator it(m);
    EXPECT_EQ(margin <= 3, IPC::ReadParam(&m, &it, &read)) << margin;
  }

  // A page list cut short.
  IPC::Message short_list(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
  IPC::WriteParam(&short_list, DistinctParams());
  // The count announces three pages but only one follows, so the reader must fail on the missing
  // second entry instead of returning a shorter list.
  short_list.WriteInt(3);
  short_list.WriteInt(0);
  PrintMsg_PrintPages_Params pages;
  base::PickleIterator it2(short_list);
  EXPECT_FALSE(IPC::ReadParam(&short_list, &it2, &pages));
  // A record cut short.
  IPC::Message cut(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
  // A single int cannot fill a record of several fields, so the read runs out of data and has to
  // say so.
  cut.WriteInt(1);
  PrintHostMsg_DidPrintPage_Params did;
  base::PickleIterator it3(cut);
  EXPECT_FALSE(IPC::ReadParam(&cut, &it3, &did));
}

// Writes |message| and reads it back as its own type; the second writing
// of what was read gives the same bytes.
template <class M>
void ExpectAsyncRoundTrip(const M& message, uint32_t id, bool routed) {
  // Puts the message's name on every failure below, as the helper is called for many types.
  SCOPED_TRACE(M::Name());
  // The expected id is a literal in the caller, so a message whose number shifts fails here even
  // though it still reads back its own writing.
  EXPECT_EQ(id, static_cast<uint32_t>(M::ID));
  EXPECT_EQ(routed ? kRoute : IPC::MSG_ROUTING_CONTROL, message.routing_id());
  EXPECT_FALSE(message.is_sync());
  typename M::Param param;
  // An ASSERT leaves only this helper; the calling test goes on to its next message.
  ASSERT_TRUE(M::Read(&message, &param));
  IPC::Message again(message.routing_id(), message.type(),
                     IPC::Message::PRIORITY_NORMAL);
  // Unpacks the tuple and writes its elements from left to right, which is the order they were
  // read in. A message without parameters has an empty tuple and writes nothing.
  std::apply([&](const auto&... v) { (IPC::WriteParam(&again, v), ...); },
             param);
  // Comparing the bytes works for every parameter type without needing an equality operator for
  // each.
  EXPECT_EQ(message.payload_size(), again.payload_size());
  EXPECT_EQ(0,
            memcmp(message.payload(), again.payload(), message.payload_size()));
}

template <class M>
void ExpectSyncRoundTrip(M* message,
                         uint32_t id,
                         const typename M::ReplyParam& reply_values) {
  // Takes over the message that the caller made with new, so it is freed even when an ASSERT
  // returns early.
  std::unique_ptr<M> owned(message);
  SCOPED_TRACE(M::Name());
  EXPECT_EQ(id, static_cast<uint32_t>(M::ID));
  EXPECT_TRUE(message->is_sync());
  EXPECT_EQ(kRoute, message->routing_id());
  typename M::SendParam send;
  ASSERT_TRUE(M::ReadSendParam(message, &send));
  // The reply is built from the request itself, then filled with the caller's values and read back
  // by the message's own reader. The sending side and the reply are checked separately because
  // their parameter lists differ.
  std::unique_ptr<IPC::Message> reply(IPC::SyncMessage::GenerateReply(message));
  std::apply([&](const auto&... v) { M::WriteReplyParams(reply.get(), v...); },
             reply_values);
  typename M::ReplyParam read;
  ASSERT_TRUE(M::ReadReplyParam(reply.get(), &read));
}

TEST(PrintMessagesTest, EveryMessageWritesAndReads) {
  base::DictionaryValue dict;
  dict.SetString("deviceName", "Office");
  PrintMsg_PrintPages_Params pages;
  pages.params = DistinctParams();
  // Two entries with a gap, so the list carries real contents through the round trip.
  pages.pages = {0, 2};
  PrintHostMsg_DidPrintPage_Params did;
  did.metafile_data_handle = 4;
  did.data_size = 1234;
  did.document_cookie = 77;
  did.page_number = 1;
  did.page_size = gfx::Size(1240, 1754);
  did.content_area = gfx::Rect(0, 0, 1240, 1754);

  // From here on each call gives a message with sample values, its fixed id, and true for routed.
  // Keep the ids as literals; taking them from the message type would make the check compare a
  // number with itself.
  ExpectAsyncRoundTrip(PrintMsg_InitiatePrintPreview(kRoute, true), 0x290136,
                       true);
  ExpectAsyncRoundTrip(PrintMsg_PrintForPrintPreview(kRoute, dict), 0x290140,
                       true);
  ExpectAsyncRoundTrip(PrintMsg_PrintPages(kRoute), 0x290145, true);
  ExpectAsyncRoundTrip(PrintMsg_PrintForSystemDialog(kRoute), 0x290148, true);
  ExpectAsyncRoundTrip(PrintMsg_PrintingDone(kRoute, true), 0x29014D, true);
  ExpectAsyncRoundTrip(PrintMsg_SetScriptedPrintingBlocked(kRoute, true),
                       0x290151, true);
  ExpectAsyncRoundTrip(PrintMsg_PrintPreview(kRoute, dict), 0x290157, true);
  ExpectAsyncRoundTrip(PrintHostMsg_DidGetPrintedPagesCount(kRoute, 77, 3),
                       0x29016B, true);
  ExpectAsyncRoundTrip(PrintHostMsg_DidGetDocumentCookie(kRoute, 77), 0x29016F,
                       true);
  ExpectAsyncRoundTrip(PrintHostMsg_DidShowPrintDialog(kRoute), 0x290172, true);
  ExpectAsyncRoundTrip(PrintHostMsg_DidPrintPage(kRoute, did), 0x290178, true);
  ExpectAsyncRoundTrip(PrintHostMsg_ShowInvalidPrinterSettingsError(kRoute),
                       0x2901AC, true);
  ExpectAsyncRoundTrip(PrintHostMsg_PrintingFailed(kRoute, 77), 0x2901B6, true);
  // A default record is enough here, since the fields still have to be written and read in
  // matching order.
  ExpectAsyncRoundTrip(PrintHostMsg_RequestPrintPreview(
                           kRoute, PrintHostMsg_RequestPrintPreview_Params()),
                       0x290191, true);
  ExpectAsyncRoundTrip(
      PrintHostMsg_DidGetPreviewPageCount(
          kRoute, PrintHostMsg_DidGetPreviewPageCount_Params()),
      0x290195, true);
  ExpectAsyncRoundTrip(
      PrintHostMsg_DidGetDefaultPageLayout(kRoute, PageSizeMargins(),
                                           gfx::Rect(1, 2, 3, 4), true),
      0x29019F, true);
  ExpectAsyncRoundTrip(
      PrintHostMsg_DidPreviewPage(kRoute, PrintHostMsg_DidPreviewPage_Params()),
      0x2901A3, true);
  ExpectAsyncRoundTrip(PrintHostMsg_MetafileReadyForPrinting(
                           kRoute, PrintHostMsg_DidPreviewDocument_Params()),
                       0x2901B2, true);
  ExpectAsyncRoundTrip(PrintHostMsg_PrintPreviewFailed(kRoute, 1), 0x2901BA,
                       true);
  ExpectAsyncRoundTrip(PrintHostMsg_PrintPreviewCancelled(kRoute, 1), 0x2901BE,
                       true);
  ExpectAsyncRoundTrip(
      PrintHostMsg_PrintPreviewInvalidPrinterSettings(kRoute, 1), 0x2901C4,
      true);
  ExpectAsyncRoundTrip(PrintHostMsg_ShowScriptedPrintPreview(kRoute, true),
                       0x2901CD, true);
  ExpectAsyncRoundTrip(PrintHostMsg_SetOptionsFromDocument(kRoute), 0x2901D1,
                       true);

  // The region supplies a real handle to send, and it stays mapped until the test ends.
  base::SharedMemory shm;
  ASSERT_TRUE(shm.CreateAndMapAnonymous(64));
  // The constructor wants an address for the reply value. The helper reads the reply into its own
  // tuple, so the value to expect is passed separately.
  int32_t section = 0;
  ExpectSyncRoundTrip(
      new PrintHostMsg_DuplicateSection(kRoute, shm.handle(), &section),
      0x290160, std::make_tuple(int32_t(3)));
  bool enabled = false;
  ExpectSyncRoundTrip(new PrintHostMsg_IsPrintingEnabled(kRoute, &enabled),
                      0x290165, std::make_tuple(true));
  PrintMsg_Print_Params params;
  ExpectSyncRoundTrip(new PrintHostMsg_GetDefaultPrintSettings(kRoute, &params),
                      0x29017C, std::make_tuple(DistinctParams()));
  bool cancelled = false;
  // Two outputs mean a reply of two values, and the tuple must list them in the same order as the
  // output pointers.
  ExpectSyncRoundTrip(new PrintHostMsg_UpdatePrintSettings(kRoute, 77, dict,
                                                           &pages, &cancelled),
                      0x290184, std::make_tuple(pages, true));
  PrintHostMsg_ScriptedPrint_Params sp;
  sp.cookie = 77;
  sp.expected_pages_count = 3;
  ExpectSyncRoundTrip(new PrintHostMsg_ScriptedPrint(kRoute, sp, &pages),
                      0x29018D, std::make_tuple(pages));
  bool cancel = false;
  ExpectSyncRoundTrip(new PrintHostMsg_CheckForCancel(kRoute, 1, 2, &cancel),
                      0x2901A9, std::make_tuple(true));
  // No outputs, so the reply tuple is empty and the reply has to be readable without any values.
  ExpectSyncRoundTrip(new PrintHostMsg_SetupScriptedPrintPreview(kRoute),
                      0x2901C8, std::make_tuple());
}

// An id holds the message class in its upper 16 bits: 0x5B0060 gives 0x5B, which is 91. The false
// passed to the helper makes it expect the control routing id in place of kRoute.
TEST(PrintMessagesTest, UtilityMessagesAreControlMessagesOfClass91) {
  base::SharedMemory file;
  ASSERT_TRUE(file.CreateAndMapAnonymous(16));
  ExpectAsyncRoundTrip(
      ChromeUtilityMsg_RenderPDFPagesToMetafiles(
          file.handle(), PdfRenderSettings(gfx::Rect(0, 0, 10, 20), 300, true)),
      0x5B0060, false);
  ExpectAsyncRoundTrip(
      ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage(2, file.handle()),
      0x5B0065, false);
  ExpectAsyncRoundTrip(ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop(),
                       0x5B0068, false);
  ExpectAsyncRoundTrip(
      ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount(4), 0x5B0093,
      false);
  ExpectAsyncRoundTrip(
      ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone(true, 0.5f),
      0x5B0098, false);

  // The settings' wire order: area, dpi, autorotate.
  ChromeUtilityMsg_RenderPDFPagesToMetafiles m(
      base::FileDescriptor(),
      PdfRenderSettings(gfx::Rect(1, 2, 3, 4), 300, true));
  // The message is read directly as a pickle, so the order on the wire is tested and not just that
  // writer and reader agree.
  base::PickleIterator it(m);
  bool present, autorotate;
  int x, y, w, h, dpi;
  ASSERT_TRUE(it.ReadBool(&present) && it.ReadInt(&x) && it.ReadInt(&y) &&
              it.ReadInt(&w) && it.ReadInt(&h) && it.ReadInt(&dpi) &&
              it.ReadBool(&autorotate));
  // The default descriptor refers to no open file, so only a false flag stands for it and the
  // rectangle follows at once.
  EXPECT_FALSE(present);
  EXPECT_EQ(1, x);
  EXPECT_EQ(4, h);
  EXPECT_EQ(300, dpi);
  EXPECT_TRUE(autorotate);
}

TEST(PrintMessagesTest, EmptyPageListMeansAllPages) {
  PrintMsg_PrintPages_Params pages;
  pages.params = DistinctParams();
  IPC::Message m(kRoute, 1, IPC::Message::PRIORITY_NORMAL);
  IPC::WriteParam(&m, pages);
  base::PickleIterator it(m);
  PrintMsg_PrintPages_Params read;
  // The target starts with a page in its list, so an empty list after the read proves that the
  // reader cleared it. A reader that merely appended would leave the 5 behind.
  read.pages = {5};
  ASSERT_TRUE(IPC::ReadParam(&m, &it, &read));
  EXPECT_TRUE(read.pages.empty());
}

}  // namespace
}  // namespace printing
