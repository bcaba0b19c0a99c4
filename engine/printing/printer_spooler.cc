// Copyright (c) The qv authors.

#include "printing/printer_spooler.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include "printing/poppler_library.h"

namespace printing {

namespace {

// One page's metafile is read whole; larger ones are refused.
constexpr off_t kMaxPageFileSize = 256 * 1024 * 1024;

// Joins one-page PDF metafiles into a single PDF through a cairo surface. Start opens the surface
// under the temporary name, AddPage reads a descriptor into memory and has poppler draw it as the
// next page, and Finish closes the surface and renames the file; SpoolPages runs the whole
// sequence. Abort undoes an unfinished job and is also what the destructor runs. A spooler serves
// one job, as its page count is not set back.
bool ReadWhole(int fd, std::string* out) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > kMaxPageFileSize)
    return false;
  out->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out->size()) {
    // pread takes an explicit offset, so the descriptor's own position neither matters nor moves.
    // A short read goes on where it stopped: after 4096 of 10000 bytes the next call asks for 5904
    // at offset 4096.
    ssize_t n =
        pread(fd, &(*out)[done], out->size() - done, static_cast<off_t>(done));
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DrawPage(cairo_t* cr, const std::string& data, std::string* error) {
  const PopplerLibrary* poppler = GetPopplerLibrary(error);
  if (!poppler)
    return false;
  GBytes* bytes = poppler->bytes_new(data.data(), data.size());
  GError* gerror = nullptr;
  PopplerDocument* document =
      poppler->document_new_from_bytes(bytes, nullptr, &gerror);
  poppler->bytes_unref(bytes);
  if (!document) {
    *error = std::string("a page metafile does not open: ") +
             (gerror ? gerror->message : "unknown");
    if (gerror)
      poppler->error_free(gerror);
    return false;
  }
  // AddPage counts one page for each metafile, so a document with none or several is refused.
  bool ok = poppler->document_get_n_pages(document) == 1;
  if (ok) {
    PopplerPage* page = poppler->document_get_page(document, 0);
    // One cairo context serves the whole job; save and restore keep a page's transform and clip
    // out of the next.
    cairo_save(cr);
    poppler->page_render_for_printing(page, cr);
    cairo_restore(cr);
    poppler->object_unref(page);
  } else {
    *error = "a page metafile does not hold one page";
  }
  poppler->object_unref(document);
  return ok;
}

}  // namespace

PrinterSpooler::PrinterSpooler() = default;

PrinterSpooler::~PrinterSpooler() {
  Abort();
}

bool PrinterSpooler::Start(const std::string& output_path,
                           double paper_width_points,
                           double paper_height_points,
                           std::string* error) {
  output_path_ = output_path;
  const std::string part = output_path + ".part";
  surface_ = cairo_pdf_surface_create(part.c_str(), paper_width_points,
                                      paper_height_points);
  // cairo returns a surface object even on failure, so the status has to be asked, and Abort can
  // release the object either way.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    *error = "the printer's file cannot be written: " + output_path;
    Abort();
    return false;
  }
  cr_ = cairo_create(surface_);
  return true;
}

bool PrinterSpooler::AddPage(const base::FileDescriptor& page,
                             std::string* error) {
  if (!cr_) {
    *error = "the printer's file is not open";
    return false;
  }
  std::string data;
  if (!ReadWhole(page.get(), &data)) {
    *error = "a page metafile cannot be read";
    return false;
  }
  // A failed page is not counted, and the spooler stays open; the caller has to abort the job.
  if (!DrawPage(cr_, data, error))
    return false;
  cairo_show_page(cr_);
  ++pages_;
  return true;
}

bool PrinterSpooler::Finish(std::string* error) {
  if (!cr_ || pages_ == 0) {
    *error = pages_ ? "the printer's file is not open" : "a job without pages";
    Abort();
    return false;
  }
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  // Finishing the surface writes out the rest of the PDF, so a write error may show only now: read
  // the status after the finish and before the destroy.
  const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // Both names lie in the same directory, so the rename replaces an earlier file in one step.
  const std::string part = output_path_ + ".part";
  if (!ok) {
    *error = "the printer's file cannot be written: " + output_path_;
  } else if (rename(part.c_str(), output_path_.c_str()) != 0) {
    *error = "the printer's file cannot be named: " + output_path_;
  } else {
    // The empty path tells Abort, which the destructor still runs, that there is nothing to
    // remove.
    output_path_.clear();
    return true;
  }
  unlink(part.c_str());
  output_path_.clear();
  return false;
}

// Resets each handle and the path, so a second call, or one after Finish, does nothing.
void PrinterSpooler::Abort() {
  if (cr_)
    cairo_destroy(cr_);
  cr_ = nullptr;
  if (surface_) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  surface_ = nullptr;
  if (!output_path_.empty())
    unlink((output_path_ + ".part").c_str());
  output_path_.clear();
}

bool SpoolPages(const std::vector<base::FileDescriptor>& pages,
                double paper_width_points,
                double paper_height_points,
                const std::string& output_path,
                std::string* error) {
  PrinterSpooler spooler;
  if (!spooler.Start(output_path, paper_width_points, paper_height_points,
                     error)) {
    return false;
  }
  for (const base::FileDescriptor& page : pages) {
    if (!spooler.AddPage(page, error)) {
      spooler.Abort();
      return false;
    }
  }
  // Empty |pages| fail here as a job without pages, and the part file is removed.
  return spooler.Finish(error);
}

}  // namespace printing
