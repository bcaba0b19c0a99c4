// Copyright (c) The qv authors.
// StyledLayout: CSS layout and painting of a frame's document with
// litehtml. The document is copied from the DOM's snapshot into HTML that
// litehtml parses (its <style> elements and style attributes included);
// <link rel=stylesheet> sheets and images load through the frame; text is
// drawn with cairo's fontconfig/freetype fonts. Laid out by Build() and
// painted as often as asked.

#ifndef BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_
#define BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "blink/public/platform/web_rect.h"

namespace blink {

class WebLocalFrameImpl;

class StyledLayout {
 public:
  StyledLayout();
  ~StyledLayout();
  StyledLayout(const StyledLayout&) = delete;
  StyledLayout& operator=(const StyledLayout&) = delete;

  // Lays |frame|'s document out for a view |width| x |height| pixels.
  // |user_css| is applied after the page's own sheets.
  void Build(WebLocalFrameImpl* frame,
             int width,
             int height,
             const std::string& user_css = std::string());

  // The page's background (white unless |transparent| and the page sets
  // none), then the laid-out content, within |rect| (view coordinates).
  void Paint(cairo_t* cr, const WebRect& rect, bool transparent = false) const;

  int content_height() const;
  bool empty() const;

  // Printing: lays the document out for print media at |width| pixels.
  void BuildForPrint(WebLocalFrameImpl* frame,
                     int width,
                     int page_height,
                     const std::string& user_css = std::string());
  // The laid-out width (wider than asked when content does not fit).
  int content_width() const;
  // Where the pages of at most |page_height| pixels end, so that no line
  // of text or image is cut unless it is taller than a page; the last is
  // the content height. At most |max_pages| entries.
  std::vector<int> PageBreaks(int page_height, size_t max_pages) const;
  // The declarations of the document's @page rules (its <style> sheets).
  const std::string& page_rule() const;
  // The same for |frame|'s document as it is now, without laying it out.
  static std::string PageRuleOf(WebLocalFrameImpl* frame);

 private:
  class Container;
  std::unique_ptr<Container> container_;
};

}  // namespace blink

#endif  // BLINK_CORE_LAYOUT_STYLED_LAYOUT_H_
