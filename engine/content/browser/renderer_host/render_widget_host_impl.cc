#include "content/browser/renderer_host/render_widget_host_impl.h"

#include <algorithm>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "content/browser/renderer_host/render_widget_host_view_impl.h"
#include "content/common/input_messages.h"
#include "content/common/view_messages.h"
#include "content/public/browser/render_process_host.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace content {

namespace {

// Live widgets in creation order.
std::vector<RenderWidgetHostImpl*>& AllWidgets() {
  static auto* widgets = new std::vector<RenderWidgetHostImpl*>();
  return *widgets;
}

class RenderWidgetHostIteratorImpl : public RenderWidgetHostIterator {
 public:
  RenderWidgetHostIteratorImpl()
      : widgets_(AllWidgets().begin(), AllWidgets().end()) {}

  RenderWidgetHost* GetNextHost() override {
    // Skip widgets destroyed since the walk began.
    while (index_ < widgets_.size()) {
      RenderWidgetHostImpl* widget = widgets_[index_++];
      auto& live = AllWidgets();
      if (std::find(live.begin(), live.end(), widget) != live.end())
        return widget;
    }
    return nullptr;
  }

 private:
  std::vector<RenderWidgetHostImpl*> widgets_;
  size_t index_ = 0;
};

}  // namespace

// static
std::unique_ptr<RenderWidgetHostIterator>
RenderWidgetHost::GetRenderWidgetHosts() {
  return std::unique_ptr<RenderWidgetHostIterator>(
      new RenderWidgetHostIteratorImpl());
}

// static
RenderWidgetHost* RenderWidgetHost::FromID(int32_t process_id,
                                           int32_t routing_id) {
  for (RenderWidgetHostImpl* widget : AllWidgets()) {
    if (widget->GetProcess()->GetID() == process_id &&
        widget->GetRoutingID() == routing_id)
      return widget;
  }
  return nullptr;
}

// static
RenderWidgetHostImpl* RenderWidgetHostImpl::From(RenderWidgetHost* host) {
  return dynamic_cast<RenderWidgetHostImpl*>(host);
}

RenderWidgetHostImpl::RenderWidgetHostImpl(RenderProcessHost* process,
                                           int32_t routing_id,
                                           bool hidden)
    : process_(process), routing_id_(routing_id), is_hidden_(hidden) {
  process_->AddRoute(routing_id_, this);
  process_->AddObserver(this);
  AllWidgets().push_back(this);
}

RenderWidgetHostImpl::~RenderWidgetHostImpl() {
  view_.reset();
  auto& widgets = AllWidgets();
  widgets.erase(std::remove(widgets.begin(), widgets.end(), this),
                widgets.end());
  process_->RemoveObserver(this);
  // May schedule the process host's deletion.
  process_->RemoveRoute(routing_id_);
}

RenderProcessHost* RenderWidgetHostImpl::GetProcess() const {
  return process_;
}

int RenderWidgetHostImpl::GetRoutingID() const {
  return routing_id_;
}

bool RenderWidgetHostImpl::IsRenderView() const {
  return false;
}

void RenderWidgetHostImpl::Focus() {
  Send(new ViewMsg_SetFocus(routing_id_, true));
}

void RenderWidgetHostImpl::Blur() {
  Send(new ViewMsg_SetFocus(routing_id_, false));
}

void RenderWidgetHostImpl::WasShown() {
  if (!is_hidden_)
    return;
  is_hidden_ = false;
  Send(new ViewMsg_WasShown(routing_id_));
}

void RenderWidgetHostImpl::WasHidden() {
  if (is_hidden_)
    return;
  is_hidden_ = true;
  Send(new ViewMsg_WasHidden(routing_id_));
}

bool RenderWidgetHostImpl::is_hidden() const {
  return is_hidden_;
}

RenderWidgetHostView* RenderWidgetHostImpl::GetView() const {
  return view_.get();
}

void RenderWidgetHostImpl::set_renderer_initialized(bool initialized) {
  renderer_initialized_ = initialized;
  if (initialized && !view_)
    view_.reset(new RenderWidgetHostViewImpl(this));
  else if (!initialized)
    view_.reset();
  resize_sent_ = false;
}

void RenderWidgetHostImpl::WasResized() {
  if (!view_ || !renderer_initialized_)
    return;
  const gfx::Size size = view_->GetViewBounds().size();
  if (resize_sent_ && size == last_sent_size_)
    return;
  if (Send(new ViewMsg_Resize(routing_id_, size))) {
    resize_sent_ = true;
    last_sent_size_ = size;
  }
}

