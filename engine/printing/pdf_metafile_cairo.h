// Copyright (c) The qv authors.
// A PDF metafile: pages drawn with cairo into one PDF held in memory.

#ifndef PRINTING_PDF_METAFILE_CAIRO_H_
#define PRINTING_PDF_METAFILE_CAIRO_H_

#include <stdint.h>

#include <string>

#include <cairo.h>

#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace printing {

class PdfMetafileCairo {
 public:
  PdfMetafileCairo();
  ~PdfMetafileCairo();
  PdfMetafileCairo(const PdfMetafileCairo&) = delete;
  PdfMetafileCairo& operator=(const PdfMetafileCairo&) = delete;

  bool Init();
  // A page of |page_size| points; the canvas's origin is |content_area|'s
  // and its unit |scale_factor| points. Null when the metafile failed.
  cairo_t* StartPage(const gfx::Size& page_size,
                     const gfx::Rect& content_area,
                     float scale_factor) {
    return StartPage(page_size.width(), page_size.height(), content_area,
                     scale_factor);
  }
  cairo_t* StartPage(double width_points,
                     double height_points,
                     const gfx::Rect& content_area,
                     float scale_factor);
  bool FinishPage();
  bool FinishDocument();

  uint32_t GetDataSize() const { return static_cast<uint32_t>(data_.size()); }
  bool GetData(void* buffer, uint32_t size) const;
  const std::string& data() const { return data_; }

 private:
  static cairo_status_t Write(void* closure,
                              const unsigned char* data,
                              unsigned int length);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
  std::string data_;
  bool finished_ = false;
};

}  // namespace printing

#endif  // PRINTING_PDF_METAFILE_CAIRO_H_
