/*
 * Supplies a widget delegate's default behaviour and a variant that serves as its own contents
 * view. CreateClientView wraps whatever GetContentsView returns, so overriding GetContentsView
 * alone changes what fills the window.
 */
#include "views/widget/widget_delegate.h"

#include "views/widget/widget.h"
#include "views/window/client_view.h"

namespace views {

WidgetDelegate::WidgetDelegate() = default;

WidgetDelegate::~WidgetDelegate() {
  // Still null if the default GetContentsView never ran; deleting null does nothing.
  delete default_contents_view_;
}

NonClientFrameView* WidgetDelegate::CreateNonClientFrameView(Widget* widget) {
  return nullptr;
}

ClientView* WidgetDelegate::CreateClientView(Widget* widget) {
  return new ClientView(widget, GetContentsView());
}

View* WidgetDelegate::GetContentsView() {
  if (!default_contents_view_) {
    default_contents_view_ = new View();
    // The destructor above deletes this view, so the view tree must not delete it too.
    default_contents_view_->set_owned_by_client();
  }
  return default_contents_view_;
}

WidgetDelegateView::WidgetDelegateView() {
  // The delegate decides when it dies (DeleteDelegate), not the tree.
  set_owned_by_client();
}

WidgetDelegateView::~WidgetDelegateView() = default;

void WidgetDelegateView::DeleteDelegate() {
  delete this;
}

Widget* WidgetDelegateView::GetWidget() {
  // The qualifier matters: an unqualified call would recurse into this override.
  return View::GetWidget();
}

const Widget* WidgetDelegateView::GetWidget() const {
  return View::GetWidget();
}

View* WidgetDelegateView::GetContentsView() {
  return this;
}

const char* WidgetDelegateView::GetClassName() const {
  return "WidgetDelegateView";
}

}  // namespace views
