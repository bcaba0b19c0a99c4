#include "ui/desktop/desktop_native_view.h"

#include <algorithm>
#include <set>

#include "ui/desktop/desktop.h"

namespace ui {

namespace {

std::set<const void*>& LiveViews() {
  static std::set<const void*>* views = new std::set<const void*>();
  return *views;
}

}  // namespace

DesktopNativeView::DesktopNativeView(const std::string& name,
                                     DesktopNativeView* parent)
    : name_(name), parent_(parent) {
  if (parent_)
    parent_->children_.push_back(this);
  LiveViews().insert(this);
}

DesktopNativeView::~DesktopNativeView() {
  Desktop::OnNativeViewDestroying(this);
  LiveViews().erase(this);
  for (DesktopNativeView* child : children_)
    child->parent_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this),
                   siblings.end());
  }
}

// static
bool DesktopNativeView::IsLive(const void* view) {
  return view && LiveViews().count(view) > 0;
}

DesktopNativeView* DesktopNativeView::GetRoot() {
  DesktopNativeView* view = this;
  while (view->parent_)
    view = view->parent_;
  return view;
}

bool DesktopNativeView::Contains(const DesktopNativeView* view) const {
  for (const DesktopNativeView* v = view; v; v = v->parent_) {
    if (v == this)
      return true;
  }
  return false;
}

int DesktopNativeView::window_id() const {
  const DesktopNativeView* view = this;
  while (view->parent_)
    view = view->parent_;
  return view->window_id_;
}

void DesktopNativeView::SetProperty(const std::string& key, void* value) {
  for (auto& property : properties_) {
    if (property.first == key) {
      property.second = value;
      return;
    }
  }
  properties_.emplace_back(key, value);
}

void* DesktopNativeView::GetProperty(const std::string& key) const {
  for (const auto& property : properties_) {
    if (property.first == key)
      return property.second;
  }
  return nullptr;
}

}  // namespace ui
