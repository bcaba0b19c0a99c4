// Copyright (c) The qv authors.

#include "src/renderer/printing/print_web_view_helper.h"

#include <string.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/logging.h"
#include "base/memory/shared_memory.h"
#include "blink/public/web/web_console_message.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_view.h"
#include "content/public/renderer/render_view.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_message.h"
#include "printing/pdf_metafile_cairo.h"
#include "printing/units.h"
#include "src/renderer/printing/prepare_frame_and_view_for_print.h"

namespace printing {

namespace {

// Maps render views to their helpers for Get(). The map is allocated once and not freed, so no
// destructor tears it down at process exit while a helper could still reach it.
std::map<content::RenderView*, PrintWebViewHelper*>& Helpers() {
  static auto* helpers =
      new std::map<content::RenderView*, PrintWebViewHelper*>();
  return *helpers;
}

// Shared by the helpers of this process. The constructor can only turn it off, so one view created
// with print_preview_disabled settles the answer for later callers of IsPrintPreviewEnabled().
bool g_is_preview_enabled = true;

// The browser answers these at once; the print dialog may take the user
// as long as they like.
constexpr int kBrowserReplyTimeoutMs = 30000;

// Bounds, in seconds, of the wait that IsScriptInitiatedPrintTooFrequent() imposes; it starts at
// the first and doubles up to the second.
constexpr int kMinSecondsToIgnoreJavascriptInitiatedPrint = 2;
constexpr int kMaxSecondsToIgnoreJavascriptInitiatedPrint = 32;

// Monotonic rather than wall-clock time, so that setting the system clock neither shortens nor
// stretches a wait. Fractions of a second are dropped.
int64_t NowSeconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec;
}

bool PrintMsg_Print_Params_IsValid(const PrintMsg_Print_Params& params) {
  return params.IsValid();
}

}  // namespace

PrintWebViewHelper::PrintWebViewHelper(content::RenderView* render_view,
                                       bool out_of_process_pdf_enabled,
                                       bool print_preview_disabled,
                                       Delegate* delegate)
    : content::RenderViewObserver(render_view),
      routing_id_(routing_id()),
      out_of_process_pdf_enabled_(out_of_process_pdf_enabled),
      clock_(&NowSeconds) {
  if (print_preview_disabled)
    g_is_preview_enabled = false;
  Helpers()[render_view] = this;
}

// Searches by value, not by view: if a newer helper has taken over the entry of the same view,
// that entry stays.
PrintWebViewHelper::~PrintWebViewHelper() {
  for (auto it = Helpers().begin(); it != Helpers().end(); ++it) {
    if (it->second == this) {
      Helpers().erase(it);
      break;
    }
  }
}

// static
PrintWebViewHelper* PrintWebViewHelper::Get(content::RenderView* render_view) {
  auto it = Helpers().find(render_view);
  return it == Helpers().end() ? nullptr : it->second;
}

// static
bool PrintWebViewHelper::IsPrintPreviewEnabled() {
  return g_is_preview_enabled;
}

// The handler entries leave the flag true; only a message type that is not in the map clears it.
bool PrintWebViewHelper::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PrintWebViewHelper, message)
  IPC_MESSAGE_HANDLER(PrintMsg_PrintPages, OnPrintPages)
  IPC_MESSAGE_HANDLER(PrintMsg_PrintingDone, OnPrintingDone)
  IPC_MESSAGE_HANDLER(PrintMsg_SetScriptedPrintingBlocked,
                      SetScriptedPrintBlocked)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Entry point for print() calls. A request that passes the throttle is passed on as scripted, even
// when the user initiated it.
void PrintWebViewHelper::PrintPage(blink::WebLocalFrame* frame,
                                   bool user_initiated) {
  if (!IsScriptInitiatedPrintAllowed(frame, user_initiated))
    return;
  Print(frame, true);
}

// The block set by the browser wins over a user gesture. The order in the return matters too: a
// user-initiated call skips the frequency check, which would otherwise count it as an attempt.
bool PrintWebViewHelper::IsScriptInitiatedPrintAllowed(
    blink::WebLocalFrame* frame,
    bool user_initiated) {
  if (is_scripted_printing_blocked_)
    return false;
  return user_initiated || !IsScriptInitiatedPrintTooFrequent(frame);
}

