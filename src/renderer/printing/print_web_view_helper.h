// Copyright (c) The qv authors.
// Prints a render view's page: settings from the browser, the page laid
// out for print (PrepareFrameAndViewForPrint), the pages drawn into one PDF
// metafile handed to the browser in shared memory, each page reported with
// DidPrintPage. One per render view; there is no print preview.

#ifndef QV_SRC_RENDERER_PRINTING_PRINT_WEB_VIEW_HELPER_H_
#define QV_SRC_RENDERER_PRINTING_PRINT_WEB_VIEW_HELPER_H_

#include <stdint.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/public/renderer/render_view_observer.h"
#include "printing/common/print_messages.h"

namespace blink {
class WebLocalFrame;
}

namespace printing {

class PrepareFrameAndViewForPrint;

class PrintWebViewHelper : public content::RenderViewObserver {
 public:
  class Delegate;

  PrintWebViewHelper(content::RenderView* render_view,
                     bool out_of_process_pdf_enabled,
                     bool print_preview_disabled,
                     Delegate* delegate);
  ~PrintWebViewHelper() override;

  static PrintWebViewHelper* Get(content::RenderView* render_view);
  static bool IsPrintPreviewEnabled();

  // content::RenderViewObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  void PrintPage(blink::WebLocalFrame* frame, bool user_initiated) override;

  // The clock the throttle reads (seconds); tests replace it.
  using Clock = std::function<int64_t()>;
  void SetClockForTesting(const Clock& clock) { clock_ = clock; }
  // The page-list filter of a document of |page_count| pages.
  static std::vector<int> PagesToPrint(const std::vector<int32_t>& pages,
                                       int page_count);

 private:
  enum PrintingResult { OK, FAIL_PRINT_INIT, FAIL_PRINT };

  void OnPrintPages();
  void OnPrintingDone(bool success);
  void SetScriptedPrintBlocked(bool blocked);

  bool IsScriptInitiatedPrintAllowed(blink::WebLocalFrame* frame,
                                     bool user_initiated);
  bool IsScriptInitiatedPrintTooFrequent(blink::WebLocalFrame* frame);
  void ResetScriptedPrintCount();
  void IncrementScriptedPrintCount();

  void Print(blink::WebLocalFrame* frame, bool is_scripted);
  bool CalculateNumberOfPages(blink::WebLocalFrame* frame,
                              int* number_of_pages);
  bool InitPrintSettings(bool fit_to_paper_size);
  bool GetPrintSettingsFromUser(blink::WebLocalFrame* frame,
                                int expected_pages_count,
                                bool is_scripted);
  bool RenderPagesForPrint(blink::WebLocalFrame* frame);
  void PrintPages();
  bool PrintPagesNative(blink::WebLocalFrame* frame, int page_count);
  void DidFinishPrinting(PrintingResult result);

  int routing_id_;
  std::unique_ptr<PrepareFrameAndViewForPrint> prep_frame_view_;
  std::unique_ptr<PrintMsg_PrintPages_Params> print_pages_params_;
  bool is_print_ready_metafile_sent_ = false;
  bool ignore_css_margins_ = false;
  bool is_scripted_printing_blocked_ = false;
  bool notify_browser_of_print_failure_ = true;
  bool print_for_preview_ = false;
  const bool out_of_process_pdf_enabled_;
  int64_t last_cancelled_script_print_ = 0;
  int user_cancelled_scripted_print_count_ = 0;
  Clock clock_;
};

}  // namespace printing

#endif  // QV_SRC_RENDERER_PRINTING_PRINT_WEB_VIEW_HELPER_H_
