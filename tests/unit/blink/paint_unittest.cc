// Copyright (c) The qv authors.
// The view's size and its plain rendering: text in reading order wrapped
// to the width, hidden elements left out, PNG images drawn in place.

#include <cairo.h>

#include <string>
#include <vector>

#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

using PaintTest = BlinkTest;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The view painted into a fresh surface of its size, as 0xAARRGGBB pixels.
class Picture {
 public:
  Picture(WebView* view, const WebRect& rect = WebRect()) {
    const WebSize size = view->size();
    width_ = size.width;
    height_ = size.height;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(surface_);
    // Transparent black first, so unpainted pixels show.
    view->layout();
    view->paint(cr, rect.isEmpty() ? WebRect(0, 0, width_, height_) : rect);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~Picture() { cairo_surface_destroy(surface_); }

  uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  }

  // Pixels in [x0, x1) x [y0, y1) that are not |color|.
  int CountOther(int x0, int y0, int x1, int y1, uint32_t color) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        count += At(x, y) != color;
    }
    return count;
  }
  int CountNotWhite() const {
    return CountOther(0, 0, width_, height_, kWhite);
  }
  int CountColor(uint32_t color) const {
    return width_ * height_ - CountOther(0, 0, width_, height_, color);
  }

 private:
  cairo_surface_t* surface_;
  int width_;
  int height_;
};

std::string SolidPng(int width, int height, double r, double g, double b) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(
            reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  return png;
}

TEST_F(PaintTest, SizeIsWhatTheEmbedderGave) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  EXPECT_EQ(WebSize(0, 0), view->size());
  view->resize(WebSize(300, 200));
  EXPECT_EQ(WebSize(300, 200), view->size());
  // The page sees it as its window's inner size.
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  EXPECT_EQ("300x200", Eval(frame, "innerWidth + 'x' + innerHeight"));
  RunUntilIdle();
  Eval(
      frame,
      "var sizes = []; addEventListener('resize', function(e) {"
      "  sizes.push(innerWidth + 'x' + innerHeight + ':' + e.isTrusted) }); 0");
  view->resize(WebSize(-4, 10));
  EXPECT_EQ(WebSize(0, 10), view->size());
  view->resize(WebSize(0, 10));  // No change: no event.
  RunUntilIdle();
  // "resize" reaches the window from a task, once per change.
  EXPECT_EQ("0x10:true", Eval(frame, "sizes.join()"));
}

TEST_F(PaintTest, TextPaintsTheTopLeftAndABlankPageIsWhite) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(200, 100));

  frame->loadHTMLString("<p>Hello world</p>", GURL("http://a.test/"));
  {
    Picture picture(view);
    EXPECT_GT(picture.CountOther(0, 0, 100, 30, kWhite), 20);
    // The margin and everything below the one line stay white.
    EXPECT_EQ(0, picture.CountOther(0, 0, 200, 6, kWhite));
    EXPECT_EQ(0, picture.CountOther(0, 40, 200, 100, kWhite));
  }

  // Only what a page shows: no head, title, style or script text.
  frame->loadHTMLString(
      "<html><head><title>Title</title><style>p { color: red }</style>"
      "</head><body><script>var text = 'script';</script>"
      "<p hidden>hidden</p><template>t</template>   </body></html>",
      GURL("http://a.test/blank"));
  {
    Picture picture(view);
    EXPECT_EQ(0, picture.CountNotWhite());
  }
}

TEST_F(PaintTest, TextWrapsToTheViewWidthAndFollowsTheDom) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  frame->loadHTMLString(
      "<div id=d>one two three four five six seven eight nine ten</div>",
      GURL("http://a.test/"));

  view->resize(WebSize(800, 200));
  {
    Picture wide(view);
    EXPECT_GT(wide.CountNotWhite(), 0);
    EXPECT_EQ(0, wide.CountOther(0, 40, 800, 200, kWhite));
  }
  view->resize(WebSize(80, 200));
  {
    Picture narrow(view);
    // The words take several lines.
    EXPECT_GT(narrow.CountOther(0, 60, 80, 200, kWhite), 0);
  }

  // Script changes show at the next layout; <br> breaks lines.
  Eval(frame, "document.getElementById('d').textContent = ''");
  {
    Picture empty(view);
    EXPECT_EQ(0, empty.CountNotWhite());
  }
  Eval(frame, "document.getElementById('d').innerHTML = 'a<br><br><br><br>b'");
  view->resize(WebSize(200, 200));
  {
    Picture lines(view);
    EXPECT_GT(lines.CountOther(0, 0, 200, 30, kWhite), 0);
    EXPECT_EQ(0, lines.CountOther(0, 30, 200, 80, kWhite));
    EXPECT_GT(lines.CountOther(0, 80, 200, 130, kWhite), 0);
  }
}

TEST_F(PaintTest, PngImagesLoadThroughTheFrame) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(200, 100));
  TestPlatform()->urls["http://a.test/red.png"] = SolidPng(10, 5, 1, 0, 0);
  TestPlatform()->urls["http://a.test/not.png"] = "GIF89a not a png";

  frame->loadHTMLString("<img src=red.png width=20 height=10 style='display: block'>",
                        GURL("http://a.test/page"));
  {
    Picture picture(view);
    // Scaled to its attributes, at the content's top left.
    EXPECT_EQ(20 * 10, picture.CountColor(0xFFFF0000));
    EXPECT_EQ(0xFFFF0000u, picture.At(8, 8));
    EXPECT_EQ(0xFFFF0000u, picture.At(27, 17));
    EXPECT_EQ(kWhite, picture.At(28, 8));
  }

  frame->loadHTMLString("<img src=missing.png><img src=not.png><img>",
                        GURL("http://a.test/page2"));
  {
    Picture picture(view);
    EXPECT_EQ(0, picture.CountNotWhite());
  }
}

TEST_F(PaintTest, PaintStaysInsideItsRectangle) {
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  WebView* view = frame->view();
  view->resize(WebSize(100, 100));
  frame->loadHTMLString("<p>x</p>", GURL("http://a.test/"));
  Picture picture(view, WebRect(50, 50, 50, 50));
  // Outside the rectangle nothing was drawn, not even the background.
  EXPECT_EQ(0u, picture.At(10, 10));
  EXPECT_EQ(kWhite, picture.At(75, 75));
}

}  // namespace
}  // namespace test
}  // namespace blink
