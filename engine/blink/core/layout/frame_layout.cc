// Copyright (c) The qv authors.

#include "blink/core/layout/frame_layout.h"

#include <algorithm>
#include <cmath>

#include "blink/core/html/canvas/canvas_surface.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"

namespace blink {

namespace {

// Frames inside frames are painted at most this deep.
constexpr int kMaxPaintDepth = 16;
// Counts the iframe paints now on the stack across all FrameLayout objects, since each nested
// frame paints through its own object and a member could not see the total depth.
int g_paint_depth = 0;

}  // namespace

FrameLayout::FrameLayout(WebLocalFrameImpl* frame) : frame_(frame) {
  layout_.AddReplacedName("canvas");
}

FrameLayout::~FrameLayout() = default;

WebSize FrameLayout::CurrentViewport() {
  WebLocalFrameImpl* parent = frame_->parent_impl();
  if (!parent) {
    WebViewImpl* view = frame_->view_impl();
    return view ? view->LayoutSize() : WebSize();
  }
  // A frame inside another is as large as its iframe's content box.
  WebRect content;
  FrameLayout* outer = parent->layout();
  // The box comes from the parent's layout, so that has to be current first. Its Ensure() asks for
  // its own viewport in turn, which climbs to the main frame. Without a layout or a box for this
  // frame the size is empty.
  if (outer && outer->Ensure() &&
      outer->styled().FrameContentBox(frame_->id(), &content)) {
    return WebSize(content.width, content.height);
  }
  return WebSize();
}

bool FrameLayout::Ensure(const std::string* source) {
  // Build() gets this object as its fetcher, and a call that arrives while it runs must not start
  // a second build inside the first. It is answered from what the layout holds at that moment.
  if (building_)
    return !layout_.empty();
  DocumentRecord* document = frame_->GetDocument();
  if (!document || frame_->detached())
    return false;
  const WebSize viewport = CurrentViewport();
  WebViewImpl* view = frame_->view_impl() ? frame_->view_impl()
                                          : frame_->top_impl()->view_impl();
  const std::string& user_css = view ? view->user_style_sheet() : user_css_;
  const std::string& inserted_css = document->inserted_style_sheets();
  // The flag alone is not enough: Invalidate() clears it for DOM changes, while a resize, a new
  // document or a changed sheet is noticed only by these comparisons.
  if (valid_ && document == document_.get() &&
      viewport.width == viewport_.width &&
      viewport.height == viewport_.height && user_css == user_css_ &&
      inserted_css == inserted_css_) {
    return !layout_.empty();
  }
  std::string html;
  if (source)
    html = *source;
  else if (!frame_->LayoutSource(&html))
    return false;
  // Nothing kept has been touched up to here, so when the source cannot be read the old layout
  // stays with the inputs it was made from.
  building_ = true;
  // A rebuild of the same document, after a mutation or a resize, does not clear the resources;
  // only a change of document does.
  if (document != document_.get())
    layout_.ClearResources();
  // The reference also keeps the old document's address from being reused, so the pointer
  // comparison above cannot take a new document for this one.
  document_ = document;
  viewport_ = viewport;
  user_css_ = user_css;
  inserted_css_ = inserted_css;
  layout_.Build(html, frame_->url().spec(), viewport.width, viewport.height,
                user_css, inserted_css, this);
  valid_ = true;
  building_ = false;
  ++build_count_;
  if (!frame_->parent_impl() && view)
    view->MainFrameLaidOut();
  return !layout_.empty();
}

void FrameLayout::Paint(cairo_t* cr,
                        const WebRect& rect,
                        StyledLayout::Backdrop backdrop) {
  Ensure();
  layout_.Paint(cr, rect, backdrop, this);
}

bool FrameLayout::Fetch(const std::string& url, std::string* data) {
  WebURLResponse response;
  std::string error;
  // An HTTP error counts as a failure even when it has a body: a 404 page returns false, so
  // callers must go by the result and not by |data|.
  return frame_->FetchSynchronously(WebURLRequest(GURL(url)), &response, data,
                                    &error) &&
         response.httpStatusCode() < 400;
}

void FrameLayout::PaintReplaced(cairo_t* cr,
                                const StyledLayout::Replaced& item) {
  if (item.local_name == "canvas") {
    PaintCanvas(cr, item);
    return;
  }
  if (item.local_name != "iframe" || !item.frame_id ||
      g_paint_depth >= kMaxPaintDepth) {
    return;
  }
  WebLocalFrameImpl* child = frame_->ChildById(item.frame_id);
  FrameLayout* inner = child ? child->layout() : nullptr;
  if (!inner)
    return;
  ++g_paint_depth;
  cairo_save(cr);
  cairo_translate(cr, item.content.x, item.content.y);
  // An iframe's document shows its parent through where it paints nothing.
  inner->Paint(cr, WebRect(0, 0, item.content.width, item.content.height),
               StyledLayout::Backdrop::kKeep);
  cairo_restore(cr);
  --g_paint_depth;
}

void FrameLayout::PaintCanvas(cairo_t* cr, const StyledLayout::Replaced& item) {
  // The bitmap as it is now (drawing changes no layout), scaled to the
  // content box; a canvas without one is transparent.
  CanvasSurface* canvas =
      item.surface_id ? CanvasSurface::FromId(item.surface_id) : nullptr;
  if (!canvas || !canvas->surface() || canvas->width() <= 0 ||
      canvas->height() <= 0) {
    return;
  }
  // Completes any pending drawing on the bitmap before it is read as a source.
  cairo_surface_flush(canvas->surface());
  cairo_save(cr);
  cairo_translate(cr, item.content.x, item.content.y);
  // A 300 by 150 bitmap in a 600 by 150 box is scaled by 2 across and by 1 down. The check above
  // keeps zero sizes out of these divisions.
  cairo_scale(cr, static_cast<double>(item.content.width) / canvas->width(),
              static_cast<double>(item.content.height) / canvas->height());
  cairo_set_source_surface(cr, canvas->surface(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace blink
