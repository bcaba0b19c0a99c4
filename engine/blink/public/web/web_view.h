// Copyright (c) The qv authors.
// WebView: one page (tab or window): its settings and its frame tree. The
// embedder owns the view until close(), which detaches and deletes the
// frames (frameDetached on each) and then the view.

#ifndef BLINK_PUBLIC_WEB_WEB_VIEW_H_
#define BLINK_PUBLIC_WEB_WEB_VIEW_H_

#include <string>

#include "blink/public/platform/web_rect.h"
#include "blink/public/platform/web_size.h"

typedef struct _cairo cairo_t;

namespace blink {

struct WebInputEvent;
class WebPrerendererClient;

class WebFrame;
class WebSettings;
class WebViewClient;

class WebView {
 public:
  static WebView* create(WebViewClient* client);

  virtual void close() = 0;
  virtual WebViewClient* client() const = 0;
  virtual WebSettings* settings() = 0;
  virtual WebFrame* mainFrame() = 0;
  // Adopts |frame| (which must have no parent) as the main frame and gives
  // it its initial empty document. A previous main frame is closed.
  virtual void setMainFrame(WebFrame* frame) = 0;

  // The page zoom: 0 is 100%, each step of 1 is 20% more or less. Kept for
  // the page; there is no layout to scale.
  virtual double zoomLevel() = 0;
  virtual double setZoomLevel(double level) = 0;

  // The view's size: what the embedder last gave resize(); 0 x 0 until
  // then.
  virtual WebSize size() = 0;
  virtual void resize(const WebSize& size) = 0;
  // Lays the main frame's document out for the view's width (scaled by the
  // zoom). There is no layout engine: this is the plain rendering of
  // blink/core/paint/page_layout.h.
  virtual void layout() = 0;

  // A style sheet applied after the page's own ones (the user's sheet),
  // from the next layout on. Empty for none.
  virtual void setUserStyleSheet(const std::string& css) = 0;
  // Paints |rect| of the view into |cr|, whose origin is the view's top
  // left, as last laid out (layout() first when it never ran). A view
  // without a main frame paints white.
  virtual void paint(cairo_t* cr, const WebRect& rect) = 0;

  // A user's input event for the page (blink/public/platform/
  // web_input_event.h), dispatched now under a user gesture (moves and
  // wheels excepted). True when the page handled it: a listener cancelled
  // it, or editing or focus navigation used it.
  virtual bool handleInputEvent(const WebInputEvent& event) { return false; }
  // The embedder's answers to WebViewClient::enterFullscreen /
  // exitFullscreen (or the user left full screen), and to
  // requestPointerLock (or the lock was lost).
  virtual void didChangeFullscreen(bool is_fullscreen) {}
  virtual void didChangePointerLock(bool locked) {}
  // Hears the view's prerender requests; null: nobody (not owned).
  virtual void setPrerendererClient(WebPrerendererClient* client) = 0;
  virtual WebPrerendererClient* prerendererClient() const = 0;

 protected:
  virtual ~WebView() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_VIEW_H_