// Not a pure query: a call that is let through is counted and time-stamped here, before its
// outcome is known. Print() clears the count once the user has accepted the dialog, so what
// remains is the run of cancelled or failed attempts.
bool PrintWebViewHelper::IsScriptInitiatedPrintTooFrequent(
    blink::WebLocalFrame* frame) {
  if (user_cancelled_scripted_print_count_ > 0) {
    const int64_t diff = clock_() - last_cancelled_script_print_;
    int64_t min_wait = kMinSecondsToIgnoreJavascriptInitiatedPrint;
    // Up to a count of 3 the wait is 2 seconds. From there it doubles: a count of 4 gives 2 << 1 =
    // 4 seconds, 5 gives 8, 6 gives 16, and 7 or more gives 32. The shift is limited to 8 so that
    // a large count cannot overflow before the outer min applies.
    if (user_cancelled_scripted_print_count_ > 3) {
      min_wait = std::min<int64_t>(
          kMinSecondsToIgnoreJavascriptInitiatedPrint
              << std::min(user_cancelled_scripted_print_count_ - 3, 8),
          kMaxSecondsToIgnoreJavascriptInitiatedPrint);
    }
    // A refused call returns without touching the count or the time stamp, so repeated calls
    // during the wait do not prolong it.
    if (diff < min_wait) {
      if (frame) {
        frame->addMessageToConsole(blink::WebConsoleMessage(
            blink::WebConsoleMessage::LevelWarning,
            "Ignoring too frequent calls to print()."));
      }
      return true;
    }
  }
  IncrementScriptedPrintCount();
  return false;
}

void PrintWebViewHelper::ResetScriptedPrintCount() {
  user_cancelled_scripted_print_count_ = 0;
}

void PrintWebViewHelper::IncrementScriptedPrintCount() {
  ++user_cancelled_scripted_print_count_;
  last_cancelled_script_print_ = clock_();
}

// The browser's print command, which bypasses the script throttle. Without a local main frame
// there is nothing to print and the request is dropped.
void PrintWebViewHelper::OnPrintPages() {
  blink::WebView* view = render_view() ? render_view()->GetWebView() : nullptr;
  blink::WebFrame* main = view ? view->mainFrame() : nullptr;
  blink::WebLocalFrame* frame =
      main && main->isWebLocalFrame() ? main->toWebLocalFrame() : nullptr;
  if (frame)
    Print(frame, false);
}

// The browser already knows this outcome, so the flag is cleared to keep DidFinishPrinting() from
// sending PrintingFailed back to it. DidFinishPrinting() sets the flag again for the next job.
void PrintWebViewHelper::OnPrintingDone(bool success) {
  notify_browser_of_print_failure_ = false;
  if (!success)
    LOG(ERROR) << "Failure in OnPrintingDone";
  DidFinishPrinting(success ? OK : FAIL_PRINT);
}

void PrintWebViewHelper::SetScriptedPrintBlocked(bool blocked) {
  is_scripted_printing_blocked_ = blocked;
}

// Runs one job from start to end: count the pages with default settings, let the user choose, then
// lay out again and draw. Each early exit goes through DidFinishPrinting() so that the settings of
// the abandoned job are dropped.
void PrintWebViewHelper::Print(blink::WebLocalFrame* frame, bool is_scripted) {
  // A print in progress ignores the request.
  if (prep_frame_view_)
    return;
  int expected_page_count = 0;
  if (!CalculateNumberOfPages(frame, &expected_page_count)) {
    DidFinishPrinting(FAIL_PRINT_INIT);
    return;
  }
  if (!expected_page_count) {
    DidFinishPrinting(FAIL_PRINT);
    return;
  }
  if (!GetPrintSettingsFromUser(frame, expected_page_count, is_scripted)) {
    DidFinishPrinting(OK);  // Cancelled, or no printer.
    return;
  }
  if (!RenderPagesForPrint(frame)) {
    LOG(ERROR) << "RenderPagesForPrint failed";
    DidFinishPrinting(FAIL_PRINT);
  }
  // Reached only after the user accepted the dialog, whether or not rendering worked; a cancelled
  // dialog returns earlier and leaves the count standing.
  ResetScriptedPrintCount();
}

// Lays the frame out with the default settings just to give the dialog a page count. The layout is
// temporary and ends with this method; PrintPages() makes its own, because the user may pick other
// settings.
bool PrintWebViewHelper::CalculateNumberOfPages(blink::WebLocalFrame* frame,
                                                int* number_of_pages) {
  const bool fit_to_paper_size = true;
  if (!InitPrintSettings(fit_to_paper_size)) {
    // The settings error sent next tells the browser what went wrong, so no PrintingFailed should
    // follow.
    notify_browser_of_print_failure_ = false;
    Send(new PrintHostMsg_ShowInvalidPrinterSettingsError(routing_id()));
    return false;
  }
  const PrintMsg_Print_Params& params = print_pages_params_->params;
  PrepareFrameAndViewForPrint prepare(params, frame, ignore_css_margins_);
  prepare.StartPrinting();
  *number_of_pages = prepare.GetExpectedPageCount();
  return true;
}

