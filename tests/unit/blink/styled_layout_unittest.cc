// Copyright (c) The qv authors.
// Styles and layout: the cascade's order (user agent, user, inserted and
// page author sheets, style attribute, !important), draggable regions in
// document order, layout kept until something changes, image decoding within
// bounds, canvases, and pages that send what layout cannot take.

#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

#include <string>
#include <vector>

#include "blink/core/layout/frame_layout.h"
#include "blink/core/layout/styled_layout.h"
#include "blink/core/paint/image_surface.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

// Returns the first value listed under the name. A missing property or an empty list gives a
// visible marker, so a failed comparison shows that nothing was found and not an empty value.
std::string Value(const StyledLayout& layout, int node, const char* name) {
  for (const auto& value : layout.ComputedValues(node)) {
    if (value.first == name)
      return value.second;
  }
  return "<none>";
}

// Written as x,y widthxheight, so a box at 5,0 that is 20 wide and 10 high reads "5,0 20x10".
// Comparing text puts the whole rectangle into one failure message.
std::string Rect(const WebRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " +
         std::to_string(r.width) + "x" + std::to_string(r.height);
}

// The three values of font-style tell the sources apart. The user agent sheet makes em italic, and
// the other sheets use normal or oblique, so the computed value shows which declaration won.
TEST(StyledLayoutCascadeTest, OriginsAndImportanceInOrder) {
  struct Case {
    const char* what;
    const char* user;
    const char* author;
    // Pasted between double quotes in the markup below, so a case must not use a double quote
    // here.
    const char* inline_style;
    const char* expected;
    // Last and with a default, so that cases without inserted sheets can leave it out. A case that
    // sets it must spell out the four strings before it.
    const char* inserted = "";  // the embedder's sheets
  } cases[] = {
      {"the user agent sheet alone", "", "", "", "italic"},
      {"the user's sheet over the user agent's", "em { font-style: normal }",
       "", "", "normal"},
      {"the author over the user, whatever the specificity",
       "#x.y em { font-style: normal }", "em { font-style: oblique }", "",
       "oblique"},
      {"the style attribute over the author", "",
       "#x em { font-style: oblique }", "font-style: normal", "normal"},
      {"the author's !important over the style attribute", "",
       "em { font-style: oblique !important }", "font-style: normal",
       "oblique"},
      {"!important in the style attribute over the author's", "",
       "em { font-style: oblique !important }", "font-style: normal !important",
       "normal"},
      {"the user's !important over the author's normal",
       "em { font-style: normal !important }", "#x em { font-style: oblique }",
       "", "normal"},
      {"the user's !important over the author's !important",
       "em { font-style: normal !important }",
       "#x em { font-style: oblique !important }", "", "normal"},
      {"the user's @media rules", "@media screen { em { font-style: normal } }",
       "", "", "normal"},
      {"the user's @media rules that do not match",
       "@media (max-width: 100px) { em { font-style: normal } }", "", "",
       "italic"},
      {"the user's !important inside @media",
       "@media screen and (min-width: 300px) {"
       " em { font-style: normal !important } }",
       "#x em { font-style: oblique !important }", "", "normal"},
      {"the user's normal declarations stay below the author's",
       "em { color: red !important; font-style: normal }",
       "em { font-style: oblique }", "", "oblique"},
      {"inserted sheets over the user's, whatever the specificity",
       "#x.y em { font-style: normal }", "", "", "oblique",
       "em { font-style: oblique }"},
      {"the page's sheets over the inserted ones at equal specificity", "",
       "em { font-style: normal }", "", "normal", "em { font-style: oblique }"},
      {"inserted sheets are the author's: their specificity counts", "",
       "em { font-style: normal }", "", "oblique",
       "#x em { font-style: oblique }"},
      {"the inserted !important over the page's normal", "",
       "#x em { font-style: normal }", "", "oblique",
       "em { font-style: oblique !important }"},
      {"the user's !important over the inserted !important",
       "em { font-style: normal !important }", "", "", "normal",
       "#x em { font-style: oblique !important }"},
  };
  for (const Case& c : cases) {
    // A new layout for each case, so no sheet of an earlier case can influence a later one.
    StyledLayout layout;
    // The qv-node numbers are the handles by which the layout is asked about elements; 3 is the
    // em. The id and class on the div let a case raise its specificity: "#x.y em" outranks a plain
    // "em" within one origin.
    const std::string html =
        std::string("<html qv-node=\"0\"><head><style>") + c.author +
        "</style></head><body qv-node=\"1\"><div id=\"x\" class=\"y\" "
        "qv-node=\"2\"><em qv-node=\"3\" style=\"" +
        c.inline_style + "\">a</em></div></body></html>";
    // The 400 px width decides the @media cases: min-width: 300px matches and max-width: 100px
    // does not.
    layout.Build(html, "http://a.test/", 400, 300, c.user, c.inserted, nullptr);
    EXPECT_EQ(c.expected, Value(layout, 3, "font-style")) << c.what;
  }
}

