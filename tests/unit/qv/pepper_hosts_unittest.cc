// The plug-in hosts of both sides: which host each creation message gets
// under which permissions, and what the hosts answer.

#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "base/metrics/histogram.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/public/browser/browser_ppapi_host.h"
#include "content/public/common/pepper_plugin_info.h"
#include "content/public/renderer/renderer_ppapi_host.h"
#include "gtest/gtest.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "src/browser/pepper/pepper_browser_hosts.h"
#include "src/browser/pepper/shell_browser_pepper_host_factory.h"
#include "src/renderer/pepper/pepper_uma_host.h"
#include "src/renderer/pepper/renderer_pepper_host_factory.h"
#include "src/renderer/pepper/unsupported_pepper_host.h"
#include "ui/clipboard/clipboard.h"
#include "ui/desktop/desktop.h"
#include "win/system_parameters.h"

namespace qv {
namespace {

using content::PERMISSION_FLASH;
using content::PERMISSION_NONE;
using content::PERMISSION_PRIVATE;

// The one instance the hosts are told about. The tests use kInstance + 1 as an instance that was
// never added.
constexpr PP_Instance kInstance = 7;

// "uma", an engine host's kind, or "none".
std::string KindOf(ppapi::host::ResourceHost* host) {
  // Factories answer with null when they refuse a message, so null is an expected result here and
  // not an error.
  if (!host)
    return "none";
  // One class stands in for several kinds of host, so the name comes from the object itself, for
  // example "Flash DRM" or "PDF".
  if (auto* unsupported = dynamic_cast<UnsupportedPepperHost*>(host))
    return unsupported->kind();
  if (dynamic_cast<PepperUMAHost*>(host))
    return "uma";
  if (dynamic_cast<PepperBrokerMessageFilter*>(host))
    return "broker";
  if (dynamic_cast<PepperFlashBrowserHost*>(host))
    return "flash";
  if (dynamic_cast<PepperFlashClipboardMessageFilter*>(host))
    return "clipboard";
  if (dynamic_cast<PepperIsolatedFileSystemMessageFilter*>(host))
    return "file system";
  // Keeps a host of a type not listed above apart from no host at all, so it cannot pass for a
  // refusal.
  return "other";
}

// The renderer's factory chooses by message type and by the plug-in's permission bits. Flash needs
// the Flash permission and PDF the private one, either of them is enough for Flash DRM, and UMA
// needs neither. A broker is not made on this side even with both bits set, although the browser's
// factory makes one.
TEST(RendererPepperHostFactoryTest, HostsByPermissionAndMessage) {
  const struct {
    uint32_t permissions;
    IPC::Message create;
    const char* kind;
  } kCases[] = {
      {PERMISSION_FLASH, PpapiHostMsg_Flash_Create(), "Flash"},
      {PERMISSION_PRIVATE, PpapiHostMsg_Flash_Create(), "none"},
      {PERMISSION_FLASH, PpapiHostMsg_FlashFullscreen_Create(),
       "Flash full screen"},
      {PERMISSION_FLASH, PpapiHostMsg_FlashMenu_Create("menu"), "Flash menu"},
      // A menu that does not unpack gets nothing.
      {PERMISSION_FLASH,
       IPC::Message(0, PpapiHostMsg_FlashMenu_Create::ID,
                    IPC::Message::PRIORITY_NORMAL),
       "none"},
      {PERMISSION_PRIVATE, PpapiHostMsg_FlashDRM_Create(), "Flash DRM"},
      {PERMISSION_FLASH, PpapiHostMsg_FlashDRM_Create(), "Flash DRM"},
      {PERMISSION_NONE, PpapiHostMsg_FlashDRM_Create(), "none"},
      {PERMISSION_PRIVATE, PpapiHostMsg_FlashFontFile_Create("Arial", 0),
       "Flash font file"},
      {PERMISSION_PRIVATE, PpapiHostMsg_PDF_Create(), "PDF"},
      {PERMISSION_FLASH, PpapiHostMsg_PDF_Create(), "none"},
      {PERMISSION_NONE, PpapiHostMsg_UMA_Create(), "uma"},
      {PERMISSION_FLASH | PERMISSION_PRIVATE, PpapiHostMsg_UMA_Create(), "uma"},
      {PERMISSION_FLASH | PERMISSION_PRIVATE, PpapiHostMsg_Broker_Create(),
       "none"},
  };
  for (const auto& c : kCases) {
    // The host is built anew for each case because the permissions are fixed when it is
    // constructed.
    content::RendererPpapiHost host(nullptr, "p", base::FilePath("/p/lib.so"),
                                    c.permissions);
    host.AddInstance(kInstance, GURL("app://x/"));
    RendererPepperHostFactory factory(&host);
    std::unique_ptr<ppapi::host::ResourceHost> made =
        factory.CreateResourceHost(&host, kInstance, c.create);
    EXPECT_EQ(c.kind, KindOf(made.get()))
        << std::hex << c.create.type() << " permissions " << c.permissions;
    // Never for an instance the host does not know.
    EXPECT_FALSE(factory.CreateResourceHost(&host, kInstance + 1, c.create));
  }
}

// Returns just the result code; whatever the host writes into the reply is dropped.
int32_t Uma(PepperUMAHost* host, const IPC::Message& call) {
  IPC::Message reply;
  return host->OnResourceMessageReceived(call, &reply);
}

TEST(PepperUMAHostTest, AllowedNamesAndArguments) {
  // Histograms are kept for the whole process, so samples left by other tests would upset the
  // exact comparison at the end.
  base::StatisticsRecorder::ResetForTesting();
  // The library name matters: libx.so is held to the allowed names, while libpdf.so below is not.
  content::RendererPpapiHost host(nullptr, "p", base::FilePath("/p/libx.so"),
                                  PERMISSION_NONE);
  host.AddInstance(kInstance, GURL("app://x/"));
  PepperUMAHost uma(&host, kInstance);
  const struct {
    IPC::Message call;
    // A name outside the allowed ones gives NOACCESS. With an allowed name, bad numbers give
    // BADARGUMENT: a minimum equal to or above the maximum (100 and 100, or 5 and 4), a single
    // bucket, or an enumeration with boundary 0.
    int32_t result;
  } kCases[] = {
      {PpapiHostMsg_UMA_HistogramCustomCounts("QvPlugin.A", 5, 1, 100, 50),
       PP_OK},
      {PpapiHostMsg_UMA_HistogramCustomCounts("Other.A", 5, 1, 100, 50),
       PP_ERROR_NOACCESS},
      {PpapiHostMsg_UMA_HistogramCustomCounts("QvPlugin.B", 5, 100, 100, 50),
       PP_ERROR_BADARGUMENT},
      {PpapiHostMsg_UMA_HistogramCustomCounts("QvPlugin.B", 5, 1, 100, 1),
       PP_ERROR_BADARGUMENT},
      {PpapiHostMsg_UMA_HistogramCustomTimes("QvPlugin.T", 9, 1, 1000, 10),
       PP_OK},
      {PpapiHostMsg_UMA_HistogramCustomTimes("QvPlugin.T", 9, 5, 4, 10),
       PP_ERROR_BADARGUMENT},
      {PpapiHostMsg_UMA_HistogramEnumeration("QvPlugin.E", 2, 4), PP_OK},
      {PpapiHostMsg_UMA_HistogramEnumeration("QvPlugin.E", 2, 0),
       PP_ERROR_BADARGUMENT},
      {PpapiHostMsg_UMA_HistogramEnumeration("NaCl.E", 2, 4),
       PP_ERROR_NOACCESS},
      // No browser answers: failed.
      {PpapiHostMsg_UMA_IsCrashReportingEnabled(), PP_ERROR_FAILED},
      {PpapiHostMsg_Broker_IsAllowed(), PP_ERROR_FAILED},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.result, Uma(&uma, c.call)) << std::hex << c.call.type();

  base::StatisticsRecorder::Histogram histogram;
  ASSERT_TRUE(base::StatisticsRecorder::Find("QvPlugin.E", &histogram));
  EXPECT_EQ(base::StatisticsRecorder::Kind::kLinear, histogram.kind);
  // An enumeration with boundary 4 becomes a linear histogram from 1 to 4 with 4 + 1 = 5 buckets.
  EXPECT_EQ(1, histogram.min);
  EXPECT_EQ(4, histogram.max);
  EXPECT_EQ(5u, histogram.bucket_count);
  // One sample, from the accepted call. The refused call on the same name, with boundary 0, added
  // nothing.
  EXPECT_EQ(std::vector<int64_t>{2}, histogram.samples);
  // A refused name must not even create an empty histogram.
  EXPECT_FALSE(base::StatisticsRecorder::Find("Other.A", &histogram));

  // The PDF plug-in's library may record any name.
  content::RendererPpapiHost pdf(nullptr, "pdf", base::FilePath("/p/libpdf.so"),
                                 PERMISSION_NONE);
  pdf.AddInstance(kInstance, GURL("app://x/"));
  PepperUMAHost pdf_uma(&pdf, kInstance);
  // The same call was refused for libx.so above, so the library path alone makes the difference.
  EXPECT_EQ(PP_OK, Uma(&pdf_uma, PpapiHostMsg_UMA_HistogramCustomCounts(
                                     "Other.A", 5, 1, 100, 50)));
}

// The browser's factory has its own rules: the broker needs the private permission, Flash and its
// clipboard need the Flash one, and the file system host is made with none, since its check comes
// when a file system is opened. UMA gets no host on this side.
TEST(ShellBrowserPepperHostFactoryTest, HostsByPermissionAndMessage) {
  const struct {
    uint32_t permissions;
    IPC::Message create;
    const char* kind;
  } kCases[] = {
      {PERMISSION_PRIVATE, PpapiHostMsg_Broker_Create(), "broker"},
      {PERMISSION_FLASH, PpapiHostMsg_Broker_Create(), "none"},
      {PERMISSION_FLASH, PpapiHostMsg_Flash_Create(), "flash"},
      {PERMISSION_PRIVATE, PpapiHostMsg_Flash_Create(), "none"},
      {PERMISSION_FLASH, PpapiHostMsg_FlashClipboard_Create(), "clipboard"},
      {PERMISSION_NONE, PpapiHostMsg_FlashClipboard_Create(), "none"},
      {PERMISSION_NONE, PpapiHostMsg_FileSystem_Create(), "file system"},
      {PERMISSION_FLASH, PpapiHostMsg_UMA_Create(), "none"},
  };
  for (const auto& c : kCases) {
    content::BrowserPpapiHost host(base::FilePath("/p/lib.so"), c.permissions);
    // The first number after the instance, 3, is the renderer process that a later test grants
    // file access to.
    host.AddInstance(kInstance, 3, 4, GURL("app://x/"));
    ShellBrowserPepperHostFactory factory(&host);
    std::unique_ptr<ppapi::host::ResourceHost> made =
        factory.CreateResourceHost(&host, kInstance, c.create);
    EXPECT_EQ(c.kind, KindOf(made.get())) << std::hex << c.create.type();
    EXPECT_FALSE(factory.CreateResourceHost(&host, kInstance + 1, c.create));
  }
}

// Gives each test a fresh desktop and removes it afterwards, because the desktop holds the
// clipboard text that these tests write and compare.
class PepperBrowserHostsTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Desktop::ResetForTesting();
    ui::Desktop::Get();
  }
  void TearDown() override { ui::Desktop::ResetForTesting(); }

