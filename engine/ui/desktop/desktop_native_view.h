// A node of the desktop's native view tree: a top-level window's root view
// and the child native views inside it (a web view's window, for example).
// gfx::NativeView and gfx::NativeWindow point at these.

#ifndef UI_DESKTOP_DESKTOP_NATIVE_VIEW_H_
#define UI_DESKTOP_DESKTOP_NATIVE_VIEW_H_

#include <optional>
#include <string>
#include <vector>

#include "ui/gfx/geometry/rect.h"

namespace ui {

class DesktopNativeView {
 public:
  // A root view when |parent| is null. A child is added to its parent.
  explicit DesktopNativeView(const std::string& name,
                             DesktopNativeView* parent = nullptr);
  // Children are detached (left without a parent), not deleted.
  ~DesktopNativeView();

  DesktopNativeView(const DesktopNativeView&) = delete;
  DesktopNativeView& operator=(const DesktopNativeView&) = delete;

  // False for pointers that are not a live view, so stand-in calls given a
  // stale handle fail cleanly.
  static bool IsLive(const void* view);

  const std::string& name() const { return name_; }
  DesktopNativeView* parent() const { return parent_; }
  const std::vector<DesktopNativeView*>& children() const { return children_; }
  DesktopNativeView* GetRoot();

  // True when |view| is this view or lies below it.
  bool Contains(const DesktopNativeView* view) const;

  // The desktop window the tree belongs to (set on the root), or 0.
  int window_id() const;
  void set_window_id(int id) { window_id_ = id; }

  // The view's own window region (SetWindowRgn on a child window).
  const std::optional<std::vector<gfx::Rect>>& region() const {
    return region_;
  }
  void set_region(std::optional<std::vector<gfx::Rect>> region) {
    region_ = std::move(region);
  }

  // Named properties (SetProp): opaque pointers.
  void SetProperty(const std::string& key, void* value);
  void* GetProperty(const std::string& key) const;

 private:
  std::string name_;
  DesktopNativeView* parent_;
  std::vector<DesktopNativeView*> children_;
  int window_id_ = 0;
  std::optional<std::vector<gfx::Rect>> region_;
  std::vector<std::pair<std::string, void*>> properties_;
};

}  // namespace ui

namespace gfx {
typedef ui::DesktopNativeView* NativeView;
typedef ui::DesktopNativeView* NativeWindow;
}  // namespace gfx

#endif  // UI_DESKTOP_DESKTOP_NATIVE_VIEW_H_
