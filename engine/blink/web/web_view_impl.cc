// Copyright (c) The qv authors.

#include "blink/web/web_view_impl.h"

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
  zoom_level_ = level;
  return zoom_level_;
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
