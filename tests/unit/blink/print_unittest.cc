// Copyright (c) The qv authors.
// Printing a frame: window.print() reaches the view's client; the document
// laid out for print media in pages that end between lines; @page rules.

#include <cairo.h>

#include <string>
#include <vector>

#include "blink/core/page/print_context.h"
#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

using PrintTest = BlinkTest;

// Sizes are in points. The paper, the printable area and the content area are all the same, so no
// margin enters the page counts below.
WebPrintParams Params(int width, int height) {
  WebPrintParams params;
  params.print_content_area = WebRect(0, 0, width, height);
  params.printable_area = params.print_content_area;
  params.paper_size = WebSize(width, height);
  return params;
}

// Page |page| drawn on white; the number of rows of the image with ink.
struct PagePicture {
  PagePicture(WebLocalFrame* frame, int page, int width, int height)
      : width(width), height(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The surface starts transparent, which would count as ink. White paper is laid down first, so
    // only what printPage draws differs from it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // False when there is no such page or no printing is under way; the image then stays white.
    printed = frame->printPage(page, cr);
    cairo_destroy(cr);
    // Needed before the pixels are read directly from memory.
    cairo_surface_flush(surface);
  }
  ~PagePicture() { cairo_surface_destroy(surface); }
  // The row must lie in [0, height); it is not checked. Rows are a stride apart, which can be more
  // than width * 4 bytes. Any pixel that is not opaque white counts, so the faint edge of a glyph
  // is ink too.
  bool RowHasInk(int y) const {
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      if (row[x] != 0xFFFFFFFF)
        return true;
    }
    return false;
  }
  int InkRows() const {
    int rows = 0;
    for (int y = 0; y < height; ++y)
      rows += RowHasInk(y);
    return rows;
  }
  cairo_surface_t* surface;
  int width, height;
  bool printed = false;
};

TEST_F(PrintTest, WindowPrintAsksTheViewsClient) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  // Two calls give two entries: requests are not merged.
  Eval(frame, "print(); print(); 0");
  EXPECT_EQ(2u, client.Entries("print").size());
}

TEST_F(PrintTest, PagesEndBetweenLinesAndHoldTheWholeDocument) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // Without margins, and with a fixed line height, the document is exactly 40 * 20 = 800 px high,
  // so the page count can be worked out.
  std::string html = "<body style='margin:0'>";
  for (int i = 0; i < 40; ++i)
    html += "<p style='margin:0; line-height:20px'>Line " + std::to_string(i) +
            " of the text</p>";
  frame->loadHTMLString(html, GURL("http://a.test/"));
  // 200 x 150 points: 187 px a page at the 0.8 shrink holds 9 whole lines.
  const int pages = frame->printBegin(Params(200, 150));
  // 150 / 0.8 gives 187 whole px, which hold 9 lines of 20 px. 40 lines then need four full pages
  // and a fifth with the last 4 lines.
  EXPECT_EQ(5, pages);
  EXPECT_FLOAT_EQ(0.8f, frame->getPrintPageShrink(0));
  int ink = 0;
  for (int page = 0; page < pages; ++page) {
    PagePicture picture(frame, page, 200, 150);
    ASSERT_TRUE(picture.printed);
    // No line is cut at the page's end: its last rows are blank.
    EXPECT_FALSE(picture.RowHasInk(149)) << page;
    // Nine lines take 180 px, or 144 rows once shrunk, so rows 144 to 149 of a full page stay
    // blank. A line cut by the page's end would leave ink here.
    EXPECT_FALSE(picture.RowHasInk(148)) << page;
    ink += picture.InkRows();
  }
  // Each line has 16 rows after the shrink. More than 6 inked rows a line on average shows that
  // the pages together hold the text, not just blank paper.
  EXPECT_GT(ink, 40 * 6);
  // Pages count from 0, so this index is the first one past the end.
  PagePicture beyond(frame, pages, 200, 150);
  EXPECT_FALSE(beyond.printed);
  frame->printEnd();
  // printEnd drops the pages, so even page 0 is refused now.
  PagePicture after(frame, 0, 200, 150);
  EXPECT_FALSE(after.printed);
}

