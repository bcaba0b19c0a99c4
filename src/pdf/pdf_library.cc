// Copyright (c) The qv authors.
// The PDF library the utility process loads at run time (libpdf.so beside
// the executable), over the system's poppler: document information and
// rendering a page into a cairo context (the "device context").

#include <stdint.h>
#include <string.h>

#include <cairo.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>

namespace {

uint64_t Fingerprint(const void* buffer, int size) {
  // FNV-1a over the whole buffer: pages of one document are asked for one
  // by one, and parsing the document again for each would cost more.
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < size; ++i)
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The last document opened, kept for the next call on the same bytes.
struct Cache {
  GBytes* bytes = nullptr;
  PopplerDocument* document = nullptr;
  uint64_t fingerprint = 0;
};

// A new reference to the document in |pdf_buffer|, or null.
PopplerDocument* Open(const void* pdf_buffer, int buffer_size) {
  if (!pdf_buffer || buffer_size <= 0)
    return nullptr;
  static Cache cache;
  const uint64_t fingerprint = Fingerprint(pdf_buffer, buffer_size);
  if (cache.document && cache.fingerprint == fingerprint &&
      g_bytes_get_size(cache.bytes) == static_cast<gsize>(buffer_size) &&
      memcmp(g_bytes_get_data(cache.bytes, nullptr), pdf_buffer,
             static_cast<size_t>(buffer_size)) == 0) {
    return static_cast<PopplerDocument*>(g_object_ref(cache.document));
  }
  GBytes* bytes = g_bytes_new(pdf_buffer, static_cast<gsize>(buffer_size));
  PopplerDocument* document =
      poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  if (!document) {
    g_bytes_unref(bytes);
    return nullptr;
  }
  if (cache.document) {
    g_object_unref(cache.document);
    g_bytes_unref(cache.bytes);
  }
  cache.bytes = bytes;
  cache.document = static_cast<PopplerDocument*>(g_object_ref(document));
  cache.fingerprint = fingerprint;
  return document;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) bool GetPDFDocInfo(
    const void* pdf_buffer,
    int buffer_size,
    int* page_count,
    double* max_page_width) {
  PopplerDocument* document = Open(pdf_buffer, buffer_size);
  if (!document)
    return false;
  const int pages = poppler_document_get_n_pages(document);
  if (page_count)
    *page_count = pages;
  if (max_page_width) {
    double widest = 0;
    for (int i = 0; i < pages; ++i) {
      PopplerPage* page = poppler_document_get_page(document, i);
      double w = 0, h = 0;
      poppler_page_get_size(page, &w, &h);
      widest = std::max(widest, w);
      g_object_unref(page);
    }
    *max_page_width = widest;
  }
  g_object_unref(document);
  return pages > 0;
}

// |dc| is a cairo_t whose unit is a device pixel at |dpi_x| x |dpi_y|.
__attribute__((visibility("default"))) bool RenderPDFPageToDC(
    const void* pdf_buffer,
    int buffer_size,
    int page_number,
    void* dc,
    int dpi_x,
    int dpi_y,
    int bounds_origin_x,
    int bounds_origin_y,
    int bounds_width,
    int bounds_height,
    bool fit_to_bounds,
    bool stretch_to_bounds,
    bool keep_aspect_ratio,
    bool center_in_bounds,
    bool autorotate) {
  auto* cr = static_cast<cairo_t*>(dc);
  if (!cr || dpi_x <= 0 || dpi_y <= 0 || bounds_width <= 0 ||
      bounds_height <= 0) {
    return false;
  }
  PopplerDocument* document = Open(pdf_buffer, buffer_size);
  if (!document)
    return false;
  bool ok = false;
  if (page_number >= 0 &&
      page_number < poppler_document_get_n_pages(document)) {
    PopplerPage* page = poppler_document_get_page(document, page_number);
    double w_pt = 0, h_pt = 0;
    poppler_page_get_size(page, &w_pt, &h_pt);
    // The page in device pixels.
    double w = w_pt * dpi_x / 72.0, h = h_pt * dpi_y / 72.0;
    const bool rotate =
        autorotate && ((w > h) != (bounds_width > bounds_height));
    if (rotate)
      std::swap(w, h);
    double sx = 1, sy = 1;
    if ((fit_to_bounds && (w > bounds_width || h > bounds_height)) ||
        (stretch_to_bounds && (w < bounds_width || h < bounds_height))) {
      sx = bounds_width / w;
      sy = bounds_height / h;
      if (keep_aspect_ratio)
        sx = sy = std::min(sx, sy);
    }
    double x = bounds_origin_x, y = bounds_origin_y;
    if (center_in_bounds) {
      x += (bounds_width - w * sx) / 2;
      y += (bounds_height - h * sy) / 2;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx * dpi_x / 72.0, sy * dpi_y / 72.0);
    if (rotate) {
      cairo_translate(cr, h_pt, 0);
      cairo_rotate(cr, M_PI / 2);
    }
    poppler_page_render_for_printing(page, cr);
    cairo_restore(cr);
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    g_object_unref(page);
  }
  g_object_unref(document);
  return ok;
}

// Renders a page into a 32-bit BGRA bitmap of |bitmap_width| x
// |bitmap_height| pixels.
__attribute__((visibility("default"))) bool RenderPDFPageToBitmap(
    const void* pdf_buffer,
    int pdf_buffer_size,
    int page_number,
    void* bitmap_buffer,
    int bitmap_width,
    int bitmap_height,
    int dpi_x,
    int dpi_y,
    bool autorotate) {
  if (!bitmap_buffer || bitmap_width <= 0 || bitmap_height <= 0)
    return false;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(bitmap_buffer), CAIRO_FORMAT_ARGB32,
      bitmap_width, bitmap_height, bitmap_width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  bool ok = RenderPDFPageToDC(pdf_buffer, pdf_buffer_size, page_number, cr,
                              dpi_x, dpi_y, 0, 0, bitmap_width, bitmap_height,
                              true, false, true, true, autorotate);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}

}  // extern "C"
