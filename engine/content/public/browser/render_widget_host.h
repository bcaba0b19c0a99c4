// A widget a renderer draws: the browser's handle on a view (and, later,
// popups). UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_H_
#define CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_H_

#include <stdint.h>

#include <memory>

#include "base/callback.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"

class SkBitmap;

namespace blink {
struct WebInputEvent;
}

namespace gfx {
class Rect;
class Size;
}  // namespace gfx

namespace content {

class RenderProcessHost;
class RenderWidgetHostIterator;
class RenderWidgetHostView;
struct NativeWebKeyboardEvent;

class RenderWidgetHost : public IPC::Sender {
 public:
  ~RenderWidgetHost() override {}

  // Every live widget of every process, in creation order.
  static std::unique_ptr<RenderWidgetHostIterator> GetRenderWidgetHosts();
  static RenderWidgetHost* FromID(int32_t process_id, int32_t routing_id);

  virtual RenderProcessHost* GetProcess() const = 0;
  virtual int GetRoutingID() const = 0;
  virtual bool IsRenderView() const = 0;
  virtual void Focus() = 0;
  virtual void Blur() = 0;
  virtual void WasShown() = 0;
  virtual void WasHidden() = 0;
  virtual bool is_hidden() const = 0;

  // Null until the renderer's widget is live, and after it was lost.
  virtual RenderWidgetHostView* GetView() const = 0;

  // Copies |src_rect| (empty: all) of the browser's copy of the pixels,
  // scaled to |dst_size|; |callback| runs later on this thread with false
  // and an empty bitmap when there is nothing to copy.
  virtual void CopyFromBackingStore(
      const gfx::Rect& src_rect,
      const gfx::Size& dst_size,
      const base::Callback<void(bool, const SkBitmap&)>& callback) = 0;

  // User input for the page: the window's keys and mouse, the devtools
  // protocol's Input domain. Events reach the renderer in order and each is
  // acknowledged; a RawKeyDown or KeyUp the page did not handle comes back
  // to the contents' delegate (WebContentsDelegate::HandleKeyboardEvent).
  // Mouse points are in the view's pixels. Without a live renderer widget
  // a key is unhandled at once and a mouse event is dropped; events of an
  // unknown type are dropped.
  virtual void ForwardKeyboardEvent(const NativeWebKeyboardEvent& event) = 0;
  // MouseDown, MouseUp, MouseMove and MouseWheel events.
  virtual void ForwardMouseEvent(const blink::WebInputEvent& event) = 0;
};

class RenderWidgetHostIterator {
 public:
  virtual ~RenderWidgetHostIterator() {}
  // The next widget, or null at the end.
  virtual RenderWidgetHost* GetNextHost() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RENDER_WIDGET_HOST_H_
