// Copyright (c) The qv authors.

#ifndef PRINTING_PDF_RENDER_SETTINGS_H_
#define PRINTING_PDF_RENDER_SETTINGS_H_

#include "ui/gfx/geometry/rect.h"

namespace printing {

// How a utility process renders a PDF's pages: into |area| (device units)
// at |dpi|, turning pages whose orientation differs when |autorotate|.
struct PdfRenderSettings {
  PdfRenderSettings() = default;
  PdfRenderSettings(const gfx::Rect& area, int dpi, bool autorotate)
      : area(area), dpi(dpi), autorotate(autorotate) {}

  gfx::Rect area;
  int dpi = 0;
  bool autorotate = false;
};

}  // namespace printing

#endif  // PRINTING_PDF_RENDER_SETTINGS_H_
