// The render view's input: the browser's input events go to the page and
// each is acknowledged in order; the page's full-screen and mouse-lock
// requests go to the browser and its answers back to the page.

#include "blink/public/web/web_view.h"
#include "content/common/input_messages.h"
#include "content/renderer/render_view_impl.h"

namespace content {

void RenderViewImpl::OnHandleInputEvent(const blink::WebInputEvent& event) {
  const bool known = blink::WebInputEvent::IsKeyboardEventType(event.type) ||
                     blink::WebInputEvent::IsMouseEventType(event.type);
  // The page may close the view from a handler: answer from what is kept.
  const int routing_id = GetRoutingID();
  const bool handled = known && webview_ && webview_->handleInputEvent(event);
  Send(new InputHostMsg_HandleInputEvent_ACK(routing_id, event.type, handled));
}

void RenderViewImpl::OnFullscreenChanged(bool is_fullscreen) {
  if (webview_)
    webview_->didChangeFullscreen(is_fullscreen);
}

void RenderViewImpl::OnLockMouseAck(bool succeeded) {
  if (webview_)
    webview_->didChangePointerLock(succeeded);
}

void RenderViewImpl::OnMouseLockLost() {
  if (webview_)
    webview_->didChangePointerLock(false);
}

void RenderViewImpl::enterFullscreen() {
  Send(new InputHostMsg_ToggleFullscreen(GetRoutingID(), true));
}

void RenderViewImpl::exitFullscreen() {
  Send(new InputHostMsg_ToggleFullscreen(GetRoutingID(), false));
}

bool RenderViewImpl::requestPointerLock(bool user_gesture) {
  return Send(new InputHostMsg_LockMouse(GetRoutingID(), user_gesture, false));
}

void RenderViewImpl::requestPointerUnlock() {
  Send(new InputHostMsg_UnlockMouse(GetRoutingID()));
}

}  // namespace content