  // Sends one message straight to a host, with no channel between. The reply is optional, but the
  // host is given a message to write to in either case, so it never meets a null pointer.
  int32_t Call(ppapi::host::ResourceHost* host,
               const IPC::Message& call,
               IPC::Message* reply = nullptr) {
    IPC::Message ignored;
    return host->OnResourceMessageReceived(call, reply ? reply : &ignored);
  }
};

TEST_F(PepperBrowserHostsTest, ClipboardFormatsWritesAndReads) {
  PepperFlashClipboardMessageFilter clipboard;
  IPC::Message reply;
  ASSERT_EQ(
      PP_OK,
      Call(&clipboard, PpapiHostMsg_FlashClipboard_RegisterCustomFormat("qv/x"),
           &reply));
  std::tuple<uint32_t> format;
  ASSERT_TRUE(PpapiPluginMsg_FlashClipboard_RegisterCustomFormatReply::Read(
      &reply, &format));
  // Custom numbers are handed out by the filter, so the later write and reads use this value and
  // not a fixed one. The first registration gets kFirstCustomFormat.
  const uint32_t custom = std::get<0>(format);
  EXPECT_EQ(PepperFlashClipboardMessageFilter::kFirstCustomFormat, custom);

  // Puts known text in place, so that a refused write which still cleared or replaced the
  // clipboard would be noticed.
  ui::Desktop::Get()->WriteClipboardText("before");
  const uint64_t sequence =
      ui::Clipboard::GetForCurrentThread()->GetSequenceNumber(
          ui::CLIPBOARD_TYPE_COPY_PASTE);
  // Refused writes change nothing.
  const struct {
    // Formats and data are matched by position, so the two lists must have the same length.
    std::vector<uint32_t> formats;
    std::vector<std::string> data;
    int32_t result;
  } kBad[] = {
      {{1, 2}, {"x"}, PP_ERROR_FAILED},
      {{1, 0}, {"x", "y"}, PP_ERROR_BADARGUMENT},
      {{1, 9}, {"x", "y"}, PP_ERROR_BADARGUMENT},
      {{1}, {std::string(1000001, 'x')}, PP_ERROR_NOSPACE},
  };
  // Two formats with one piece of data fail outright, the unknown formats 0 and 9 are bad
  // arguments, and 1,000,001 bytes are too many. In the rows with 0 and 9 the first entry is
  // valid, so the whole list has to be checked before anything is written.
  for (const auto& c : kBad) {
    EXPECT_EQ(c.result, Call(&clipboard, PpapiHostMsg_FlashClipboard_WriteData(
                                             0, c.formats, c.data)));
  }
  // An unchanged sequence number shows that there was no write at all, which the text alone could
  // not show if the same text had been written back.
  EXPECT_EQ(sequence, ui::Clipboard::GetForCurrentThread()->GetSequenceNumber(
                          ui::CLIPBOARD_TYPE_COPY_PASTE));
  EXPECT_EQ("before", ui::Desktop::Get()->clipboard_text());
  // The first argument selects the clipboard. It is 1 here and 0 in the other calls, and the query
  // fails although the desktop still holds text.
  EXPECT_EQ(
      PP_ERROR_FAILED,
      Call(&clipboard, PpapiHostMsg_FlashClipboard_IsFormatAvailable(1, 1)));

  // One write stores all four formats side by side, so each can be read back by itself below.
  ASSERT_EQ(PP_OK, Call(&clipboard,
                        PpapiHostMsg_FlashClipboard_WriteData(
                            0, {1, 2, 3, custom},
                            {"text", "<b>bold</b>", "{\\rtf1}", "bytes"})));
  const struct {
    uint32_t format;
    const char* data;
  } kReads[] = {
      {1, "text"}, {2, "<b>bold</b>"}, {3, "{\\rtf1}"}, {custom, "bytes"}};
  for (const auto& c : kReads) {
    EXPECT_EQ(PP_OK,
              Call(&clipboard,
                   PpapiHostMsg_FlashClipboard_IsFormatAvailable(0, c.format)));
    ASSERT_EQ(PP_OK,
              Call(&clipboard,
                   PpapiHostMsg_FlashClipboard_ReadData(0, c.format), &reply));
    std::tuple<std::string> data;
    ASSERT_TRUE(
        PpapiPluginMsg_FlashClipboard_ReadDataReply::Read(&reply, &data));
    EXPECT_EQ(c.data, std::get<0>(data));
  }
  ASSERT_EQ(PP_OK,
            Call(&clipboard, PpapiHostMsg_FlashClipboard_GetSequenceNumber(0),
                 &reply));
  std::tuple<uint64_t> number;
  ASSERT_TRUE(PpapiPluginMsg_FlashClipboard_GetSequenceNumberReply::Read(
      &reply, &number));
  // Writing four formats counts as one change, and the reads and format queries in between count
  // as none.
  EXPECT_EQ(sequence + 1, std::get<0>(number));
  // No formats: the clipboard is cleared.
  EXPECT_EQ(PP_OK,
            Call(&clipboard, PpapiHostMsg_FlashClipboard_WriteData(0, {}, {})));
  // The custom format is still registered, but its data went when the clipboard was cleared.
  EXPECT_EQ(PP_ERROR_FAILED,
            Call(&clipboard,
                 PpapiHostMsg_FlashClipboard_IsFormatAvailable(0, custom)));
}

