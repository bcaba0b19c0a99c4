/*
 * Holds one contents view and stretches it over the whole client area. Size queries are passed on
 * to that view and give an empty size without one, while close requests are accepted by default.
 */
#include "views/window/client_view.h"

#include "views/window/hit_test.h"

namespace views {

ClientView::ClientView(Widget* widget, View* contents_view)
    : widget_(widget), contents_view_(contents_view) {
  if (contents_view_)
    AddChildView(contents_view_);
}

ClientView::~ClientView() = default;

bool ClientView::CanClose() {
  return true;
}

int ClientView::NonClientHitTest(const gfx::Point& point) {
  return bounds().Contains(point) ? HTCLIENT : HTNOWHERE;
}

void ClientView::set_contents_view(View* contents_view) {
  if (contents_view_ == contents_view)
    return;
  // The old view is only detached, not deleted; its owner still has to dispose of it.
  if (contents_view_)
    RemoveChildView(contents_view_);
  contents_view_ = contents_view;
  if (contents_view_)
    AddChildView(contents_view_);
  // The new view has to be given this view's bounds.
  Layout();
}

gfx::Size ClientView::GetPreferredSize() const {
  return contents_view_ ? contents_view_->GetPreferredSize() : gfx::Size();
}

gfx::Size ClientView::GetMinimumSize() const {
  return contents_view_ ? contents_view_->GetMinimumSize() : gfx::Size();
}

gfx::Size ClientView::GetMaximumSize() const {
  return contents_view_ ? contents_view_->GetMaximumSize() : gfx::Size();
}

void ClientView::Layout() {
  // Bounds are set before the base class lays out.
  if (contents_view_)
    contents_view_->SetBoundsRect(GetLocalBounds());
  View::Layout();
}

const char* ClientView::GetClassName() const {
  return "ClientView";
}

}  // namespace views