// Checks that relative lengths come back resolved to pixels. The body's zero margin leaves the
// full 200 px as the basis for the percentage.
TEST(StyledLayoutCascadeTest, ComputedValuesAreUsedValues) {
  StyledLayout layout;
  layout.Build(
      "<body qv-node=\"0\" style=\"margin: 0; font-size: 10px\">"
      "<div qv-node=\"1\" style=\"width: 50%; padding: 1em 2px; "
      "border: 3px solid; box-sizing: border-box; color: red\">"
      "<span qv-node=\"2\">x</span></div></body>",
      "http://a.test/", 200, 100, "", "", nullptr);
  // Half of 200 is 100. With border-box sizing that width includes the padding and borders, and it
  // is reported as such, not as the 90 px left for the content.
  EXPECT_EQ("100px", Value(layout, 1, "width"));
  // 1em against the 10px font size inherited from the body.
  EXPECT_EQ("10px", Value(layout, 1, "padding-top"));
  EXPECT_EQ("2px", Value(layout, 1, "padding-left"));
  EXPECT_EQ("3px", Value(layout, 1, "border-left-width"));
  EXPECT_EQ("block", Value(layout, 1, "display"));
  EXPECT_EQ("red", Value(layout, 2, "color")) << "inherited";
  EXPECT_EQ("auto", Value(layout, 2, "width")) << "an inline box has none";
  EXPECT_EQ("10px", Value(layout, 2, "font-size"));
  // An unknown node number gives an empty list, not an error.
  EXPECT_TRUE(layout.ComputedValues(99).empty());
}

TEST(StyledLayoutRegionsTest, DragAndNoDragBoxesInDocumentOrder) {
  StyledLayout layout;
  layout.Build(
      "<body qv-node=\"0\" style=\"margin: 0\">"
      "<div qv-node=\"1\" style=\"-webkit-app-region: drag; height: 30px\">"
      "<div qv-node=\"2\" style=\"-webkit-app-region: no-drag; width: 20px;"
      " height: 10px; margin-left: 5px\"></div></div>"
      "<div qv-node=\"3\" style=\"display: none; -webkit-app-region: drag\">"
      "</div>"
      "<div qv-node=\"4\" style=\"height: 5px\"></div>"
      "<div qv-node=\"5\" style=\"-webkit-app-region: drag; height: 7px;"
      " width: 40px\"></div></body>",
      "http://a.test/", 100, 100, "", "", nullptr);
  // Node 2 lies inside node 1 and still gets its own entry, after its parent's. Node 3 is not
  // displayed, so it has no box and no region, and node 4 sets no region at all. That leaves
  // three.
  std::vector<StyledLayout::Region> regions = layout.AppRegions();
  ASSERT_EQ(3u, regions.size());
  EXPECT_TRUE(regions[0].draggable);
  EXPECT_EQ("0,0 100x30", Rect(regions[0].bounds));
  EXPECT_FALSE(regions[1].draggable);
  EXPECT_EQ("5,0 20x10", Rect(regions[1].bounds));
  EXPECT_TRUE(regions[2].draggable);
  // The top is 35: the first bar's 30 px plus the 5 px of node 4, which takes up space without
  // being a region.
  EXPECT_EQ("0,35 40x7", Rect(regions[2].bounds));
  EXPECT_TRUE(layout.mentions_app_region());

  // Builds into the same object again, so regions and the flag left over from the first page would
  // be noticed here.
  layout.Build("<body qv-node=\"0\"><p qv-node=\"1\">x</p></body>",
               "http://a.test/", 100, 100, "", "", nullptr);
  EXPECT_TRUE(layout.AppRegions().empty());
  EXPECT_FALSE(layout.mentions_app_region());
}