// Replaces print_pages_params_ with the browser's defaults. On invalid settings it returns before
// the replacement, so callers must not use the member after a false result.
bool PrintWebViewHelper::InitPrintSettings(bool fit_to_paper_size) {
  PrintMsg_PrintPages_Params settings;
  IPC::SyncMessage* message =
      new PrintHostMsg_GetDefaultPrintSettings(routing_id(), &settings.params);
  // The message is synchronous: settings.params is filled in by the time Send() returns.
  Send(message);
  if (!PrintMsg_Print_Params_IsValid(settings.params))
    return false;
  ignore_css_margins_ = false;
  // An empty page list means the whole document to PagesToPrint().
  settings.pages.clear();
  settings.params.print_scaling_option =
      fit_to_paper_size ? FIT_TO_PRINTABLE_AREA : SOURCE_SIZE;
  print_pages_params_.reset(new PrintMsg_PrintPages_Params(settings));
  Send(new PrintHostMsg_DidGetDocumentCookie(routing_id(),
                                             settings.params.document_cookie));
  return true;
}

bool PrintWebViewHelper::GetPrintSettingsFromUser(blink::WebLocalFrame* frame,
                                                  int expected_pages_count,
                                                  bool is_scripted) {
  PrintHostMsg_ScriptedPrint_Params params;
  PrintMsg_PrintPages_Params print_settings;
  // Has to be read before print_pages_params_ is reset below.
  params.cookie = print_pages_params_->params.document_cookie;
  params.has_selection = frame && frame->hasSelection();
  params.expected_pages_count = expected_pages_count;
  params.margin_type = DEFAULT_MARGINS;
  params.is_scripted = is_scripted;

  Send(new PrintHostMsg_DidShowPrintDialog(routing_id()));
  // Saved because the dialog's reply overwrites the parameters; it is put back afterwards, so the
  // scaling chosen in InitPrintSettings() still holds for the final job.
  const PrintScalingOption scaling_option =
      print_pages_params_->params.print_scaling_option;
  print_pages_params_.reset();
  IPC::SyncMessage* msg =
      new PrintHostMsg_ScriptedPrint(routing_id(), params, &print_settings);
  // The wait can last as long as the dialog is open, so no timeout is set here, unlike for
  // DuplicateSection.
  msg->set_caller_pumping_messages(true);
  Send(msg);
  print_settings.params.print_scaling_option = scaling_option;
  print_pages_params_.reset(new PrintMsg_PrintPages_Params(print_settings));
  Send(new PrintHostMsg_DidGetDocumentCookie(
      routing_id(), print_settings.params.document_cookie));
  // A zero dpi or a zero cookie means there is no job, which Print() treats as a cancelled dialog
  // and not as a failure.
  return print_settings.params.dpi && print_settings.params.document_cookie;
}

// True means only that printing was attempted. PrintPages() reports its own failures through
// DidFinishPrinting(), and a false result here would make Print() report them again.
bool PrintWebViewHelper::RenderPagesForPrint(blink::WebLocalFrame* frame) {
  if (!frame || prep_frame_view_)
    return false;
  const PrintMsg_Print_Params& params = print_pages_params_->params;
  prep_frame_view_.reset(
      new PrepareFrameAndViewForPrint(params, frame, ignore_css_margins_));
  // Selections are not printed on their own here: the whole frame prints.
  PrintPages();
  return true;
}

void PrintWebViewHelper::PrintPages() {
  if (!prep_frame_view_)
    return;
  prep_frame_view_->StartPrinting();
  const int page_count = prep_frame_view_->GetExpectedPageCount();
  if (!page_count) {
    LOG(ERROR) << "Can't print 0 pages.";
    DidFinishPrinting(FAIL_PRINT);
    return;
  }
  const PrintMsg_PrintPages_Params& params = *print_pages_params_;
  Send(new PrintHostMsg_DidGetPrintedPagesCount(
      routing_id(), params.params.document_cookie, page_count));
  // On failure DidFinishPrinting() resets both the prepared frame and the settings, so neither may
  // be used after it.
  if (!PrintPagesNative(prep_frame_view_->frame(), page_count)) {
    LOG(ERROR) << "Printing failed.";
    DidFinishPrinting(FAIL_PRINT);
    return;
  }
  // Frees the slot that Print() checks, so a new job can start. The settings stay until
  // DidFinishPrinting() or the next job replaces them.
  prep_frame_view_.reset();
}

// static
std::vector<int> PrintWebViewHelper::PagesToPrint(
    const std::vector<int32_t>& pages,
    int page_count) {
  // Page numbers count from 0. An empty list selects the whole document; otherwise order and
  // duplicates are kept and numbers out of range are dropped: {2, 0, 2, 9} with 3 pages gives {2,
  // 0, 2}. A list with no valid number gives an empty result, which PrintPagesNative() treats as
  // failure.
  std::vector<int> printed;
  if (pages.empty()) {
    for (int i = 0; i < page_count; ++i)
      printed.push_back(i);
    return printed;
  }
  for (int32_t page : pages) {
    if (page >= 0 && page < page_count)
      printed.push_back(page);
  }
  return printed;
}

