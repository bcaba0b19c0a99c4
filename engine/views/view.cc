#include "views/view.h"

#include <algorithm>

#include "views/focus/focus_manager.h"
#include "views/widget/widget.h"

namespace views {

View::View() = default;

View::~View() {
  if (parent_)
    parent_->RemoveChildView(this);
  // The focus manager must not keep a pointer to a dead view.
  if (FocusManager* focus_manager = GetFocusManager())
    focus_manager->ViewRemoved(this);
  std::vector<View*> children;
  children.swap(children_);
  for (View* child : children) {
    child->parent_ = nullptr;
    if (!child->owned_by_client_)
      delete child;
  }
}

void View::AddChildView(View* view) {
  AddChildViewAt(view, child_count());
}

void View::AddChildViewAt(View* view, int index) {
  if (!view || view == this || view->Contains(this))
    return;
  if (view->parent_ == this) {
    // Reordering within the same parent.
    int current = GetIndexOf(view);
    children_.erase(children_.begin() + current);
    index = std::clamp(index, 0, child_count());
    children_.insert(children_.begin() + index, view);
    return;
  }
  if (view->parent_)
    view->parent_->RemoveChildView(view);
  index = std::clamp(index, 0, child_count());
  children_.insert(children_.begin() + index, view);
  view->parent_ = this;
  ViewHierarchyChangedDetails details;
  details.is_add = true;
  details.parent = this;
  details.child = view;
  // The engine tells every view of both the new subtree and the ancestors.
  for (View* v = this; v; v = v->parent_)
    v->ViewHierarchyChanged(details);
  view->NotifyHierarchyChanged(details);
  InvalidateLayout();
}

void View::NotifyHierarchyChanged(const ViewHierarchyChangedDetails& details) {
  ViewHierarchyChanged(details);
  std::vector<View*> children = children_;
  for (View* child : children)
    child->NotifyHierarchyChanged(details);
}

void View::RemoveChildView(View* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end())
    return;
  if (FocusManager* focus_manager = GetFocusManager())
    focus_manager->ViewRemoved(view);
  children_.erase(it);
  view->parent_ = nullptr;
  ViewHierarchyChangedDetails details;
  details.is_add = false;
  details.parent = this;
  details.child = view;
  for (View* v = this; v; v = v->parent_)
    v->ViewHierarchyChanged(details);
  view->NotifyHierarchyChanged(details);
  InvalidateLayout();
}

void View::RemoveAllChildViews(bool delete_children) {
  while (!children_.empty()) {
    View* child = children_.front();
    RemoveChildView(child);
    if (delete_children && !child->owned_by_client_)
      delete child;
  }
}

View* View::child_at(int index) const {
  if (index < 0 || index >= child_count())
    return nullptr;
  return children_[index];
}

int View::GetIndexOf(const View* view) const {
  auto it = std::find(children_.begin(), children_.end(), view);
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

bool View::Contains(const View* view) const {
  for (const View* v = view; v; v = v->parent_) {
    if (v == this)
      return true;
  }
  return false;
}

Widget* View::GetWidget() {
  View* root = this;
  while (root->parent_)
    root = root->parent_;
  return root->widget_;
}

const Widget* View::GetWidget() const {
  return const_cast<View*>(this)->GetWidget();
}

FocusManager* View::GetFocusManager() {
  Widget* widget = GetWidget();
  return widget ? widget->GetFocusManager() : nullptr;
}

void View::SetBounds(int x, int y, int width, int height) {
  SetBoundsRect(gfx::Rect(x, y, width, height));
}

void View::SetBoundsRect(const gfx::Rect& bounds) {
  if (bounds == bounds_) {
    if (needs_layout_) {
      needs_layout_ = false;
      Layout();
    }
    return;
  }
  gfx::Rect previous = bounds_;
  bounds_ = bounds;
  OnBoundsChanged(previous);
  if (previous.size() != bounds_.size() || needs_layout_) {
    needs_layout_ = false;
    Layout();
  }
}

void View::SetSize(const gfx::Size& size) {
  SetBoundsRect(gfx::Rect(bounds_.origin(), size));
}

void View::SetPosition(const gfx::Point& position) {
  SetBoundsRect(gfx::Rect(position, bounds_.size()));
}

gfx::Rect View::GetBoundsInScreen() const {
  gfx::Point origin;
  ConvertPointToScreen(this, &origin);
  return gfx::Rect(origin, bounds_.size());
}

// static
void View::ConvertPointToScreen(const View* src, gfx::Point* point) {
  if (!src || !point)
    return;
  const View* v = src;
  for (; v->parent_; v = v->parent_)
    point->Offset(v->bounds_.x(), v->bounds_.y());
  // |v| is the root: it covers the widget's whole window.
  if (v->widget_) {
    gfx::Rect window = v->widget_->GetWindowBoundsInScreen();
    point->Offset(window.x(), window.y());
  }
}

gfx::Size View::GetPreferredSize() const {
  return has_preferred_size_ ? preferred_size_ : gfx::Size();
}

void View::SetPreferredSize(const gfx::Size& size) {
  preferred_size_ = size;
  has_preferred_size_ = true;
  if (parent_)
    parent_->ChildPreferredSizeChanged(this);
}

gfx::Size View::GetMinimumSize() const {
  return GetPreferredSize();
}

gfx::Size View::GetMaximumSize() const {
  return gfx::Size();
}

void View::Layout() {
  needs_layout_ = false;
  for (View* child : children_) {
    if (child->needs_layout_) {
      child->needs_layout_ = false;
      child->Layout();
    }
  }
}

void View::SetVisible(bool visible) {
  if (visible == visible_)
    return;
  visible_ = visible;
  if (!visible) {
    if (FocusManager* focus_manager = GetFocusManager())
      focus_manager->ViewHidden(this);
  }
  PropagateVisibility(this, visible);
  if (parent_)
    parent_->InvalidateLayout();
  SchedulePaint();
}

void View::PropagateVisibility(View* start, bool visible) {
  VisibilityChanged(start, visible);
  for (View* child : children_)
    child->PropagateVisibility(start, visible);
}

bool View::IsDrawn() const {
  for (const View* v = this; v; v = v->parent_) {
    if (!v->visible_)
      return false;
  }
  return true;
}

void View::SetEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  OnEnabledChanged();
  SchedulePaint();
}

void View::set_background(Background* background) {
  background_.reset(background);
}

void View::SchedulePaint() {
  ++schedule_paint_count_;
}

void View::RequestFocus() {
  FocusManager* focus_manager = GetFocusManager();
  if (focus_manager && IsFocusable())
    focus_manager->SetFocusedView(this);
}

bool View::HasFocus() const {
  const Widget* widget = GetWidget();
  return widget && const_cast<Widget*>(widget)->GetFocusManager() &&
         const_cast<Widget*>(widget)->GetFocusManager()->GetFocusedView() ==
             this;
}

const char* View::GetClassName() const {
  return "View";
}

bool View::HitTestPoint(const gfx::Point& point) const {
  return GetLocalBounds().Contains(point);
}

View* View::GetEventHandlerForPoint(const gfx::Point& point) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    View* child = *it;
    if (!child->visible_)
      continue;
    gfx::Point local(point.x() - child->x(), point.y() - child->y());
    if (child->HitTestPoint(local))
      return child->GetEventHandlerForPoint(local);
  }
  return this;
}

}  // namespace views
