// Copyright (c) The qv authors.

#include "blink/web/web_view_impl.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "base/bind.h"
#include "base/location.h"

#include "blink/core/layout/frame_layout.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_view_client.h"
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
  ScheduleLayoutUpdate(false);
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
  ScheduleLayoutUpdate(false);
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

WebSize WebViewImpl::LayoutSize() const {
  const double factor = ZoomFactor(zoom_level_);
  return WebSize(static_cast<int>(std::lround(size_.width / factor)),
                 static_cast<int>(std::lround(size_.height / factor)));
}

void WebViewImpl::layout() {
  if (main_frame_)
    main_frame_->layout()->Ensure();
}

void WebViewImpl::setUserStyleSheet(const std::string& css) {
  if (css == user_style_sheet_)
    return;
  user_style_sheet_ = css;
  ScheduleLayoutUpdate(false);
}

void WebViewImpl::setTransparent(bool transparent) {
  transparent_ = transparent;
}

void WebViewImpl::MainFrameLaidOut() {
  if (!main_frame_)
    return;
  const double factor = ZoomFactor(zoom_level_);
  std::vector<WebDraggableRegion> regions;
  for (const StyledLayout::Region& region :
       main_frame_->layout()->styled().AppRegions()) {
    WebDraggableRegion item;
    item.draggable = region.draggable;
    const WebRect& r = region.bounds;
    const int x = static_cast<int>(std::floor(r.x * factor));
    const int y = static_cast<int>(std::floor(r.y * factor));
    item.bounds =
        WebRect(x, y, static_cast<int>(std::ceil((r.x + r.width) * factor)) - x,
                static_cast<int>(std::ceil((r.y + r.height) * factor)) - y);
    regions.push_back(item);
  }
  auto same = [](const WebDraggableRegion& a, const WebDraggableRegion& b) {
    return a.draggable == b.draggable && a.bounds.x == b.bounds.x &&
           a.bounds.y == b.bounds.y && a.bounds.width == b.bounds.width &&
           a.bounds.height == b.bounds.height;
  };
  if (regions.size() == regions_.size() &&
      std::equal(regions.begin(), regions.end(), regions_.begin(), same)) {
    return;
  }
  regions_ = std::move(regions);
  if (client_)
    client_->draggableRegionsChanged();
}

void WebViewImpl::ScheduleLayoutUpdate(bool always) {
  update_always_ = update_always_ || always;
  if (update_pending_ || !main_frame_)
    return;
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  if (!runner)
    return;
  update_pending_ = true;
  // Changes of one burst share a layout, about one per display frame.
  runner->PostDelayedTask(
      FROM_HERE,
      base::Bind(&WebViewImpl::RunLayoutUpdate, weak_factory_.GetWeakPtr()),
      base::TimeDelta::FromMilliseconds(16));
}

// static
void WebViewImpl::RunLayoutUpdate(base::WeakPtr<WebViewImpl> view) {
  if (!view)
    return;
  view->update_pending_ = false;
  const bool always = view->update_always_;
  view->update_always_ = false;
  WebLocalFrameImpl* frame = view->main_frame_;
  if (!frame || frame->detached())
    return;
  FrameLayout* layout = frame->layout();
  // Only layout tells where regions are. A page whose last layout had
  // none and whose sources did not mention them is not laid out for them
  // (its next layout, for whatever reason, finds any new ones).
  if (!view->regions_.empty() || layout->styled().mentions_app_region()) {
    layout->Ensure();
    return;
  }
  if (!always)
    return;
  // Parsed or loaded: laid out when its text, the user's sheet or sheets
  // it links to may give regions.
  std::string source;
  if (!frame->LayoutSource(&source))
    return;
  auto has = [](const std::string& text, const char* what) {
    return text.find(what) != std::string::npos;
  };
  if (has(source, "app-region") || has(source, "stylesheet") ||
      has(source, "@import") || has(view->user_style_sheet_, "app-region")) {
    layout->Ensure(&source);
  }
}

void WebViewImpl::paint(cairo_t* cr, const WebRect& rect) {
  if (!cr || rect.isEmpty())
    return;
  if (!main_frame_) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    if (transparent_)
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    else
      cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  const double factor = ZoomFactor(zoom_level_);
  cairo_save(cr);
  cairo_scale(cr, factor, factor);
  // The painted area in the layout's own (unzoomed) pixels, rounded out.
  const int x = static_cast<int>(std::floor(rect.x / factor));
  const int y = static_cast<int>(std::floor(rect.y / factor));
  const int right = static_cast<int>(std::ceil((rect.x + rect.width) / factor));
  const int bottom =
      static_cast<int>(std::ceil((rect.y + rect.height) / factor));
  main_frame_->layout()->Paint(cr, WebRect(x, y, right - x, bottom - y),
                               transparent_ ? StyledLayout::Backdrop::kClear
                                            : StyledLayout::Backdrop::kWhite);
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