// Counts the notifications. The regions themselves are not passed along; a test reads them from
// the view afterwards.
class RegionsClient : public RecordingClient {
 public:
  void draggableRegionsChanged() override { ++changes; }
  int changes = 0;
};

// The cast is unchecked, so the frame must really be a WebLocalFrameImpl. The caller only borrows
// the layout and must not delete it.
FrameLayout* LayoutOf(WebLocalFrame* frame) {
  return static_cast<WebLocalFrameImpl*>(frame)->layout();
}

using FrameLayoutTest = BlinkTest;

TEST_F(FrameLayoutTest, LaidOutOnlyAfterAChange) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(300, 200));
  frame->loadHTMLString(
      "<div id=d style='width: 40px; height: 10px'></div><p id=p>x</p>",
      GURL("http://a.test/"));
  WaitForLoad(frame);
  // d and p become globals that later evaluations use. The trailing 0 gives the evaluation a plain
  // result instead of an element.
  Eval(frame,
       "var d = document.getElementById('d'), "
       "p = document.getElementById('p'); 0");
  FrameLayout* layout = LayoutOf(frame);
  // Brings the layout up to date before the count is taken, so work left over from the load is not
  // charged to the reads below.
  view->layout();
  const int first = layout->build_count();
  // Reads, paints and layouts of an unchanged tree share one layout.
  EXPECT_EQ("40", Eval(frame, "d.offsetWidth"));
  EXPECT_EQ("10", Eval(frame, "d.getBoundingClientRect().height"));
  EXPECT_EQ("DIV", Eval(frame, "document.elementFromPoint(10, 10).tagName"));
  view->layout();
  EXPECT_EQ(first, layout->build_count());
  // Each kind of change makes one new layout.
  const char* changes[] = {
      "d.style.width = '50px'",
      "d.setAttribute('class', 'c')",
      "p.firstChild.data = 'longer text'",
      "p.appendChild(document.createElement('b'))",
      "p.lastChild.remove()",
  };
  // Carried through the rest of the test. Each step raises it by one, so both a missing layout and
  // a superfluous one fail.
  int expected = first;
  // Order matters in the list above: the last change removes the element that the one before it
  // appended.
  for (const char* change : changes) {
    Eval(frame, std::string(change) + "; 0");
    // Several reads and a view layout follow one change, to show that the first of them lays out
    // and the others reuse the result.
    Eval(frame, "d.offsetWidth; d.offsetHeight; p.offsetTop");
    view->layout();
    EXPECT_EQ(++expected, layout->build_count()) << change;
  }
  view->resize(WebSize(200, 200));
  // Reading a size from script is enough to bring the layout up to date; no explicit layout call
  // is needed after the resize.
  EXPECT_EQ("200", Eval(frame, "document.documentElement.clientWidth"));
  EXPECT_EQ(++expected, layout->build_count()) << "a new view size";
  view->setUserStyleSheet("p { padding-top: 9px }");
  EXPECT_EQ("9px", Eval(frame, "getComputedStyle(p).paddingTop"));
  EXPECT_EQ(++expected, layout->build_count()) << "a new user sheet";
  // One zoom level is a factor of 1.2. The view stays 200 px wide, so the page sees 200 / 1.2 =
  // 166.7, rounded to 167 CSS pixels.
  view->setZoomLevel(1);
  EXPECT_EQ("167", Eval(frame, "innerWidth")) << "200 px at 120%";
  EXPECT_EQ("167", Eval(frame, "document.documentElement.clientWidth"));
  EXPECT_EQ(++expected, layout->build_count()) << "a new zoom";
}