TEST_F(PrintTest, PrintMediaStylesApply) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<style>@media print { .screen { display: none } }"
      "@media screen { .paper { display: none } }</style>"
      "<p class=screen>screen</p>",
      GURL("http://a.test/"));
  // The print rule hides the only paragraph, yet a document with nothing to show still makes one
  // page. No ink also proves that the screen styles are not the ones in use.
  ASSERT_EQ(1, frame->printBegin(Params(300, 300)));
  PagePicture picture(frame, 0, 300, 300);
  EXPECT_EQ(0, picture.InkRows());
  frame->printEnd();
}

TEST_F(PrintTest, AHugeDocumentPrintsABoundedNumberOfPages) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  std::string html = "<pre>";
  for (int i = 0; i < 100000; ++i)
    html += "line\n";
  html += "</pre>";
  frame->loadHTMLString(html, GURL("http://a.test/"));
  // The count is cut to the bound and printing still begins; a document that is too long is not
  // refused.
  EXPECT_EQ(static_cast<int>(PrintContext::kMaxPages),
            frame->printBegin(Params(300, 400)));
  frame->printEnd();
}

TEST_F(PrintTest, PageRulesGiveSizeAndMargins) {
  // Inches are 96 px, so 4in is 384, and A5 landscape is 210 by 148 mm, or 793.7 by 559.4. One
  // length makes a square page. Margins go top, right, bottom, left, and the later margin-left:
  // 12pt replaces 4cm with 16 px.
  struct Case {
    const char* rule;
    bool found;
    double width, height, top, right, bottom, left;
  } cases[] = {
      {"", false, 800, 1000, 10, 10, 10, 10},
      {"size: 4in 2in", true, 384, 192, 10, 10, 10, 10},
      {"size: A5 landscape", true, 793.7, 559.4, 10, 10, 10, 10},
      {"size: letter portrait; margin: 1in 0.5in", true, 816, 1056, 96, 48, 96,
       48},
      {"margin: 1cm 2cm 3cm 4cm; margin-left: 12pt", true, 800, 1000, 37.8,
       75.6, 113.4, 16},
      {"size: 3in", true, 288, 288, 10, 10, 10, 10},
      {"size: huge; margin: -1px", false, 800, 1000, 10, 10, 10, 10},
      {"size: 1in 2in 3in", false, 800, 1000, 10, 10, 10, 10},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh box with known values, so a declaration that is missing or
    // invalid shows as 800, 1000 or 10 left in place. The result is true only if some declaration
    // was applied.
    WebPageSizeAndMargins box;
    box.width = 800;
    box.height = 1000;
    box.margin_top = box.margin_right = box.margin_bottom = box.margin_left =
        10;
    EXPECT_EQ(c.found, PrintContext::ApplyPageRule(c.rule, &box)) << c.rule;
    EXPECT_NEAR(c.width, box.width, 0.1) << c.rule;
    EXPECT_NEAR(c.height, box.height, 0.1) << c.rule;
    EXPECT_NEAR(c.top, box.margin_top, 0.1) << c.rule;
    EXPECT_NEAR(c.right, box.margin_right, 0.1) << c.rule;
    EXPECT_NEAR(c.bottom, box.margin_bottom, 0.1) << c.rule;
    EXPECT_NEAR(c.left, box.margin_left, 0.1) << c.rule;
  }

  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  // Here the rule comes through the document's own style sheet, next to an ordinary rule that must
  // not disturb it.
  frame->loadHTMLString(
      "<style>p { color: red } @page { size: A4; margin: 0 }</style><p>x</p>",
      GURL("http://a.test/"));
  WebPageSizeAndMargins box;
  box.width = 500;
  box.height = 500;
  box.margin_top = 5;
  // Works without printBegin. The box brings the defaults in and takes the results out: A4's 210
  // mm width replaces 500, and the zero margin replaces 5.
  ASSERT_TRUE(frame->pageSizeAndMarginsInPixels(0, &box));
  EXPECT_NEAR(793.7, box.width, 0.1);
  EXPECT_EQ(0, box.margin_top);
}

}  // namespace
}  // namespace test
}  // namespace blink
