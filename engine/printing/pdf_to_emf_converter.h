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
  // Each page's metafile as soon as it is made, in page order.
  using PageCallback =
      std::function<void(int page, const base::FileDescriptor& metafile)>;

  // A reply from the utility process must come within this long.
  static constexpr int kReplyTimeoutMs = 60000;

  // Starts a utility process ahead of a job, so that its start overlaps
  // the renderer's printing; the next Start() takes it. Unused, it ends
  // after kSpareLifetimeMs. Any thread.
  static constexpr int kSpareLifetimeMs = 10000;
  static void Warm();

  // Starts the utility process (or takes the one Warm() started); |pdf| is
  // an open file holding the PDF. IO thread.
  // At most |max_pages| pages are rendered.
  static void Start(base::FileDescriptor pdf,
                    const PdfRenderSettings& settings,
                    int max_pages,
                    const PageCallback& page_done,
                    const DoneCallback& done);
};

}  // namespace printing

#endif  // PRINTING_PDF_TO_EMF_CONVERTER_H_
