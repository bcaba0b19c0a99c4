// Copyright (c) The qv authors.

#include "blink/web/web_view_impl.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "base/bind.h"
#include "base/location.h"

#include "blink/core/layout/styled_layout.h"
#include "blink/core/paint/page_layout.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/platform.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

// static
WebView* WebView::create(WebViewClient* client) {
  return new WebViewImpl(client);
}

WebViewImpl::WebViewImpl(WebViewClient* client) : client_(client) {}

WebViewImpl::~WebViewImpl() = default;

void WebViewImpl::close() {
  if (main_frame_)
    main_frame_->close();
  main_frame_ = nullptr;
  delete this;
}

WebFrame* WebViewImpl::mainFrame() {
  return main_frame_;
}

double WebViewImpl::setZoomLevel(double level) {
  // Factors from 1/4 to 5, as the engine's zoom allows; what is no number
  // leaves the level as it was.
  constexpr double kMinimumZoomLevel = -7.6;
  constexpr double kMaximumZoomLevel = 8.8;
  if (std::isnan(level))
    return zoom_level_;
  zoom_level_ = std::clamp(level, kMinimumZoomLevel, kMaximumZoomLevel);
  return zoom_level_;
}

namespace {

// The page hears of a new view size from a task: window "resize" (media
// query lists re-evaluate on it).
void FireResize(int frame_id) {
  if (WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(frame_id))
    frame->DispatchWindowEvent("resize");
}

}  // namespace

void WebViewImpl::resize(const WebSize& size) {
  const WebSize clamped(std::max(0, size.width), std::max(0, size.height));
  if (clamped.width == size_.width && clamped.height == size_.height)
    return;
  // The first size the embedder gives is not a resize.
  const bool first = size_.width == 0 && size_.height == 0;
  size_ = clamped;
  if (first)
    return;
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  if (main_frame_ && runner) {
    runner->PostTask(FROM_HERE, base::Bind(&FireResize, main_frame_->id()));
  }
}

namespace {

// Each zoom step is 20% more or less.
double ZoomFactor(double level) {
  return std::pow(1.2, level);
}

}  // namespace

void WebViewImpl::layout() {
  const double factor = ZoomFactor(zoom_level_);
  const int width = static_cast<int>(std::lround(size_.width / factor));
#if defined(QV_HAVE_LITEHTML)
  if (!layout_)
    layout_ = std::make_unique<StyledLayout>();
  // Sheets the embedder inserted into the document come before the user's.
  DocumentRecord* document = main_frame_ ? main_frame_->GetDocument() : nullptr;
  layout_->Build(
      main_frame_, width, static_cast<int>(std::lround(size_.height / factor)),
      document ? document->inserted_style_sheets() + user_style_sheet_
               : user_style_sheet_);
#else
  if (!layout_)
    layout_ = std::make_unique<PageLayout>();
  layout_->Build(main_frame_, width);
#endif
}

void WebViewImpl::setUserStyleSheet(const std::string& css) {
  user_style_sheet_ = css;
}

void WebViewImpl::paint(cairo_t* cr, const WebRect& rect) {
  if (!cr || rect.isEmpty())
    return;
  if (!main_frame_) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  if (!layout_)
    layout();
  const double factor = ZoomFactor(zoom_level_);
  cairo_save(cr);
  cairo_scale(cr, factor, factor);
  // The painted area in the layout's own (unzoomed) pixels, rounded out.
  const int x = static_cast<int>(std::floor(rect.x / factor));
  const int y = static_cast<int>(std::floor(rect.y / factor));
  const int right = static_cast<int>(std::ceil((rect.x + rect.width) / factor));
  const int bottom =
      static_cast<int>(std::ceil((rect.y + rect.height) / factor));
  layout_->Paint(cr, WebRect(x, y, right - x, bottom - y));
  cairo_restore(cr);
}

void WebViewImpl::setMainFrame(WebFrame* frame) {
  auto* impl = static_cast<WebLocalFrameImpl*>(frame);
  if (impl == main_frame_)
    return;
  if (main_frame_)
    main_frame_->close();
  main_frame_ = impl;
  if (impl)
    impl->set_view(this);
}

void WebViewImpl::MainFrameDetached(WebLocalFrameImpl* frame) {
  if (main_frame_ == frame)
    main_frame_ = nullptr;
}

StorageArea* WebViewImpl::SessionStorage(const std::string& origin) {
  auto& slot = session_storage_[origin];
  if (!slot) {
    uint32_t quota = Platform::current()
                         ? Platform::current()->domStorageQuota()
                         : 10 * 1024 * 1024;
    slot = std::make_unique<StorageArea>(quota);
  }
  return slot.get();
}

}  // namespace blink
