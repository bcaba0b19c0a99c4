// Copyright (c) The qv authors.
// Turns a print job's PDF into one metafile per page in a utility process
// (the engine's PDF-to-EMF converter). The pages come back as one-page PDF
// files (see docs/printing.md). Lives on the IO thread; |done| runs there.

#ifndef PRINTING_PDF_TO_EMF_CONVERTER_H_
#define PRINTING_PDF_TO_EMF_CONVERTER_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_descriptor.h"
#include "printing/pdf_render_settings.h"

namespace printing {

class PdfToEmfConverter {
 public:
  struct Result {
    bool success = false;
    std::string error;
    // One open file per page, each a one-page PDF, in page order.
    std::vector<base::FileDescriptor> pages;
    std::vector<float> scale_factors;
    int utility_pid = -1;
  };
  using DoneCallback = std::function<void(const Result&)>;

  // A reply from the utility process must come within this long.
  static constexpr int kReplyTimeoutMs = 60000;

  // Starts the utility process; |pdf| is an open file holding the PDF.
  // At most |max_pages| pages are rendered.
  static void Start(base::FileDescriptor pdf,
                    const PdfRenderSettings& settings,
                    int max_pages,
                    const DoneCallback& done);
};

}  // namespace printing

#endif  // PRINTING_PDF_TO_EMF_CONVERTER_H_
