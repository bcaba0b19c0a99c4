// Copyright (c) The qv authors.

#include "printing/pdf_metafile_cairo.h"

#include <string.h>

#include <cairo-pdf.h>

namespace printing {

namespace {
// A metafile larger than this fails rather than grow on.
constexpr size_t kMaxMetafileSize = 300 * 1024 * 1024;
}  // namespace

PdfMetafileCairo::PdfMetafileCairo() = default;

// The surface outlives FinishDocument(), so it is released here. Destroying an unfinished one can
// still call Write(), and |data_| is alive until this body ends.
PdfMetafileCairo::~PdfMetafileCairo() {
  if (context_)
    cairo_destroy(context_);
  if (surface_)
    cairo_surface_destroy(surface_);
}

// static
cairo_status_t PdfMetafileCairo::Write(void* closure,
                                       const unsigned char* data,
                                       unsigned int length) {
  auto* out = static_cast<std::string*>(closure);
  // Refusing the chunk puts the surface into an error state, which FinishDocument() then reports;
  // |data_| keeps what it had.
  if (out->size() + length > kMaxMetafileSize)
    return CAIRO_STATUS_WRITE_ERROR;
  out->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool PdfMetafileCairo::Init() {
  // The 1 by 1 point size is a placeholder; StartPage() sets the real one before drawing.
  surface_ = cairo_pdf_surface_create_for_stream(&Write, &data_, 1, 1);
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

cairo_t* PdfMetafileCairo::StartPage(double width_points,
                                     double height_points,
                                     const gfx::Rect& content_area,
                                     float scale_factor) {
  // Written as !(x >= 1) so that NaN is refused as well.
  if (!surface_ || finished_ || !(width_points >= 1) || !(height_points >= 1))
    return nullptr;
  cairo_pdf_surface_set_size(surface_, width_points, height_points);
  if (!context_)
    context_ = cairo_create(surface_);
  // One context serves all pages, so the previous page's transform and clip must go first.
  cairo_identity_matrix(context_);
  cairo_reset_clip(context_);
  // Translate and clip in points, then scale: with an area at (36, 36) and a factor of 0.5, canvas
  // point (100, 100) lands at (86, 86), and the clip keeps its full size.
  cairo_translate(context_, content_area.x(), content_area.y());
  cairo_rectangle(context_, 0, 0, content_area.width(), content_area.height());
  cairo_clip(context_);
  cairo_scale(context_, scale_factor, scale_factor);
  return cairo_status(context_) == CAIRO_STATUS_SUCCESS ? context_ : nullptr;
}

bool PdfMetafileCairo::FinishPage() {
  if (!context_)
    return false;
  cairo_show_page(context_);
  return cairo_status(context_) == CAIRO_STATUS_SUCCESS;
}

bool PdfMetafileCairo::FinishDocument() {
  if (!surface_ || finished_)
    return false;
  finished_ = true;
  if (context_) {
    cairo_destroy(context_);
    context_ = nullptr;
  }
  // Finishing writes the rest of the PDF through Write(), so |data_| is complete only after this.
  cairo_surface_finish(surface_);
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
         !data_.empty();
}

bool PdfMetafileCairo::GetData(void* buffer, uint32_t size) const {
  if (size != data_.size())
    return false;
  memcpy(buffer, data_.data(), size);
  return true;
}

}  // namespace printing
