// Copyright (c) The qv authors.

#include "printing/printer_spooler.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler.h>

namespace printing {

namespace {

// One page's metafile is read whole; larger ones are refused.
constexpr off_t kMaxPageFileSize = 256 * 1024 * 1024;

bool ReadWhole(int fd, std::string* out) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > kMaxPageFileSize)
    return false;
  out->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out->size()) {
    ssize_t n = pread(fd, &(*out)[done], out->size() - done,
                      static_cast<off_t>(done));
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DrawPage(cairo_t* cr, const std::string& data, std::string* error) {
  GBytes* bytes = g_bytes_new(data.data(), data.size());
  GError* gerror = nullptr;
  PopplerDocument* document =
      poppler_document_new_from_bytes(bytes, nullptr, &gerror);
  g_bytes_unref(bytes);
  if (!document) {
    *error = std::string("a page metafile does not open: ") +
             (gerror ? gerror->message : "unknown");
    if (gerror)
      g_error_free(gerror);
    return false;
  }
  bool ok = poppler_document_get_n_pages(document) == 1;
  if (ok) {
    PopplerPage* page = poppler_document_get_page(document, 0);
    cairo_save(cr);
    poppler_page_render_for_printing(page, cr);
    cairo_restore(cr);
    g_object_unref(page);
  } else {
    *error = "a page metafile does not hold one page";
  }
  g_object_unref(document);
  return ok;
}

}  // namespace

bool SpoolPages(const std::vector<base::FileDescriptor>& pages,
                double paper_width_points,
                double paper_height_points,
                const std::string& output_path,
                std::string* error) {
  const std::string part = output_path + ".part";
  cairo_surface_t* surface = cairo_pdf_surface_create(
      part.c_str(), paper_width_points, paper_height_points);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    *error = "the printer's file cannot be written: " + output_path;
    cairo_surface_destroy(surface);
    unlink(part.c_str());
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  bool ok = !pages.empty();
  if (!ok)
    *error = "a job without pages";
  for (const base::FileDescriptor& page : pages) {
    std::string data;
    if (!ReadWhole(page.get(), &data)) {
      *error = "a page metafile cannot be read";
      ok = false;
      break;
    }
    if (!DrawPage(cr, data, error)) {
      ok = false;
      break;
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    *error = "the printer's file cannot be written: " + output_path;
    ok = false;
  }
  cairo_surface_destroy(surface);
  if (ok && rename(part.c_str(), output_path.c_str()) != 0) {
    *error = "the printer's file cannot be named: " + output_path;
    ok = false;
  }
  if (!ok)
    unlink(part.c_str());
  return ok;
}

}  // namespace printing
