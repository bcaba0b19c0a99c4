// Copyright (c) The qv authors.
// The printer end of a job: the page metafiles (one-page PDFs) drawn onto
// the chosen paper into the file the model's printer names. The file is
// written under a ".part" name and takes its own name only when every page
// is in it.

#ifndef PRINTING_PRINTER_SPOOLER_H_
#define PRINTING_PRINTER_SPOOLER_H_

#include <string>
#include <vector>

#include <cairo.h>

#include "base/files/file_descriptor.h"

namespace printing {

// Spools pages one by one as they come (FILE thread).
class PrinterSpooler {
 public:
  PrinterSpooler();
  ~PrinterSpooler();  // Aborts when not finished.
  PrinterSpooler(const PrinterSpooler&) = delete;
  PrinterSpooler& operator=(const PrinterSpooler&) = delete;

  // Paper in points. False with |error| on failure.
  bool Start(const std::string& output_path,
             double paper_width_points,
             double paper_height_points,
             std::string* error);
  bool AddPage(const base::FileDescriptor& page, std::string* error);
  // The file takes its name; false (and no file left) on failure.
  bool Finish(std::string* error);
  // No file is left.
  void Abort();
  int pages() const { return pages_; }

 private:
  std::string output_path_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pages_ = 0;
};

// All of |pages| at once. Paper in points. False with |error| (and no file
// left) on failure.
bool SpoolPages(const std::vector<base::FileDescriptor>& pages,
                double paper_width_points,
                double paper_height_points,
                const std::string& output_path,
                std::string* error);

}  // namespace printing

#endif  // PRINTING_PRINTER_SPOOLER_H_
