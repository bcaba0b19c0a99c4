// Copyright (c) The qv authors.
// In the utility process: turns a print job's PDF into one metafile per
// page with the PDF library loaded at run time (libpdf.so beside the
// executable). Each page's metafile is a one-page PDF (docs/printing.md).

#ifndef QV_SRC_UTILITY_PRINTING_HANDLER_H_
#define QV_SRC_UTILITY_PRINTING_HANDLER_H_

#include <stdint.h>

#include <vector>

#include "base/files/file_descriptor.h"
#include "printing/pdf_render_settings.h"
#include "src/browser/shell_content_utility_client.h"

namespace printing {

class PrintingHandler : public content::UtilityMessageHandler {
 public:
  PrintingHandler();
  ~PrintingHandler() override;

  // Loads the PDF library once per process; true when it is usable.
  static bool PreSandboxStartup();
  // The library's file name, in the module's folder.
  static const char kPdfLibraryName[];

  bool OnMessageReceived(const IPC::Message& message) override;

  // Exposed for tests: the page count of |pdf| (0: it does not load), and
  // one page rendered into |output|.
  int LoadPDF(const base::FileDescriptor& pdf);
  bool RenderPage(int page_number,
                  const base::FileDescriptor& output,
                  float* scale_factor);

 private:
  void OnRenderPDFPagesToMetafile(const base::FileDescriptor& pdf_transit,
                                  const PdfRenderSettings& settings);
  void OnRenderPDFPagesToMetafileGetPage(int page_number,
                                         const base::FileDescriptor& output);
  void OnRenderPDFPagesToMetafileStop();
  bool Send(IPC::Message* message);

  std::vector<char> pdf_data_;
  PdfRenderSettings pdf_rendering_settings_;
};

}  // namespace printing

#endif  // QV_SRC_UTILITY_PRINTING_HANDLER_H_
