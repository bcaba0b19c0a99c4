// Copyright (c) The qv authors.
// The utility process's printing handler with the real PDF library: page
// counts of good and bad documents, and a page rendered into a one-page
// PDF of the printer's paper.

#include "src/utility/printing_handler.h"

#include <poppler.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/path_service.h"
#include "gtest/gtest.h"
#include "printing/common/chrome_utility_printing_messages.h"

namespace printing {
namespace {

// Cairo calls this once for each chunk of output, in order, with the closure given when the
// surface was created. Appending each chunk to that string therefore rebuilds the whole PDF.
cairo_status_t Append(void* closure,
                      const unsigned char* data,
                      unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A PDF whose pages say "Page <n>".
std::string ThreePagePdf() {
  std::string pdf;
  // The size is in points, 1/72 inch: 595 by 842 is A4 rounded to whole points.
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(&Append, &pdf, 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 72, 72);
    cairo_set_font_size(cr, 20);
    // The number is the zero-based page index, so the text on a page matches the index passed to
    // RenderPage().
    cairo_show_text(cr, ("Page " + std::to_string(i)).c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF through Append, so the string is complete only after
  // this call and must still be alive during it.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

base::FileDescriptor TempFile(const std::string& data) {
  char path[] = "/tmp/qv-handler-test-XXXXXX";
  int fd = mkstemp(path);
  // The open descriptor keeps the nameless file alive, so nothing is left in /tmp once it is
  // closed.
  unlink(path);
  if (!data.empty() &&
      write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    return base::FileDescriptor();
  return base::FileDescriptor::Adopt(fd);
}

class PrintingHandlerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    base::PathService::Override(base::DIR_MODULE,
                                base::FilePath(QV_TEST_OUT_DIR));
  }
};

TEST_F(PrintingHandlerTest, LoadsTheLibraryAndCountsPages) {
  ASSERT_TRUE(PrintingHandler::PreSandboxStartup());
  PrintingHandler handler;
  const std::string pdf = ThreePagePdf();
  EXPECT_EQ(3, handler.LoadPDF(TempFile(pdf)));
  struct Case {
    const char* what;
    std::string data;
  } bad[] = {{"empty", ""},
             {"junk", "this is not a PDF at all"},
             {"cut in half", pdf.substr(0, pdf.size() / 2)}};
  // The handler already holds a good three-page document here, so a 0 also shows that a failed
  // load does not report the earlier count.
  for (const Case& c : bad)
    EXPECT_EQ(0, handler.LoadPDF(TempFile(c.data))) << c.what;
  EXPECT_EQ(0, handler.LoadPDF(base::FileDescriptor()));
}

TEST_F(PrintingHandlerTest, RendersOnePageIntoAOnePagePdfOfThePaper) {
  PrintingHandler handler;
  ASSERT_EQ(3, handler.LoadPDF(TempFile(ThreePagePdf())));
  // Render settings arrive with the document's message.
  ChromeUtilityMsg_RenderPDFPagesToMetafiles start(
      TempFile(ThreePagePdf()),
      PdfRenderSettings(gfx::Rect(0, 0, 1240, 1754), 150, false));
  EXPECT_TRUE(handler.OnMessageReceived(start));  // no thread: no reply
  base::FileDescriptor output = TempFile("");
  float scale = 0;
  // Index 1 is the second page, the one that says "Page 1".
  ASSERT_TRUE(handler.RenderPage(1, output, &scale));
  EXPECT_EQ(1.0f, scale);
  // Seeking to the end yields the file's size, and pread() then reads from offset 0 whatever the
  // current position is.
  std::string data(static_cast<size_t>(lseek(output.get(), 0, SEEK_END)), 0);
  ASSERT_EQ(static_cast<ssize_t>(data.size()),
            pread(output.get(), &data[0], data.size(), 0));
  GBytes* bytes = g_bytes_new(data.data(), data.size());
  PopplerDocument* document =
      poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  ASSERT_TRUE(document);
  ASSERT_EQ(1, poppler_document_get_n_pages(document));
  PopplerPage* page = poppler_document_get_page(document, 0);
  double w, h;
  poppler_page_get_size(page, &w, &h);
  // 1240 / 150 * 72 = 595.2 points, and 1754 / 150 * 72 = 841.92.
  EXPECT_NEAR(595.2, w, 0.01);  // 1240 px at 150 dpi
  EXPECT_NEAR(841.92, h, 0.01);
  char* text = poppler_page_get_text(page);
  EXPECT_STREQ("Page 1", text);
  g_free(text);
  g_object_unref(page);
  g_object_unref(document);

  // The document has pages 0 to 2, so index 7 must fail.
  EXPECT_FALSE(handler.RenderPage(7, TempFile(""), &scale));
  // Not one of its messages.
  IPC::Message other(IPC::MSG_ROUTING_CONTROL, 0x5B0099,
                     IPC::Message::PRIORITY_NORMAL);
  EXPECT_FALSE(handler.OnMessageReceived(other));
}

}  // namespace
}  // namespace printing
