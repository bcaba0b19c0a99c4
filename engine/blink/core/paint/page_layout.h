// Copyright (c) The qv authors.
// PageLayout: the plain rendering that stands in for layout and painting.
// There is no CSS: the document's text is set in reading order in one
// default font (headings larger and bold), wrapped to the view's width,
// with block elements and <br> starting new lines; <img> elements whose
// bytes load through the frame and decode as PNG are drawn as blocks of
// their own; an <iframe> shows its frame's document in place. Laid out
// once by Build() and painted as often as asked.

#ifndef BLINK_CORE_PAINT_PAGE_LAYOUT_H_
#define BLINK_CORE_PAINT_PAGE_LAYOUT_H_

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "blink/public/platform/web_rect.h"

namespace blink {

class WebLocalFrameImpl;

class PageLayout {
 public:
  // Margin around the content, as the default body margin.
  static constexpr int kMargin = 8;
  static constexpr double kDefaultFontSize = 16;
  static constexpr const char* kFontFamily = "sans-serif";

  PageLayout();
  ~PageLayout();
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Lays |frame|'s document out for a view |width| pixels wide. A frame
  // without a document gives an empty layout.
  void Build(WebLocalFrameImpl* frame, int width);

  // White background, then the laid-out content, within |rect| (view
  // coordinates, the view's origin at the context's origin).
  void Paint(cairo_t* cr, const WebRect& rect) const;

  // The content's height in pixels, margins included.
  int content_height() const { return content_height_; }
  bool empty() const { return items_.empty(); }

 private:
  class Builder;

  // A run of text with its baseline at (x, y), or an image drawn into the
  // box (x, y, width, height).
  struct Item {
    double x = 0;
    double y = 0;
    std::string text;
    double font_size = kDefaultFontSize;
    bool bold = false;
    std::shared_ptr<cairo_surface_t> image;
    double width = 0;
    double height = 0;
  };

  std::vector<Item> items_;
  int content_height_ = 0;
};

}  // namespace blink

#endif  // BLINK_CORE_PAINT_PAGE_LAYOUT_H_
