#include "views/focus/focus_manager.h"

#include <algorithm>

#include "views/view.h"
#include "views/widget/widget.h"

namespace views {

FocusManager::FocusManager(Widget* widget) : widget_(widget) {}

FocusManager::~FocusManager() = default;

void FocusManager::SetFocusedViewWithReason(View* view,
                                            FocusChangeReason reason) {
  if (view == focused_view_)
    return;
  if (view && view->GetWidget() != widget_)
    return;
  View* before = focused_view_;
  std::vector<FocusChangeListener*> listeners = listeners_;
  for (FocusChangeListener* listener : listeners)
    listener->OnWillChangeFocus(before, view);
  reason_ = reason;
  focused_view_ = view;
  if (before)
    before->OnBlur();
  if (view)
    view->OnFocus();
  for (FocusChangeListener* listener : listeners)
    listener->OnDidChangeFocus(before, view);
}

void FocusManager::StoreFocusedView() {
  stored_view_ = focused_view_;
}

bool FocusManager::RestoreFocusedView() {
  if (!stored_view_)
    return false;
  SetFocusedViewWithReason(stored_view_, kReasonFocusRestore);
  return focused_view_ == stored_view_;
}

void FocusManager::AddFocusChangeListener(FocusChangeListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) ==
      listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void FocusManager::RemoveFocusChangeListener(FocusChangeListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                   listeners_.end());
}

void FocusManager::RegisterAccelerator(const ui::Accelerator& accelerator,
                                       HandlerPriority priority,
                                       ui::AcceleratorTarget* target) {
  if (!target)
    return;
  std::list<Entry>& targets = accelerators_[accelerator];
  for (const Entry& entry : targets) {
    if (entry.target == target)
      return;
  }
  // High priority entries stay in front; newer ones go first within each
  // priority.
  auto it = targets.begin();
  if (priority == kNormalPriority) {
    while (it != targets.end() && it->priority == kHighPriority)
      ++it;
  }
  targets.insert(it, Entry{target, priority});
}

void FocusManager::UnregisterAccelerator(const ui::Accelerator& accelerator,
                                         ui::AcceleratorTarget* target) {
  auto found = accelerators_.find(accelerator);
  if (found == accelerators_.end())
    return;
  found->second.remove_if(
      [target](const Entry& entry) { return entry.target == target; });
  if (found->second.empty())
    accelerators_.erase(found);
}

void FocusManager::UnregisterAccelerators(ui::AcceleratorTarget* target) {
  for (auto it = accelerators_.begin(); it != accelerators_.end();) {
    it->second.remove_if(
        [target](const Entry& entry) { return entry.target == target; });
    if (it->second.empty())
      it = accelerators_.erase(it);
    else
      ++it;
  }
}

bool FocusManager::ProcessAccelerator(const ui::Accelerator& accelerator) {
  auto found = accelerators_.find(accelerator);
  if (found == accelerators_.end())
    return false;
  // Targets may unregister while handling; work on a copy and skip those
  // that are gone.
  std::list<Entry> targets = found->second;
  for (const Entry& entry : targets) {
    auto current = accelerators_.find(accelerator);
    if (current == accelerators_.end())
      return false;
    bool still_registered =
        std::any_of(current->second.begin(), current->second.end(),
                    [&](const Entry& e) { return e.target == entry.target; });
    if (!still_registered || !entry.target->CanHandleAccelerators())
      continue;
    if (entry.target->AcceleratorPressed(accelerator))
      return true;
  }
  return false;
}

bool FocusManager::IsAcceleratorRegistered(
    const ui::Accelerator& accelerator) const {
  return accelerators_.count(accelerator) > 0;
}

bool FocusManager::HasPriorityHandler(
    const ui::Accelerator& accelerator) const {
  auto found = accelerators_.find(accelerator);
  return found != accelerators_.end() && !found->second.empty() &&
         found->second.front().priority == kHighPriority;
}

ui::AcceleratorTarget* FocusManager::GetCurrentTargetForAccelerator(
    const ui::Accelerator& accelerator) const {
  auto found = accelerators_.find(accelerator);
  if (found == accelerators_.end())
    return nullptr;
  for (const Entry& entry : found->second) {
    if (entry.target->CanHandleAccelerators())
      return entry.target;
  }
  return nullptr;
}

void FocusManager::ViewRemoved(View* removed) {
  if (stored_view_ && removed->Contains(stored_view_))
    stored_view_ = nullptr;
  if (focused_view_ && removed->Contains(focused_view_)) {
    // No listener calls into a half-removed tree; just drop focus.
    focused_view_ = nullptr;
  }
}

void FocusManager::ViewHidden(View* hidden) {
  if (focused_view_ && hidden->Contains(focused_view_))
    ClearFocus();
}

}  // namespace views
