// Copyright (c) The qv authors.
// The printer end of a job: the page metafiles (one-page PDFs) drawn onto
// the chosen paper into the file the model's printer names. The file is
// written under a ".part" name and takes its own name only when every page
// is in it.

#ifndef PRINTING_PRINTER_SPOOLER_H_
#define PRINTING_PRINTER_SPOOLER_H_

#include <string>
#include <vector>

#include "base/files/file_descriptor.h"

namespace printing {

// Paper in points. False with |error| (and no file left) on failure.
bool SpoolPages(const std::vector<base::FileDescriptor>& pages,
                double paper_width_points,
                double paper_height_points,
                const std::string& output_path,
                std::string* error);

}  // namespace printing

#endif  // PRINTING_PRINTER_SPOOLER_H_
