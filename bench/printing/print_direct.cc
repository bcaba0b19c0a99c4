// Copyright (c) The qv authors.
// The printing benchmark's baseline: the document laid out for print by the
// engine in this one process and its pages drawn by cairo straight into a
// PDF, as the whole road lays them out (same paper, margins and dpi).
//
//   print_direct <html file> <output pdf> <paper w pt> <paper h pt> <margin pt>
// prints "pages=<n> ms=<milliseconds>".

#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/blink/blink_test_support.h"

namespace {

class Baseline : public blink::test::BlinkTest {
 public:
  void TestBody() override {}

  int Run(const std::string& html,
          const char* output,
          double width,
          double height,
          double margin) {
    blink::test::RecordingClient client;
    blink::WebLocalFrame* frame = client.NewMainFrame();
    frame->loadHTMLString(html, GURL("file:///bench/index.html"));
    WaitForLoad(frame);
    const auto start = std::chrono::steady_clock::now();
    blink::WebPrintParams params;
    params.print_content_area =
        blink::WebRect(0, 0, static_cast<int>(width - 2 * margin),
                       static_cast<int>(height - 2 * margin));
    params.printable_area = params.print_content_area;
    params.paper_size =
        blink::WebSize(static_cast<int>(width), static_cast<int>(height));
    const int pages = frame->printBegin(params);
    cairo_surface_t* surface = cairo_pdf_surface_create(output, width, height);
    cairo_t* cr = cairo_create(surface);
    for (int page = 0; page < pages; ++page) {
      cairo_save(cr);
      cairo_translate(cr, margin, margin);
      frame->printPage(page, cr);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    frame->printEnd();
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    printf("pages=%d ms=%.2f\n", pages, ms);
    return pages > 0 ? 0 : 1;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s html output width height margin\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream html;
  html << in.rdbuf();
  Baseline baseline;
  return baseline.Run(html.str(), argv[2], atof(argv[3]), atof(argv[4]),
                      atof(argv[5]));
}
