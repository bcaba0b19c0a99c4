// Keyboard focus inside one widget and the widget's accelerators.

#ifndef VIEWS_FOCUS_FOCUS_MANAGER_H_
#define VIEWS_FOCUS_FOCUS_MANAGER_H_

#include <list>
#include <map>
#include <vector>

#include "ui/accelerators/accelerator.h"

namespace views {

class View;
class Widget;

class FocusChangeListener {
 public:
  virtual void OnWillChangeFocus(View* focused_before, View* focused_now) = 0;
  virtual void OnDidChangeFocus(View* focused_before, View* focused_now) = 0;

 protected:
  virtual ~FocusChangeListener() = default;
};

class FocusManager {
 public:
  enum FocusChangeReason {
    kReasonFocusTraversal,
    kReasonFocusRestore,
    kReasonDirectFocusChange,
  };
  // The engine's spelling used by callers.
  static constexpr FocusChangeReason kReasonDirectChange =
      kReasonDirectFocusChange;

  enum HandlerPriority { kNormalPriority, kHighPriority };

  explicit FocusManager(Widget* widget);
  ~FocusManager();

  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;

  View* GetFocusedView() { return focused_view_; }
  // Views outside the widget are refused.
  void SetFocusedViewWithReason(View* view, FocusChangeReason reason);
  void SetFocusedView(View* view) {
    SetFocusedViewWithReason(view, kReasonDirectFocusChange);
  }
  void ClearFocus() { SetFocusedView(nullptr); }
  FocusChangeReason focus_change_reason() const { return reason_; }

  // Keeps the focused view across deactivation.
  void StoreFocusedView();
  bool RestoreFocusedView();

  void AddFocusChangeListener(FocusChangeListener* listener);
  void RemoveFocusChangeListener(FocusChangeListener* listener);

  // Accelerators. High-priority targets are offered a key first; within a
  // priority the most recently registered target goes first. A target may
  // register the same accelerator once.
  void RegisterAccelerator(const ui::Accelerator& accelerator,
                           HandlerPriority priority,
                           ui::AcceleratorTarget* target);
  void UnregisterAccelerator(const ui::Accelerator& accelerator,
                             ui::AcceleratorTarget* target);
  void UnregisterAccelerators(ui::AcceleratorTarget* target);
  // True when a target handled it.
  bool ProcessAccelerator(const ui::Accelerator& accelerator);
  bool IsAcceleratorRegistered(const ui::Accelerator& accelerator) const;
  bool HasPriorityHandler(const ui::Accelerator& accelerator) const;
  ui::AcceleratorTarget* GetCurrentTargetForAccelerator(
      const ui::Accelerator& accelerator) const;

  // Called by views leaving the tree or hiding.
  void ViewRemoved(View* removed);
  void ViewHidden(View* hidden);

 private:
  struct Entry {
    ui::AcceleratorTarget* target;
    HandlerPriority priority;
  };

  Widget* widget_;
  View* focused_view_ = nullptr;
  View* stored_view_ = nullptr;
  FocusChangeReason reason_ = kReasonDirectFocusChange;
  std::vector<FocusChangeListener*> listeners_;
  std::map<ui::Accelerator, std::list<Entry>> accelerators_;
};

}  // namespace views

#endif  // VIEWS_FOCUS_FOCUS_MANAGER_H_
