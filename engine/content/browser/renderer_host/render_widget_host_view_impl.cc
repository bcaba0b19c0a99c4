#include "content/browser/renderer_host/render_widget_host_view_impl.h"

#include "content/browser/renderer_host/render_widget_host_impl.h"
#include "content/common/view_messages.h"

namespace content {

RenderWidgetHostViewImpl::RenderWidgetHostViewImpl(RenderWidgetHostImpl* host)
    : host_(host) {}

RenderWidgetHostViewImpl::~RenderWidgetHostViewImpl() = default;

RenderWidgetHost* RenderWidgetHostViewImpl::GetRenderWidgetHost() const {
  return host_;
}

void RenderWidgetHostViewImpl::SetSize(const gfx::Size& size) {
  bounds_ = gfx::Rect(bounds_.x(), bounds_.y(), size.width(), size.height());
  host_->WasResized();
}

void RenderWidgetHostViewImpl::SetBounds(const gfx::Rect& rect) {
  bounds_ = rect;
  host_->WasResized();
}

gfx::Rect RenderWidgetHostViewImpl::GetViewBounds() const {
  return bounds_;
}

void RenderWidgetHostViewImpl::Show() {
  if (showing_)
    return;
  showing_ = true;
  host_->WasShown();
}

void RenderWidgetHostViewImpl::Hide() {
  if (!showing_)
    return;
  showing_ = false;
  host_->WasHidden();
}

bool RenderWidgetHostViewImpl::IsShowing() {
  return showing_;
}

void RenderWidgetHostViewImpl::Focus() {
  has_focus_ = true;
  host_->Focus();
}

void RenderWidgetHostViewImpl::Blur() {
  has_focus_ = false;
  host_->Blur();
}

bool RenderWidgetHostViewImpl::HasFocus() const {
  return has_focus_;
}

void RenderWidgetHostViewImpl::SetBackgroundColor(SkColor color) {
  const bool was_opaque = GetBackgroundOpaque();
  background_color_ = color;
  if (GetBackgroundOpaque() != was_opaque) {
    host_->Send(new ViewMsg_SetBackgroundOpaque(host_->GetRoutingID(),
                                                GetBackgroundOpaque()));
  }
}

void RenderWidgetHostViewImpl::SetBackgroundColorToDefault() {
  SetBackgroundColor(kDefaultBackgroundColor);
}

SkColor RenderWidgetHostViewImpl::GetBackgroundColor() const {
  return background_color_;
}

bool RenderWidgetHostViewImpl::GetBackgroundOpaque() const {
  return SkColorGetA(background_color_) == 0xFF;
}

void RenderWidgetHostViewImpl::SetBackingStoreForTesting(
    const SkBitmap& bitmap) {
  backing_store_.reset(new SkBitmap(bitmap));
}

}  // namespace content
