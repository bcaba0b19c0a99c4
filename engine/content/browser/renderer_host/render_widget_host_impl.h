#ifndef CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_IMPL_H_
#define CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_IMPL_H_

#include <stdint.h>

#include <deque>
#include <memory>

#include "base/timer/timer.h"
#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/render_process_host_observer.h"
#include "content/public/browser/render_widget_host.h"
#include "ui/gfx/geometry/size.h"

namespace content {

class RenderWidgetHostViewImpl;

class RenderWidgetHostImpl : virtual public RenderWidgetHost,
                             public IPC::Listener,
                             public RenderProcessHostObserver {
 public:
  // Registers the route |routing_id| with |process|.
  RenderWidgetHostImpl(RenderProcessHost* process,
                       int32_t routing_id,
                       bool hidden);
  ~RenderWidgetHostImpl() override;
  RenderWidgetHostImpl(const RenderWidgetHostImpl&) = delete;
  RenderWidgetHostImpl& operator=(const RenderWidgetHostImpl&) = delete;

  static RenderWidgetHostImpl* From(RenderWidgetHost* host);

  // RenderWidgetHost:
  RenderProcessHost* GetProcess() const override;
  int GetRoutingID() const override;
  bool IsRenderView() const override;
  void Focus() override;
  void Blur() override;
  void WasShown() override;
  void WasHidden() override;
  bool is_hidden() const override;
  RenderWidgetHostView* GetView() const override;
  void CopyFromBackingStore(
      const gfx::Rect& src_rect,
      const gfx::Size& dst_size,
      const base::Callback<void(bool, const SkBitmap&)>& callback) override;

  void ForwardKeyboardEvent(const NativeWebKeyboardEvent& event) override;
  void ForwardMouseEvent(const blink::WebInputEvent& event) override;

  // The view's size changed: tells the renderer (ViewMsg_Resize) unless it
  // already has that size.
  void WasResized();

  // IPC::Sender: sends to the renderer (the routing id is the caller's).
  bool Send(IPC::Message* message) override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;

 protected:
  // RenderProcessHostObserver:
  void RenderProcessExited(RenderProcessHost* host,
                           base::TerminationStatus status,
                           int exit_code) override;

  // A key event before it goes to the renderer: true when the browser
  // takes it (the page never sees it).
  virtual bool PreHandleKeyboardEvent(const NativeWebKeyboardEvent& event) {
    return false;
  }
  // A key event the page did not handle.
  virtual void OnUnhandledKeyboardEvent(const NativeWebKeyboardEvent& event) {}

  // The renderer lost the widget with its process.
  virtual void RendererExited(base::TerminationStatus status, int exit_code) {}

  // The view exists exactly while the renderer's widget does.
  void set_renderer_initialized(bool initialized);
  bool renderer_initialized() const { return renderer_initialized_; }

 private:
  RenderProcessHost* process_;
  const int32_t routing_id_;
  bool is_hidden_;
  bool renderer_initialized_ = false;
  std::unique_ptr<RenderWidgetHostViewImpl> view_;
  // The size the renderer was last told; unset for a new renderer widget.
  bool resize_sent_ = false;
  gfx::Size last_sent_size_;
  // Key events sent and not acknowledged yet, oldest first.
  std::deque<NativeWebKeyboardEvent> key_queue_;
  // Mouse events likewise (only counted: nothing comes back for them).
  int pending_mouse_events_ = 0;
  // A renderer that does not answer a key within this long (a hung page)
  // gives its keys back to the browser, so the window's shortcuts keep
  // working; the answers that come later for them are ignored.
  static constexpr int kKeyAckTimeoutMs = 1000;
  base::OneShotTimer<RenderWidgetHostImpl> key_ack_timeout_;
  int stale_key_acks_ = 0;

  void OnInputEventAck(int type, bool handled);
  void OnKeyAckTimeout();
  // The renderer's widget went: every key waiting for it is unhandled.
  void FlushKeyQueue();
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RENDER_WIDGET_HOST_IMPL_H_