TEST_F(FrameLayoutTest, RegionsReachTheViewClientWhenTheyChange) {
  RegionsClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(300, 200));
  frame->loadHTMLString(
      "<style>body { margin: 0 } #bar { -webkit-app-region: drag;"
      " height: 20px }</style><div id=bar></div>",
      GURL("http://a.test/"));
  WaitForLoad(frame);
  Eval(frame, "var bar = document.getElementById('bar'); 0");
  // The client is told from the message loop, so it has to run before the count is read. The same
  // holds after each change below.
  RunFor(50);
  ASSERT_EQ(1, client.changes);
  std::vector<WebDraggableRegion> regions = view->draggableRegions();
  ASSERT_EQ(1u, regions.size());
  // The bar has no width of its own and the body no margin, so it fills the 300 px of the view.
  EXPECT_EQ("0,0 300x20", Rect(regions[0].bounds));
  // A change that leaves them as they were tells nothing.
  Eval(frame, "bar.title = 'x'");
  // The title marks the element as changed but moves no box, so the count must stay at 1.
  RunFor(50);
  EXPECT_EQ(1, client.changes);
  Eval(frame, "bar.style.height = '35px'");
  RunFor(50);
  EXPECT_EQ(2, client.changes);
  EXPECT_EQ(35, view->draggableRegions()[0].bounds.height);
  // The regions are in the view's pixels.
  view->setZoomLevel(1);
  RunFor(50);
  EXPECT_EQ(3, client.changes);
  // 35 CSS pixels at 120% are 42 view pixels. Zooming thus counts as a change of the regions
  // although the page itself did not change.
  EXPECT_EQ(42, view->draggableRegions()[0].bounds.height);
}

// Encodes a solid blue picture in memory and returns the file's bytes, so that tests need no image
// file on disk.
std::string Jpeg(int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // Must be set before jpeg_create_compress, which may already report errors through it. The
  // standard handler ends the process on a fatal error, so no call below checks for failure.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  // A null pointer and a zero size make jpeg_mem_dest allocate the buffer itself and enlarge it as
  // needed. It belongs to this function afterwards.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  // The input colour space has to be known before jpeg_set_defaults, which derives the file's own
  // settings from it. The quality comes after, since the defaults would overwrite it.
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(width * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = 0;
    row[x * 3 + 1] = 0;
    row[x * 3 + 2] = 255;
  }
  // jpeg_write_scanlines advances next_scanline, which ends the loop. The rows are identical, so
  // one buffer serves for the whole picture.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Writes out what is still buffered and stores the final pointer and size, so out and size may
  // be read only after this call.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string data(reinterpret_cast<char*>(out), size);
  // jpeg_destroy_compress does not release the output buffer. It came from malloc, hence free, and
  // only after the bytes have been copied into the string.
  free(out);
  return data;
}

// A 2x1 GIF: a red pixel and a transparent one.
const unsigned char kGif[] = {
    'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x01, 0x00, 0x80,
    0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x21, 0xF9, 0x04,
    0x01, 0x00, 0x00, 0x01, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02,
    0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};

// Rows are found by the stride, which may be larger than four bytes per pixel times the width. The
// value is in native byte order with alpha on top and colours premultiplied. The coordinates are
// not checked and must lie inside the surface.
uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return *reinterpret_cast<const uint32_t*>(
      data + y * cairo_image_surface_get_stride(surface) + x * 4);
}

TEST(ImageSurfaceTest, DecodesPngJpegAndGifWithinBounds) {
  auto jpeg = DecodeImageSurface(Jpeg(16, 8));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(16, cairo_image_surface_get_width(jpeg.get()));
  EXPECT_EQ(8, cairo_image_surface_get_height(jpeg.get()));
  // A pixel from the middle of the 16x8 picture. JPEG is lossy, so blue and red are tested against
  // limits and not for exact values; alpha must be full.
  const uint32_t blue = Pixel(jpeg.get(), 8, 4);
  EXPECT_EQ(0xFFu, blue >> 24);
  EXPECT_GT(blue & 0xFF, 240u);
  EXPECT_LT((blue >> 16) & 0xFF, 16u);

  // The data contains zero bytes, so the length is passed explicitly. Without it the string would
  // end at the first zero.
  auto gif = DecodeImageSurface(
      std::string(reinterpret_cast<const char*>(kGif), sizeof(kGif)));
  ASSERT_TRUE(gif);
  EXPECT_EQ(2, cairo_image_surface_get_width(gif.get()));
  EXPECT_EQ(0xFFFF0000u, Pixel(gif.get(), 0, 0));
  // Colours are premultiplied, so a fully transparent pixel is zero in every channel, whatever
  // colour the palette gives it.
  EXPECT_EQ(0u, Pixel(gif.get(), 1, 0)) << "the transparent index";

  // Headers that declare huge images are refused before decoding; bytes
  // that are no image, or are cut short, decode to nothing.
  std::string huge_gif(reinterpret_cast<const char*>(kGif), sizeof(kGif));
  // Bytes 6 to 9 of a GIF hold its width and height, two bytes each. All set to FF they declare
  // 65535 by 65535.
  huge_gif[6] = huge_gif[7] = huge_gif[8] = huge_gif[9] = '\xFF';
  // The 24 bytes are the signature, the length and type of the first chunk, then width and height,
  // 0x000186A0 or 100000 each. The count is needed because of the zeros in between.
  std::string huge_png =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0",
                  24) +
      std::string(100, '\0');
  std::string jpeg_cut = Jpeg(16, 8).substr(0, 200);
  for (const std::string& bad :
       {huge_gif, huge_png, std::string("\xFF\xD8\xFF garbage", 12),
        std::string("GIF89a\x01", 7), jpeg_cut, std::string(),
        std::string("not an image")}) {
    auto surface = DecodeImageSurface(bad);
    // Accepts either no surface or one within the size limit, since this loop covers every bad
    // input with one rule. The inputs that must give no surface at all are checked separately
    // below.
    EXPECT_TRUE(!surface || cairo_image_surface_get_width(surface.get()) <=
                                static_cast<int>(kMaxImageDimension));
  }
  EXPECT_FALSE(DecodeImageSurface(huge_gif));
  EXPECT_FALSE(DecodeImageSurface(huge_png));
  EXPECT_FALSE(DecodeImageSurface(std::string("\xFF\xD8\xFF garbage", 12)));
}

