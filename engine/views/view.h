// A rectangle in a widget's view tree. Children are owned by their parent
// unless set_owned_by_client() was called.

#ifndef VIEWS_VIEW_H_
#define VIEWS_VIEW_H_

#include <memory>
#include <string>
#include <vector>

#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"
#include "views/background.h"

namespace ui {
class KeyEvent;
class MouseEvent;
}

namespace views {

class FocusManager;
class View;
class Widget;

struct ViewHierarchyChangedDetails {
  bool is_add = false;
  View* parent = nullptr;  // The parent |child| was added to or removed from.
  View* child = nullptr;
  View* move_view = nullptr;
};

class View {
 public:
  View();
  virtual ~View();

  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Tree. Adding a view that has a parent moves it; adding an ancestor of
  // this view (which would make a cycle) is refused.
  void AddChildView(View* view);
  void AddChildViewAt(View* view, int index);
  void RemoveChildView(View* view);
  void RemoveAllChildViews(bool delete_children);
  int child_count() const { return static_cast<int>(children_.size()); }
  View* child_at(int index) const;
  int GetIndexOf(const View* view) const;
  View* parent() const { return parent_; }
  bool Contains(const View* view) const;
  void set_owned_by_client() { owned_by_client_ = true; }
  bool owned_by_client() const { return owned_by_client_; }

  virtual Widget* GetWidget();
  const Widget* GetWidget() const;
  virtual FocusManager* GetFocusManager();

  // Geometry, in the parent's coordinates.
  void SetBounds(int x, int y, int width, int height);
  void SetBoundsRect(const gfx::Rect& bounds);
  void SetSize(const gfx::Size& size);
  void SetPosition(const gfx::Point& position);
  const gfx::Rect& bounds() const { return bounds_; }
  int x() const { return bounds_.x(); }
  int y() const { return bounds_.y(); }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  gfx::Size size() const { return bounds_.size(); }
  gfx::Rect GetLocalBounds() const { return gfx::Rect(bounds_.size()); }
  // The view's bounds in screen coordinates (through its widget).
  gfx::Rect GetBoundsInScreen() const;
  static void ConvertPointToScreen(const View* src, gfx::Point* point);

  virtual gfx::Size GetPreferredSize() const;
  void SetPreferredSize(const gfx::Size& size);
  virtual gfx::Size GetMinimumSize() const;
  // A 0 dimension means no limit.
  virtual gfx::Size GetMaximumSize() const;

  // Lays out the children; the default gives each child its own bounds
  // unchanged and lays them out in turn.
  virtual void Layout();
  void InvalidateLayout() { needs_layout_ = true; }

  void SetVisible(bool visible);
  bool visible() const { return visible_; }
  // Visible and every ancestor visible.
  bool IsDrawn() const;
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  void set_background(Background* background);
  const Background* background() const { return background_.get(); }
  // Counts repaint requests (there is no painting on this desktop).
  void SchedulePaint();
  int schedule_paint_count() const { return schedule_paint_count_; }

  // Focus.
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool focusable() const { return focusable_; }
  bool IsFocusable() const { return focusable_ && enabled_ && IsDrawn(); }
  void RequestFocus();
  bool HasFocus() const;
  virtual void OnFocus() {}
  virtual void OnBlur() {}

  // A key pressed while this view has focus and no accelerator took it.
  // True when handled.
  virtual bool OnKeyPressed(const ui::KeyEvent& event) { return false; }
  virtual bool OnKeyReleased(const ui::KeyEvent& event) { return false; }
  // A view that shows a page takes keys before the window's accelerators:
  // the page decides first, and what it leaves comes back to the window
  // (NativeWindow::HandleKeyboardEvent).
  virtual bool HandlesKeysBeforeAccelerators() const { return false; }
  // Text the user typed while this view has focus (no named field).
  virtual bool OnTextTyped(const std::u16string& text) { return false; }
  // A mouse event at a point of this view (its own coordinates). True when
  // handled; otherwise the parent is offered it.
  virtual bool OnMouseEvent(const ui::MouseEvent& event) { return false; }

  int id() const { return id_; }
  void set_id(int id) { id_ = id; }
  virtual const char* GetClassName() const;

  // The deepest visible view at |point| (in this view's coordinates).
  virtual View* GetEventHandlerForPoint(const gfx::Point& point);
  virtual bool HitTestPoint(const gfx::Point& point) const;

 protected:
  virtual void ViewHierarchyChanged(
      const ViewHierarchyChangedDetails& details) {}
  virtual void OnBoundsChanged(const gfx::Rect& previous_bounds) {}
  virtual void VisibilityChanged(View* starting_from, bool is_visible) {}
  virtual void ChildPreferredSizeChanged(View* child) {}
  // After SetEnabled() changed the state.
  virtual void OnEnabledChanged() {}

 private:
  friend class Widget;

  void NotifyHierarchyChanged(const ViewHierarchyChangedDetails& details);
  void PropagateVisibility(View* start, bool visible);
  // The widget of a root view.
  void set_widget(Widget* widget) { widget_ = widget; }

  View* parent_ = nullptr;
  Widget* widget_ = nullptr;  // Set on a widget's root view only.
  std::vector<View*> children_;
  bool owned_by_client_ = false;
  gfx::Rect bounds_;
  gfx::Size preferred_size_;
  bool has_preferred_size_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool focusable_ = false;
  bool needs_layout_ = true;
  int id_ = 0;
  int schedule_paint_count_ = 0;
  std::unique_ptr<Background> background_;
};

}  // namespace views

#endif  // VIEWS_VIEW_H_
