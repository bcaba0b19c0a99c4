// Copyright (c) The qv authors.
// WebView: one page (tab or window): its settings and its frame tree. The
// embedder owns the view until close(), which detaches and deletes the
// frames (frameDetached on each) and then the view.

#ifndef BLINK_PUBLIC_WEB_WEB_VIEW_H_
#define BLINK_PUBLIC_WEB_WEB_VIEW_H_

#include <string>
#include <vector>

#include "blink/public/platform/web_rect.h"
#include "blink/public/platform/web_size.h"

typedef struct _cairo cairo_t;

namespace blink {

struct WebInputEvent;
class WebPrerendererClient;

class WebFrame;
class WebSettings;
class WebViewClient;

// An area of the page that drags its window (-webkit-app-region: drag) or
// is cut out of such an area (no-drag), in view pixels.
struct WebDraggableRegion {
  bool draggable = false;
  WebRect bounds;
};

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
  // Lays the main frame's document out for the view's size (divided by
  // the zoom), when anything changed since the last layout.
  virtual void layout() = 0;

  // The user's style sheet (below the page's own ones in the cascade),
  // from the next layout on. Empty for none.
  virtual void setUserStyleSheet(const std::string& css) = 0;
  // A transparent view paints nothing where the page has no background.
  virtual void setTransparent(bool transparent) = 0;
  virtual bool isTransparent() const = 0;
  // The main frame's draggable regions in document order, as last laid
  // out; WebViewClient::draggableRegionsChanged() tells of a change.
  virtual std::vector<WebDraggableRegion> draggableRegions() const = 0;
  // Paints |rect| of the view into |cr|, whose origin is the view's top
  // left, laid out first when stale. A view without a main frame paints
  // white (nothing when transparent).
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