// The view painted into a fresh transparent surface, as 0xAARRGGBB.
class Painted {
 public:
  // Takes the picture once, at construction. A test that changes the page afterwards needs a new
  // object to see the effect.
  explicit Painted(WebView* view) {
    const WebSize size = view->size();
    // A new cairo image surface starts fully transparent, so pixels that the view does not paint
    // read as 0.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width,
                                          size.height);
    cairo_t* cr = cairo_create(surface_);
    view->paint(cr, WebRect(0, 0, size.width, size.height));
    cairo_destroy(cr);
    // Drawing must be flushed before the pixel memory is read directly, as Pixel does.
    cairo_surface_flush(surface_);
  }
  ~Painted() { cairo_surface_destroy(surface_); }
  uint32_t At(int x, int y) const { return Pixel(surface_, x, y); }

 private:
  // Owned: created in the constructor and released in the destructor.
  cairo_surface_t* surface_;
};

using StyledPaintTest = BlinkTest;

TEST_F(StyledPaintTest, FramesImagesAndBordersPaintInPlace) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(300, 200));
  TestPlatform()->urls["http://a.test/child.html"] =
      "<body style='margin: 0'><div style='height: 10px; background: "
      "#00ff00'></div></body>";
  // Subresources have to be registered before the page loads, because the load is what requests
  // them.
  TestPlatform()->urls["http://a.test/blue.jpg"] = Jpeg(20, 10);
  TestPlatform()->urls["http://a.test/red.gif"] =
      std::string(reinterpret_cast<const char*>(kGif), sizeof(kGif));
  frame->loadHTMLString(
      "<style>body { margin: 0; background: #ffff00 }"
      " img, iframe, div { position: absolute }</style>"
      "<iframe src=child.html style='left: 10px; top: 10px; width: 50px;"
      " height: 40px; border: 0'></iframe>"
      "<img src=blue.jpg style='left: 100px; top: 10px'>"
      "<img src=red.gif style='left: 150px; top: 10px'>"
      "<div style='left: 10px; top: 100px; width: 100px; height: 40px;"
      " border: 4px dashed #000'></div>"
      "<div style='left: 150px; top: 100px; width: 60px; height: 60px;"
      " border: 2px solid #000; border-radius: 30px'></div>",
      GURL("http://a.test/"));
  // The child frame and the images arrive after the markup. Painting earlier could find their
  // boxes still empty.
  WaitForLoad(frame);
  // The iframe covers x 10 to 60 and y 10 to 50, and its strip the first 10 rows. So (30, 15) is
  // in the strip, (30, 40) below it but still in the frame, and (5, 15) outside.
  Painted picture(view);
  // The frame's document where its iframe is: its green strip, then its
  // own nothing, through which the parent's yellow shows.
  EXPECT_EQ(0xFF00FF00u, picture.At(30, 15));
  EXPECT_EQ(0xFFFFFF00u, picture.At(30, 40));
  EXPECT_EQ(0xFFFFFF00u, picture.At(5, 15));
  const uint32_t blue = picture.At(110, 15);
  EXPECT_GT(blue & 0xFF, 240u);
  EXPECT_LT((blue >> 16) & 0xFF, 16u);
  EXPECT_EQ(0xFFFF0000u, picture.At(150, 10));
  EXPECT_EQ(0xFFFFFF00u, picture.At(151, 10)) << "the GIF's transparent pixel";
  // Dashes: dark and light along the top border.
  int dark = 0;
  int light = 0;
  // The dashed box starts at x 10 and is 4 + 100 + 4 = 108 px wide, so this range leaves out both
  // corners. Row 101 lies within the top border, which covers y 100 to 104.
  for (int x = 14; x < 110; ++x) {
    // Only pure black and pure yellow are counted. Blended pixels at the edge of a dash add 0 to
    // either sum.
    const uint32_t p = picture.At(x, 101);
    (p == 0xFF000000u ? dark : light) += p == 0xFF000000u || p == 0xFFFFFF00u;
  }
  // Only lower limits, so the test does not depend on the exact length of the dashes and gaps.
  EXPECT_GT(dark, 20);
  EXPECT_GT(light, 20);
  // A round border: the corner of its box stays the page's, the middle of
  // its left side is the border.
  EXPECT_EQ(0xFFFFFF00u, picture.At(152, 102));
  // The box is 2 + 60 + 2 = 64 px high, so its middle is at y 132, and x 151 is inside the 2 px
  // left border.
  EXPECT_EQ(0xFF000000u, picture.At(151, 132));
}

