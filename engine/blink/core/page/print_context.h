// Copyright (c) The qv authors.
// A frame's document laid out in pages for printing (print media styles),
// and the CSS page box its @page rules give.

#ifndef BLINK_CORE_PAGE_PRINT_CONTEXT_H_
#define BLINK_CORE_PAGE_PRINT_CONTEXT_H_

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "blink/public/web/web_print_params.h"

namespace blink {

class StyledLayout;
class WebLocalFrameImpl;

class PrintContext {
 public:
  // A document prints at most this many pages.
  static constexpr size_t kMaxPages = 200;

  PrintContext();
  ~PrintContext();

  // Lays |frame|'s document out for |params|; answers the page count.
  int Begin(WebLocalFrameImpl* frame,
            const WebPrintParams& params,
            const std::string& user_css);
  // Draws |page| at the canvas's origin, in points.
  bool PrintPage(int page, cairo_t* canvas) const;
  float shrink() const { return shrink_; }
  // Whether this layout is the one |params| give.
  bool Matches(const WebPrintParams& params) const;
  int page_count() const { return static_cast<int>(breaks_.size()); }
  // The declarations of the document's @page rules.
  const std::string& page_rule() const { return page_rule_; }

  // The @page box over |box|'s defaults (CSS pixels); false without one.
  static bool ApplyPageRule(const std::string& declarations,
                            WebPageSizeAndMargins* box);

 private:
  std::unique_ptr<StyledLayout> layout_;
  std::vector<int> breaks_;
  float shrink_ = 1.0f;
  int width_ = 0;
  std::string page_rule_;
  WebPrintParams params_;
};

}  // namespace blink

#endif  // BLINK_CORE_PAGE_PRINT_CONTEXT_H_
