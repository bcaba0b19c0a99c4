// Copyright (c) The qv authors.
// FrameLayout: a frame's document laid out on demand. The layout is kept
// until something it depends on changes: the document (a new one, or a
// mutation the DOM reports through Invalidate()), the viewport (the view's
// size and zoom for the main frame, the iframe's box for the others), the
// view's user style sheet or the sheets the embedder inserted into the
// document. So geometry reads, hit tests, painting and
// draggable regions of an unchanged page share one layout.

#ifndef BLINK_CORE_LAYOUT_FRAME_LAYOUT_H_
#define BLINK_CORE_LAYOUT_FRAME_LAYOUT_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "blink/core/layout/styled_layout.h"
#include "blink/public/platform/web_size.h"

namespace blink {

class DocumentRecord;
class WebLocalFrameImpl;

class FrameLayout : public StyledLayout::Fetcher,
                    public StyledLayout::ReplacedPainter {
 public:
  explicit FrameLayout(WebLocalFrameImpl* frame);
  ~FrameLayout() override;

  // The DOM changed.
  void Invalidate() { valid_ = false; }
  bool valid() const { return valid_; }

  // Lays the document out when it is stale; false when the frame has no
  // document to lay out. |source|, when given, is the current layout
  // source (the caller already has it).
  bool Ensure(const std::string* source = nullptr);
  const StyledLayout& styled() const { return layout_; }
  StyledLayout& styled() { return layout_; }
  // How many times the document was laid out.
  int build_count() const { return build_count_; }
  // The viewport the layout was made for (CSS pixels).
  WebSize viewport() const { return viewport_; }
  // The viewport the frame has now.
  WebSize CurrentViewport();

  // Laid out first when stale; |rect| in the document's coordinates.
  void Paint(cairo_t* cr, const WebRect& rect, StyledLayout::Backdrop backdrop);

  // StyledLayout::Fetcher
  bool Fetch(const std::string& url, std::string* data) override;
  // StyledLayout::ReplacedPainter: iframes paint their frame's document,
  // canvases their bitmap.
  void PaintReplaced(cairo_t* cr, const StyledLayout::Replaced& item) override;

 private:
  void PaintCanvas(cairo_t* cr, const StyledLayout::Replaced& item);

  WebLocalFrameImpl* frame_;
  StyledLayout layout_;
  bool valid_ = false;
  bool building_ = false;
  int build_count_ = 0;
  scoped_refptr<DocumentRecord> document_;
  WebSize viewport_;
  std::string user_css_;
  std::string inserted_css_;
};

}  // namespace blink

#endif  // BLINK_CORE_LAYOUT_FRAME_LAYOUT_H_
