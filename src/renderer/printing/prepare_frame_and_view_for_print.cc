// Copyright (c) The qv authors.

#include "src/renderer/printing/prepare_frame_and_view_for_print.h"

#include <algorithm>

#include "blink/public/web/web_local_frame.h"
#include "printing/units.h"

namespace printing {

namespace {

// Starts from the settings' page box in CSS pixels, lets the frame's page style change it, and
// converts the result back to device units. The settings come back unchanged when there is no
// frame, when the frame gives no box, or when too little content would be left.
PrintMsg_Print_Params GetCssPrintParams(blink::WebLocalFrame* frame,
                                        int page_index,
                                        const PrintMsg_Print_Params& params) {
  PrintMsg_Print_Params css = params;
  const int dpi = static_cast<int>(params.dpi);
  blink::WebPageSizeAndMargins box;
  box.width = ConvertUnit(params.page_size.width(), dpi, kPixelsPerInch);
  box.height = ConvertUnit(params.page_size.height(), dpi, kPixelsPerInch);
  box.margin_top = ConvertUnit(params.margin_top, dpi, kPixelsPerInch);
  box.margin_left = ConvertUnit(params.margin_left, dpi, kPixelsPerInch);
  // The settings hold no right or bottom margin, so both are what the content and the opposite
  // margin leave over: a page 2550 wide with content 2400 and a left margin of 75 has 75 on the
  // right.
  box.margin_right =
      ConvertUnit(params.page_size.width() - params.content_size.width() -
                      params.margin_left,
                  dpi, kPixelsPerInch);
  box.margin_bottom =
      ConvertUnit(params.page_size.height() - params.content_size.height() -
                      params.margin_top,
                  dpi, kPixelsPerInch);
  // The box is both input and output: it must hold the settings' values before the call, as
  // defaults for the page style.
  if (!frame || !frame->pageSizeAndMarginsInPixels(page_index, &box))
    return css;
  const double content_w = box.width - box.margin_left - box.margin_right;
  const double content_h = box.height - box.margin_top - box.margin_bottom;
  // Less than a pixel of content: the settings' own layout.
  if (content_w < 1 || content_h < 1)
    return css;
  // Fields not set here, such as the printable area and the dpi, keep the settings' values.
  css.page_size = gfx::Size(ConvertUnit(box.width, kPixelsPerInch, dpi),
                            ConvertUnit(box.height, kPixelsPerInch, dpi));
  css.content_size = gfx::Size(ConvertUnit(content_w, kPixelsPerInch, dpi),
                               ConvertUnit(content_h, kPixelsPerInch, dpi));
  css.margin_top = ConvertUnit(box.margin_top, kPixelsPerInch, dpi);
  css.margin_left = ConvertUnit(box.margin_left, kPixelsPerInch, dpi);
  return css;
}

// A square page does not count as landscape.
bool IsLandscape(const gfx::Size& size) {
  return size.width() > size.height();
}

}  // namespace

// Rescales the areas from the printer's dpi to the desired dpi: a width of 2550 at 300 dpi becomes
// 612 at 72. The content area is placed at the origin, so margins are not carried in it, while
// printer_dpi keeps the unscaled value.
blink::WebPrintParams ComputeWebKitPrintParamsInDesiredDpi(
    const PrintMsg_Print_Params& print_params) {
  blink::WebPrintParams params;
  const int dpi = static_cast<int>(print_params.dpi);
  const int desired = print_params.desired_dpi;
  params.print_content_area = blink::WebRect(
      0, 0, ConvertUnit(print_params.content_size.width(), dpi, desired),
      ConvertUnit(print_params.content_size.height(), dpi, desired));
  params.printable_area = blink::WebRect(
      ConvertUnit(print_params.printable_area.x(), dpi, desired),
      ConvertUnit(print_params.printable_area.y(), dpi, desired),
      ConvertUnit(print_params.printable_area.width(), dpi, desired),
      ConvertUnit(print_params.printable_area.height(), dpi, desired));
  params.paper_size = blink::WebSize(
      ConvertUnit(print_params.page_size.width(), dpi, desired),
      ConvertUnit(print_params.page_size.height(), dpi, desired));
  params.printer_dpi = dpi;
  params.print_scaling_option = static_cast<blink::WebPrintScalingOption>(
      print_params.print_scaling_option);
  return params;
}

// Combines the settings with the page's CSS in one of three ways: the settings' layout with
// margins from CSS ignored, the CSS layout at its own size, or the CSS layout fitted to the paper.
// |scale_factor| must not be null; it is written on every path and differs from 1 only when a CSS
// page is shrunk to fit.
PrintMsg_Print_Params CalculatePrintParamsForCss(
    blink::WebLocalFrame* frame,
    int page_index,
    const PrintMsg_Print_Params& page_params,
    bool ignore_css_margins,
    bool fit_to_page,
    double* scale_factor) {
  PrintMsg_Print_Params css = GetCssPrintParams(frame, page_index, page_params);
  PrintMsg_Print_Params params = page_params;
  // The CSS page's orientation wins over the settings'.
  if (IsLandscape(css.page_size) != IsLandscape(params.page_size)) {
    // Turns the sheet by exchanging width and height: 2550 x 3300 becomes 3300 x 2550. The content
    // and printable area are exchanged with it, so they still lie on the turned page.
    params.page_size =
        gfx::Size(params.page_size.height(), params.page_size.width());
    params.content_size =
        gfx::Size(params.content_size.height(), params.content_size.width());
    params.printable_area = gfx::Rect(
        params.printable_area.y(), params.printable_area.x(),
        params.printable_area.height(), params.printable_area.width());
  }
  *scale_factor = 1.0;
  // This is tested before |fit_to_page|, so with both set the settings' layout is returned
  // unscaled.
  if (ignore_css_margins)
    return params;
  if (!fit_to_page)
    return css;
  const double paper_w = params.page_size.width();
  const double paper_h = params.page_size.height();
  const double css_w = css.page_size.width();
  const double css_h = css.page_size.height();
  double scale = 1.0;
  // The page is shrunk but never enlarged, and the smaller ratio is used so that both sides fit. A
  // CSS page of 5000 x 6600 on paper of 2550 x 3300 has ratios 0.51 and 0.5, so the scale is 0.5.
  if (css_w > paper_w || css_h > paper_h)
    scale = std::min(paper_w / css_w, paper_h / css_h);
  PrintMsg_Print_Params result = css;
  result.page_size = params.page_size;
  result.content_size =
      gfx::Size(static_cast<int>(css.content_size.width() * scale),
                static_cast<int>(css.content_size.height() * scale));
  // Half of the unused paper goes before the scaled page, which centres it, and the scaled CSS
  // margin is added. In the example above, the page is 2500 wide after scaling, which leaves 25 on
  // each side; a CSS margin of 200 adds 100, giving 125.
  result.margin_left = static_cast<int>((paper_w - css_w * scale) * 0.5 +
                                        css.margin_left * scale);
  result.margin_top = static_cast<int>((paper_h - css_h * scale) * 0.5 +
                                       css.margin_top * scale);
  *scale_factor = scale;
  return result;
}

// Gives the layout of one page in points, using that page's own CSS. The caller gets the scale
// through |scale_factor| and must apply it to the content, since |layout| holds sizes already
// scaled.
void ComputePageLayoutInPointsForCss(blink::WebLocalFrame* frame,
                                     int page_index,
                                     const PrintMsg_Print_Params& page_params,
                                     bool ignore_css_margins,
                                     double* scale_factor,
                                     PageSizeMargins* layout) {
  PrintMsg_Print_Params params = CalculatePrintParamsForCss(
      frame, page_index, page_params, ignore_css_margins,
      page_params.print_scaling_option == FIT_TO_PRINTABLE_AREA, scale_factor);
  const int dpi = static_cast<int>(params.dpi);
  const int content_w = params.content_size.width();
  const int content_h = params.content_size.height();
  // Worked out in whole device units before conversion, so that margins and content add up to the
  // page: 2550 - 2300 - 125 leaves 125, which is 30 points at 300 dpi.
  const int right = params.page_size.width() - content_w - params.margin_left;
  const int bottom = params.page_size.height() - content_h - params.margin_top;
  layout->content_width = ConvertUnitDouble(content_w, dpi, kPointsPerInch);
  layout->content_height = ConvertUnitDouble(content_h, dpi, kPointsPerInch);
  layout->margin_right = ConvertUnitDouble(right, dpi, kPointsPerInch);
  layout->margin_bottom = ConvertUnitDouble(bottom, dpi, kPointsPerInch);
  layout->margin_top =
      ConvertUnitDouble(params.margin_top, dpi, kPointsPerInch);
  layout->margin_left =
      ConvertUnitDouble(params.margin_left, dpi, kPointsPerInch);
}

// Works out the parameters that StartPrinting later hands to the frame. They come from the CSS of
// page 0 and serve the whole print; ComputePageLayoutInPointsForCss handles single pages.
PrepareFrameAndViewForPrint::PrepareFrameAndViewForPrint(
    const PrintMsg_Print_Params& params,
    blink::WebLocalFrame* frame,
    bool ignore_css_margins)
    : frame_(frame),
      should_print_backgrounds_(params.should_print_backgrounds),
      should_print_selection_only_(params.selection_only) {
  PrintMsg_Print_Params print_params = params;
  // Printing a selection skips the page's CSS and uses the settings' sizes as given.
  if (!should_print_selection_only_) {
    const bool fit_to_page =
        ignore_css_margins &&
        print_params.print_scaling_option == FIT_TO_PRINTABLE_AREA;
    web_print_params_ = ComputeWebKitPrintParamsInDesiredDpi(params);
    double scale = 1.0;
    print_params = CalculatePrintParamsForCss(
        frame, 0, print_params, ignore_css_margins, fit_to_page, &scale);
  }
  web_print_params_ = ComputeWebKitPrintParamsInDesiredDpi(print_params);
}

// Ends a print still in progress, so the frame must still be alive when this object is destroyed.
PrepareFrameAndViewForPrint::~PrepareFrameAndViewForPrint() {
  FinishPrinting();
}

// Puts the frame into print mode and keeps the page count it returns. Without a frame nothing
// starts, and FinishPrinting then has nothing to end.
void PrepareFrameAndViewForPrint::StartPrinting() {
  if (!frame_)
    return;
  is_printing_started_ = true;
  expected_pages_count_ = frame_->printBegin(web_print_params_);
}

// Clearing the flag makes repeated calls harmless: after an explicit call, the one from the
// destructor does not reach printEnd again.
void PrepareFrameAndViewForPrint::FinishPrinting() {
  if (frame_ && is_printing_started_)
    frame_->printEnd();
  is_printing_started_ = false;
}

}  // namespace printing