// Draws the selected pages into one PDF, hands it to the browser through shared memory, then
// reports the pages one by one. Nothing is reported until the whole document exists, so a failure
// while drawing sends no DidPrintPage.
bool PrintWebViewHelper::PrintPagesNative(blink::WebLocalFrame* frame,
                                          int page_count) {
  const PrintMsg_PrintPages_Params& params = *print_pages_params_;
  const PrintMsg_Print_Params& print_params = params.params;
  std::vector<int> printed_pages = PagesToPrint(params.pages, page_count);
  if (printed_pages.empty())
    return false;

  PdfMetafileCairo metafile;
  if (!metafile.Init())
    return false;
  const int dpi = static_cast<int>(print_params.dpi);
  struct PageInfo {
    gfx::Size page_size_in_dpi;
    gfx::Rect content_area_in_dpi;
  };
  // Runs parallel to printed_pages: entry i describes printed_pages[i], also when a page number
  // occurs twice.
  std::vector<PageInfo> infos;
  for (int page : printed_pages) {
    // Starts at 1.0 for each page, so one page's scale does not carry over to the next.
    double css_scale = 1.0;
    PageSizeMargins layout;
    ComputePageLayoutInPointsForCss(frame, page, print_params,
                                    ignore_css_margins_, &css_scale, &layout);
    const double page_width =
        layout.content_width + layout.margin_left + layout.margin_right;
    const double page_height =
        layout.content_height + layout.margin_top + layout.margin_bottom;
    const gfx::Rect content_area(
        static_cast<int>(std::lround(layout.margin_left)),
        static_cast<int>(std::lround(layout.margin_top)),
        static_cast<int>(layout.content_width),
        static_cast<int>(layout.content_height));
    cairo_t* canvas = metafile.StartPage(page_width, page_height, content_area,
                                         static_cast<float>(css_scale));
    if (!canvas || !frame->printPage(page, canvas) || !metafile.FinishPage())
      return false;
    PageInfo info;
    // Layout is in points, but the browser is told device units: at 300 dpi a width of 612 points
    // becomes 612 * 300 / 72 = 2550.
    info.page_size_in_dpi =
        gfx::Size(ConvertUnit(page_width, kPointsPerInch, dpi),
                  ConvertUnit(page_height, kPointsPerInch, dpi));
    // The reported content area is the full page from its origin, not the area inside the margins
    // that was passed to StartPage().
    info.content_area_in_dpi = gfx::Rect(info.page_size_in_dpi);
    infos.push_back(info);
  }
  prep_frame_view_->FinishPrinting();
  if (!metafile.FinishDocument())
    return false;

  // The document into anonymous shared memory, made valid in the browser.
  const uint32_t size = metafile.GetDataSize();
  base::SharedMemory shared;
  if (!shared.CreateAndMapAnonymous(size) ||
      !metafile.GetData(shared.memory(), size)) {
    return false;
  }
  // Removes only this process's mapping; the handle shared next still refers to the memory.
  shared.Unmap();
  // Stays -1 if the reply does not arrive within the timeout, and the check below then fails the
  // job.
  int32_t browser_handle = -1;
  IPC::SyncMessage* duplicate = new PrintHostMsg_DuplicateSection(
      routing_id(), shared.ShareHandle(), &browser_handle);
  duplicate->set_timeout_ms(kBrowserReplyTimeoutMs);
  Send(duplicate);
  if (browser_handle <= 0)
    return false;
  for (size_t i = 0; i < printed_pages.size(); ++i) {
    PrintHostMsg_DidPrintPage_Params page_params;
    // The pages share one document, so only the first message carries its handle; the others send
    // -1.
    page_params.metafile_data_handle = i == 0 ? browser_handle : -1;
    page_params.data_size = size;
    page_params.document_cookie = print_params.document_cookie;
    page_params.page_number = printed_pages[i];
    page_params.page_size = infos[i].page_size_in_dpi;
    page_params.content_area = infos[i].content_area_in_dpi;
    Send(new PrintHostMsg_DidPrintPage(routing_id(), page_params));
  }
  return true;
}

// Common end of a job. PrintingFailed goes out only for FAIL_PRINT, and only while the settings
// are still there, since it needs their cookie; hence the send comes before the resets.
void PrintWebViewHelper::DidFinishPrinting(PrintingResult result) {
  if (result == FAIL_PRINT && notify_browser_of_print_failure_ &&
      print_pages_params_) {
    Send(new PrintHostMsg_PrintingFailed(
        routing_id(), print_pages_params_->params.document_cookie));
  }
  prep_frame_view_.reset();
  print_pages_params_.reset();
  notify_browser_of_print_failure_ = true;
}

}  // namespace printing
