// The process's system-wide keyboard shortcuts: which accelerator belongs
// to which observer, and the platform registration behind it. Listening
// starts with the first registered accelerator and stops with the last.
// Every call must come on the UI thread.

#ifndef QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_H_
#define QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_H_

#include <map>

#include "ui/accelerators/accelerator.h"

namespace qvapi {

class GlobalShortcutListener {
 public:
  class Observer {
   public:
    virtual void OnKeyPressed(const ui::Accelerator& accelerator) = 0;

   protected:
    virtual ~Observer() = default;
  };

  // The process's listener, made on first use and never deleted.
  static GlobalShortcutListener* GetInstance();

  virtual ~GlobalShortcutListener();

  GlobalShortcutListener(const GlobalShortcutListener&) = delete;
  GlobalShortcutListener& operator=(const GlobalShortcutListener&) = delete;

  // False when shortcut handling is suspended, the accelerator is taken, or
  // the platform refuses it.
  bool RegisterAccelerator(const ui::Accelerator& accelerator,
                           Observer* observer);
  // Only |observer|'s own registration is removed.
  void UnregisterAccelerator(const ui::Accelerator& accelerator,
                             Observer* observer);
  // Tells the accelerator's observer, if any.
  void NotifyKeyPressed(const ui::Accelerator& accelerator);

  bool IsRegistered(const ui::Accelerator& accelerator) const {
    return accelerator_map_.count(accelerator) != 0;
  }
  bool IsEmpty() const { return accelerator_map_.empty(); }

 protected:
  GlobalShortcutListener();

  virtual void StartListening() = 0;
  virtual void StopListening() = 0;
  virtual bool RegisterAcceleratorImpl(const ui::Accelerator& accelerator) = 0;
  virtual void UnregisterAcceleratorImpl(
      const ui::Accelerator& accelerator) = 0;

 private:
  std::map<ui::Accelerator, Observer*> accelerator_map_;
  // Nothing suspends handling yet; kept so registration honours it.
  bool shortcut_handling_suspended_ = false;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_H_