void RenderWidgetHostImpl::CopyFromBackingStore(
    const gfx::Rect& src_rect,
    const gfx::Size& dst_size,
    const base::Callback<void(bool, const SkBitmap&)>& callback) {
  SkBitmap result;
  const bool success = view_ && view_->backing_store() &&
                       view_->backing_store()->deepCopyTo(&result);
  // Always later, as a real copy would be.
  base::MessageLoop::current()->PostTask(
      FROM_HERE,
      base::Bind([](const base::Callback<void(bool, const SkBitmap&)>& done,
                    bool ok, const SkBitmap& bitmap) { done.Run(ok, bitmap); },
                 callback, success, result));
}

bool RenderWidgetHostImpl::Send(IPC::Message* message) {
  return process_->Send(message);
}

void RenderWidgetHostImpl::ForwardKeyboardEvent(
    const NativeWebKeyboardEvent& event) {
  if (!blink::WebInputEvent::IsKeyboardEventType(event.type))
    return;
  if (PreHandleKeyboardEvent(event))
    return;
  if (!renderer_initialized_ ||
      !Send(new InputMsg_HandleInputEvent(routing_id_, event))) {
    // No page to take it: the browser's keys still work.
    if (!event.skip_in_browser)
      OnUnhandledKeyboardEvent(event);
    return;
  }
  key_queue_.push_back(event);
  if (!key_ack_timeout_.IsRunning()) {
    key_ack_timeout_.Start(FROM_HERE,
                           base::TimeDelta::FromMilliseconds(kKeyAckTimeoutMs),
                           this, &RenderWidgetHostImpl::OnKeyAckTimeout);
  }
}

void RenderWidgetHostImpl::OnKeyAckTimeout() {
  stale_key_acks_ += static_cast<int>(key_queue_.size());
  std::deque<NativeWebKeyboardEvent> queue;
  queue.swap(key_queue_);
  for (const NativeWebKeyboardEvent& event : queue) {
    if (!event.skip_in_browser)
      OnUnhandledKeyboardEvent(event);
  }
}

void RenderWidgetHostImpl::ForwardMouseEvent(
    const blink::WebInputEvent& event) {
  if (!blink::WebInputEvent::IsMouseEventType(event.type) ||
      !renderer_initialized_)
    return;
  if (Send(new InputMsg_HandleInputEvent(routing_id_, event)))
    ++pending_mouse_events_;
}

void RenderWidgetHostImpl::OnInputEventAck(int type, bool handled) {
  if (blink::WebInputEvent::IsMouseEventType(type)) {
    if (pending_mouse_events_ > 0)
      --pending_mouse_events_;
    return;
  }
  if (!blink::WebInputEvent::IsKeyboardEventType(type))
    return;
  if (stale_key_acks_ > 0) {
    --stale_key_acks_;
    return;
  }
  // An acknowledgement that matches nothing sent is ignored.
  if (key_queue_.empty() || key_queue_.front().type != type)
    return;
  NativeWebKeyboardEvent event = key_queue_.front();
  key_queue_.pop_front();
  key_ack_timeout_.Stop();
  if (!key_queue_.empty()) {
    key_ack_timeout_.Start(FROM_HERE,
                           base::TimeDelta::FromMilliseconds(kKeyAckTimeoutMs),
                           this, &RenderWidgetHostImpl::OnKeyAckTimeout);
  }
  if (!handled && !event.skip_in_browser)
    OnUnhandledKeyboardEvent(event);
}

void RenderWidgetHostImpl::FlushKeyQueue() {
  std::deque<NativeWebKeyboardEvent> queue;
  queue.swap(key_queue_);
  pending_mouse_events_ = 0;
  // A new renderer answers nothing of the old one's.
  stale_key_acks_ = 0;
  key_ack_timeout_.Stop();
  for (const NativeWebKeyboardEvent& event : queue) {
    if (!event.skip_in_browser)
      OnUnhandledKeyboardEvent(event);
  }
}

bool RenderWidgetHostImpl::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RenderWidgetHostImpl, message)
  IPC_MESSAGE_HANDLER(InputHostMsg_HandleInputEvent_ACK, OnInputEventAck)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void RenderWidgetHostImpl::RenderProcessExited(RenderProcessHost* host,
                                               base::TerminationStatus status,
                                               int exit_code) {
  if (host != process_)
    return;
  set_renderer_initialized(false);
  FlushKeyQueue();
  RendererExited(status, exit_code);
}

}  // namespace content