TEST_F(PepperBrowserHostsTest, FlashHostAndBroker) {
  content::BrowserPpapiHost host(base::FilePath("/p/flash.so"),
                                 PERMISSION_FLASH | PERMISSION_PRIVATE);
  host.AddInstance(kInstance, 3, 4, GURL("app://x/"));
  PepperFlashBrowserHost flash(kInstance, &host);
  // The counter belongs to the process, so the test checks that it grows by one and not its
  // absolute value.
  const int restarts = ScreenSaverRestartCountForTesting();
  EXPECT_EQ(PP_OK, Call(&flash, PpapiHostMsg_Flash_UpdateActivity()));
  EXPECT_EQ(restarts + 1, ScreenSaverRestartCountForTesting());

  IPC::Message reply;
  // The result says that completion is pending, yet the reply is already filled in when the call
  // returns and can be read at once.
  EXPECT_EQ(
      PP_OK_COMPLETIONPENDING,
      Call(&flash, PpapiHostMsg_Flash_GetLocalDataRestrictions(), &reply));
  std::tuple<int32_t> restrictions;
  ASSERT_TRUE(PpapiPluginMsg_Flash_GetLocalDataRestrictionsReply::Read(
      &reply, &restrictions));
  EXPECT_EQ(1, std::get<0>(restrictions));

  const char* old_tz = getenv("TZ");
  // Copied at once, because setenv may invalidate the text that getenv returned. After this,
  // old_tz is used just to tell whether TZ was set.
  const std::string saved = old_tz ? old_tz : "";
  const struct {
    const char* tz;
    double time;
    // Seconds to add to UTC to get local time. POSIX zone strings count the other way, so "XST-5"
    // lies five hours ahead and gives +18000. The last two rows use one zone in summer and in
    // winter: daylight time gives -14400 and standard time -18000.
    double offset;
  } kZones[] = {{"UTC0", 1.7e9, 0},
                {"XST-5", 1.7e9, 5 * 3600},
                {"EST5EDT,M3.2.0,M11.1.0", 1751328000, -4 * 3600},
                {"EST5EDT,M3.2.0,M11.1.0", 1767225600, -5 * 3600}};
  for (const auto& c : kZones) {
    setenv("TZ", c.tz, 1);
    // Makes the C library take up the new TZ value before the host asks for the local time.
    tzset();
    ASSERT_EQ(PP_OK,
              Call(&flash, PpapiHostMsg_Flash_GetLocalTimeZoneOffset(c.time),
                   &reply));
    std::tuple<double> offset;
    ASSERT_TRUE(PpapiPluginMsg_Flash_GetLocalTimeZoneOffsetReply::Read(
        &reply, &offset));
    EXPECT_EQ(c.offset, std::get<0>(offset)) << c.tz;
  }
  // An unset TZ and an empty one can mean different zones, so a variable that was not there before
  // is removed and not set to "".
  if (old_tz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // 1e300 is far beyond what time_t can hold, so the host has to report failure instead of
  // converting it.
  EXPECT_EQ(PP_ERROR_FAILED,
            Call(&flash, PpapiHostMsg_Flash_GetLocalTimeZoneOffset(1e300)));

  // Uses the host above, which has the private permission that the browser's factory also asks for
  // before it makes a broker.
  PepperBrokerMessageFilter broker(kInstance, &host);
  EXPECT_EQ(PP_OK, Call(&broker, PpapiHostMsg_Broker_IsAllowed()));
}

TEST_F(PepperBrowserHostsTest, IsolatedFileSystemNeedsThePrivatePermission) {
  auto* policy = content::ChildProcessSecurityPolicyImpl::GetInstance();
  // The policy is a single object for the whole process. Renderer 3 is made known to it before a
  // file system is granted to that renderer.
  policy->Add(3);
  for (uint32_t permissions : {PERMISSION_NONE, PERMISSION_PRIVATE}) {
    content::BrowserPpapiHost host(base::FilePath("/p/lib.so"), permissions);
    host.AddInstance(kInstance, 3, 4, GURL("app://x/"));
    auto filter =
        PepperIsolatedFileSystemMessageFilter::Create(kInstance, &host);
    // The filter is made with and without the permission, since creation needs just a known
    // instance. The refusal comes from the open call.
    ASSERT_TRUE(filter);
    IPC::Message reply;
    const int32_t result = Call(
        filter.get(), PpapiHostMsg_IsolatedFileSystem_BrowserOpen(2), &reply);
    if (permissions == PERMISSION_NONE) {
      EXPECT_EQ(PP_ERROR_NOACCESS, result);
      continue;
    }
    ASSERT_EQ(PP_OK, result);
    std::tuple<std::string> id;
    ASSERT_TRUE(
        PpapiPluginMsg_IsolatedFileSystem_BrowserOpenReply::Read(&reply, &id));
    // The id is a name of 32 characters by which the renderer refers to the file system. Its
    // content is not predictable here, so its length and the access it gives are checked.
    EXPECT_EQ(32u, std::get<0>(id).size());
    EXPECT_TRUE(policy->CanReadWriteFileSystem(3, std::get<0>(id)));
    // The grant belongs to renderer 3 alone: another process that holds the same id gets no
    // access.
    EXPECT_FALSE(policy->CanReadWriteFileSystem(5, std::get<0>(id)));
    // Other types: an empty id.
    EXPECT_EQ(PP_ERROR_FAILED,
              Call(filter.get(), PpapiHostMsg_IsolatedFileSystem_BrowserOpen(1),
                   &reply));
    // The reply still holds the id from the successful call, so reading it again shows that a
    // failed open overwrites it with an empty one.
    ASSERT_TRUE(
        PpapiPluginMsg_IsolatedFileSystem_BrowserOpenReply::Read(&reply, &id));
    EXPECT_EQ("", std::get<0>(id));
  }
  // Undoes the Add above, so the shared policy does not carry renderer 3 into later tests.
  policy->Remove(3);
  // An instance whose renderer is not known gets no filter.
  content::BrowserPpapiHost host(base::FilePath("/p/lib.so"),
                                 PERMISSION_PRIVATE);
  // AddInstance was not called on this host, so there is no renderer to look up and Create returns
  // null, even with the private permission.
  EXPECT_FALSE(PepperIsolatedFileSystemMessageFilter::Create(kInstance, &host));
}

}  // namespace
}  // namespace qv
