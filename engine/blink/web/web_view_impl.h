// Copyright (c) The qv authors.

#ifndef BLINK_WEB_WEB_VIEW_IMPL_H_
#define BLINK_WEB_WEB_VIEW_IMPL_H_

#include <map>
#include <memory>
#include <string>

#include "blink/public/web/web_settings.h"
#include "blink/public/web/web_view.h"

namespace blink {

class PageLayout;
class StyledLayout;
class StorageArea;
class WebLocalFrameImpl;

class WebViewImpl : public WebView {
 public:
  explicit WebViewImpl(WebViewClient* client);

  // WebView:
  void close() override;
  WebViewClient* client() const override { return client_; }
  WebSettings* settings() override { return &settings_; }
  WebFrame* mainFrame() override;
  void setMainFrame(WebFrame* frame) override;
  double zoomLevel() override { return zoom_level_; }
  double setZoomLevel(double level) override;
  WebSize size() override { return size_; }
  void resize(const WebSize& size) override;
  void layout() override;
  void setUserStyleSheet(const std::string& css) override;
  void paint(cairo_t* cr, const WebRect& rect) override;
  void setPrerendererClient(WebPrerendererClient* client) override {
    prerenderer_client_ = client;
  }
  WebPrerendererClient* prerendererClient() const override {
    return prerenderer_client_;
  }

  bool handleInputEvent(const WebInputEvent& event) override;
  void didChangeFullscreen(bool is_fullscreen) override;
  void didChangePointerLock(bool locked) override;

  // A frame of this view asks for full screen (true) or leaves it; false
  // when the embedder cannot be asked.
  bool RequestFullscreen(WebLocalFrameImpl* frame, bool enter);
  bool RequestPointerLock(WebLocalFrameImpl* frame, bool user_gesture);
  void ExitPointerLock(WebLocalFrameImpl* frame);

  WebLocalFrameImpl* main_frame_impl() const { return main_frame_; }
  const std::string& user_style_sheet() const { return user_style_sheet_; }
  // The main frame went away on its own (detached by the engine).
  void MainFrameDetached(WebLocalFrameImpl* frame);
  // This view's sessionStorage area of |origin|.
  StorageArea* SessionStorage(const std::string& origin);

 private:
  ~WebViewImpl() override;

  WebViewClient* client_;
  WebPrerendererClient* prerenderer_client_ = nullptr;
  WebSettings settings_;
  WebLocalFrameImpl* main_frame_ = nullptr;
  double zoom_level_ = 0;
  WebSize size_;
  std::string user_style_sheet_;
  // Built by layout(); null until then.
#if defined(QV_HAVE_LITEHTML)
  std::unique_ptr<StyledLayout> layout_;
#else
  std::unique_ptr<PageLayout> layout_;
#endif
  std::map<std::string, std::unique_ptr<StorageArea>> session_storage_;
  // The frames (by id, 0 for none) whose element is in full screen or
  // asked for it, and that holds or asked for the mouse lock.
  int fullscreen_frame_id_ = 0;
  int pointer_lock_frame_id_ = 0;
};

}  // namespace blink

#endif  // BLINK_WEB_WEB_VIEW_IMPL_H_