TEST_F(StyledPaintTest, CanvasesPaintTheirBitmapAtTheirBox) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(400, 250));
  frame->loadHTMLString(
      "<style>body { margin: 0; background: #ffff00 }"
      " canvas { position: absolute }</style>"
      "<canvas id=a width=40 height=20 style='left: 0; top: 0'>"
      "<p id=fallback>not shown</p></canvas>"
      "<canvas id=b width=10 height=10 style='left: 100px; top: 0;"
      " width: 40px; height: 40px'></canvas>"
      "<canvas id=c style='left: 0; top: 60px'></canvas>",
      GURL("http://a.test/"));
  WaitForLoad(frame);
  Eval(frame,
       "var a = document.getElementById('a'), "
       "b = document.getElementById('b'), c = document.getElementById('c'); "
       "0");
  // a takes its size from its attributes and b from its style, although its bitmap is 10x10. c has
  // neither and gets the default 300x150.
  EXPECT_EQ("40x20 40x40 300x150",
            Eval(frame,
                 "[a, b, c].map((e) => e.offsetWidth + 'x' + "
                 "e.offsetHeight).join(' ')"));
  EXPECT_EQ("0",
            Eval(frame, "document.getElementById('fallback').offsetHeight"));
  // Laid out before the canvases had bitmaps: drawing on them shows.
  view->layout();
  // x and y are declared at the top level and stay available to later evaluations; x is used again
  // below.
  Eval(frame,
       "let x = a.getContext('2d'); x.fillStyle = '#f00';"
       " x.fillRect(0, 0, 40, 20);"
       "let y = b.getContext('2d'); y.fillStyle = '#00f';"
       " y.fillRect(0, 0, 10, 10); 0");
  {
    // The block ends this picture's life before the next one of the same name is declared.
    Painted picture(view);
    EXPECT_EQ(0xFFFF0000u, picture.At(20, 10));
    EXPECT_EQ(0xFFFFFF00u, picture.At(45, 10));
    // An unscaled 10x10 bitmap would end at (110, 10). Blue at (120, 30) is possible only if it
    // was stretched over the 40x40 box.
    EXPECT_EQ(0xFF0000FFu, picture.At(120, 30)) << "scaled to its box";
    EXPECT_EQ(0xFFFFFF00u, picture.At(10, 100)) << "no bitmap: transparent";
  }
  // Drawing again needs no new layout.
  FrameLayout* layout = LayoutOf(frame);
  // Settles outstanding changes first, so the count taken next can grow only through what the
  // drawing causes.
  view->layout();
  const int builds = layout->build_count();
  Eval(frame, "x.fillStyle = '#0f0'; x.fillRect(0, 0, 40, 20); 0");
  Painted picture(view);
  EXPECT_EQ(0xFF00FF00u, picture.At(20, 10));
  EXPECT_EQ(builds, layout->build_count());
  // A new size is a new bitmap, transparent again.
  Eval(frame, "a.width = 50; 0");
  Painted resized(view);
  // Setting the width clears the bitmap, so the green is gone and the page's yellow shows through,
  // while the box follows the new width.
  EXPECT_EQ(0xFFFFFF00u, resized.At(20, 10));
  EXPECT_EQ("50", Eval(frame, "a.offsetWidth"));
}

