// Copyright (c) The qv authors.
// A frame laid out for printing with a job's settings, and the page layout
// those settings and the page's CSS page box give.

#ifndef QV_SRC_RENDERER_PRINTING_PREPARE_FRAME_AND_VIEW_FOR_PRINT_H_
#define QV_SRC_RENDERER_PRINTING_PREPARE_FRAME_AND_VIEW_FOR_PRINT_H_

#include "blink/public/web/web_print_params.h"
#include "printing/common/print_messages.h"

namespace blink {
class WebLocalFrame;
}

namespace printing {

// The settings of |page| after the frame's CSS page box (device units at
// the settings' dpi); |scale_factor| gets the fit-to-page scale.
PrintMsg_Print_Params CalculatePrintParamsForCss(
    blink::WebLocalFrame* frame,
    int page_index,
    const PrintMsg_Print_Params& page_params,
    bool ignore_css_margins,
    bool fit_to_page,
    double* scale_factor);

// The page's layout in points (72 per inch).
void ComputePageLayoutInPointsForCss(blink::WebLocalFrame* frame,
                                     int page_index,
                                     const PrintMsg_Print_Params& page_params,
                                     bool ignore_css_margins,
                                     double* scale_factor,
                                     PageSizeMargins* page_layout_in_points);

blink::WebPrintParams ComputeWebKitPrintParamsInDesiredDpi(
    const PrintMsg_Print_Params& print_params);

class PrepareFrameAndViewForPrint {
 public:
  PrepareFrameAndViewForPrint(const PrintMsg_Print_Params& params,
                              blink::WebLocalFrame* frame,
                              bool ignore_css_margins);
  ~PrepareFrameAndViewForPrint();

  // Lays the frame out in pages; the count is then known.
  void StartPrinting();
  void FinishPrinting();
  int GetExpectedPageCount() const { return expected_pages_count_; }
  blink::WebLocalFrame* frame() const { return frame_; }
  bool should_print_backgrounds() const { return should_print_backgrounds_; }
  bool should_print_selection_only() const {
    return should_print_selection_only_;
  }

 private:
  blink::WebLocalFrame* frame_;
  blink::WebPrintParams web_print_params_;
  int expected_pages_count_ = 0;
  bool should_print_backgrounds_;
  bool should_print_selection_only_;
  bool is_printing_started_ = false;
};

}  // namespace printing

#endif  // QV_SRC_RENDERER_PRINTING_PREPARE_FRAME_AND_VIEW_FOR_PRINT_H_
