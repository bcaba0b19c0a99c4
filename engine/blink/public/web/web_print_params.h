// Copyright (c) The qv authors.

#ifndef BLINK_PUBLIC_WEB_WEB_PRINT_PARAMS_H_
#define BLINK_PUBLIC_WEB_WEB_PRINT_PARAMS_H_

#include "blink/public/platform/web_rect.h"
#include "blink/public/platform/web_size.h"

namespace blink {

enum WebPrintScalingOption {
  WebPrintScalingOptionNone = 0,
  WebPrintScalingOptionFitToPrintableArea = 1,
  WebPrintScalingOptionSourceSize = 2,
};

// A print job's page geometry, in points (72 per inch).
struct WebPrintParams {
  WebRect print_content_area;
  WebRect printable_area;
  WebSize paper_size;
  int printer_dpi = 72;
  WebPrintScalingOption print_scaling_option =
      WebPrintScalingOptionFitToPrintableArea;
};

// The CSS page box of a page (@page size and margins), in CSS pixels.
struct WebPageSizeAndMargins {
  double width = 0;
  double height = 0;
  double margin_top = 0;
  double margin_right = 0;
  double margin_bottom = 0;
  double margin_left = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_PRINT_PARAMS_H_