using BadPagesTest = BlinkTest;

TEST_F(BadPagesTest, LayoutTakesWhatPagesSend) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(200, 150));
  TestPlatform()->urls["http://a.test/broken.css"] = "}}} p { color: ; {{{";
  // The header alone, declaring 65535 by 65535 pixels, with the length given because the string
  // ends in zero bytes.
  TestPlatform()->urls["http://a.test/huge.gif"] =
      std::string("GIF89a\xFF\xFF\xFF\xFF\x80\0\0", 13);
  TestPlatform()->urls["http://a.test/junk.jpg"] = "\xFF\xD8\xFF\xE0junk";
  const char* pages[] = {
      "<link rel=stylesheet href=broken.css><style>@media ((( { p { "
      "</style><p style='color:; width: calc(((; margin: -'>x</p>",
      "<div style='width: 1e12px; height: 99999999999px; margin: -1e9px;"
      " padding: -5px; border: 1e10px solid red; font-size: 1e9px'>x</div>"
      "<div style='width: -50px; height: -1px; line-height: -3'>y</div>",
      "<img src=huge.gif><img src=junk.jpg style='width: 10px'>"
      "<div style='background: url(huge.gif)'>z</div>",
  };
  // One frame takes the pages in turn, so each load also has to replace what the previous bad page
  // left behind.
  for (const char* page : pages) {
    frame->loadHTMLString(page, GURL("http://a.test/"));
    WaitForLoad(frame);
    view->layout();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 150);
    cairo_t* cr = cairo_create(surface);
    view->paint(cr, WebRect(0, 0, 200, 150));
    // A cairo context keeps its first error, so one check after painting covers everything drawn.
    // It must come before the context is destroyed.
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr)) << page;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Number.isFinite rejects both NaN and infinity, so this fails if an overflowing length
    // reaches the box of a single element.
    EXPECT_EQ("true", Eval(frame,
                           "[...document.querySelectorAll('*')].every((e) => {"
                           "  const r = e.getBoundingClientRect();"
                           "  return [r.x, r.y, r.width, r.height]"
                           "      .every(Number.isFinite); })"))
        << page;
  }

  // Deep trees and large ones: layout reaches a bounded depth, and every
  // element is answered for.
  frame->loadHTMLString("<body></body>", GURL("http://a.test/"));
  WaitForLoad(frame);
  // Asking for the rectangle of the innermost of 5000 nested elements forces a layout of the whole
  // chain. The result 8 is the body's default margin, which places its first child.
  EXPECT_EQ("8", Eval(frame,
                      "let n = document.body;"
                      "for (let i = 0; i < 5000; i++) {"
                      "  n = n.appendChild(document.createElement('div')); }"
                      "n.textContent = 'deep';"
                      "const deep = n.getBoundingClientRect();"
                      "document.body.children[0].offsetTop"));
  view->layout();
  frame->loadHTMLString("<body></body>", GURL("http://a.test/"));
  WaitForLoad(frame);
  // The markup is assigned in one go, so the paragraphs are parsed together. Counting those with a
  // height shows that none of the 10000 was left without a box.
  EXPECT_EQ("10000",
            Eval(frame,
                 "let html = '';"
                 "for (let i = 0; i < 10000; i++) html += '<p>' + i + '</p>';"
                 "document.body.innerHTML = html;"
                 "[...document.body.children].filter((p) => p.offsetHeight > "
                 "0).length"));
  // Hit testing has to work on the large tree as well: a point near the top must find a paragraph.
  EXPECT_EQ("P", Eval(frame, "document.elementFromPoint(20, 30).tagName"));
}

}  // namespace
}  // namespace test
}  // namespace blink
