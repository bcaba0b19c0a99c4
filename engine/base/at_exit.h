// Copyright (c) The qv authors.
// AtExitManager: callbacks run when the manager is destroyed (or on
// ProcessCallbacksNow()), last registered first. Usually one manager lives
// on main()'s stack. A newer manager hides the previous one until it goes
// away (ShadowingAtExitManager says so on purpose, for tests). Each callback
// runs once: a list that was processed is empty afterwards. Thread-safe.

#ifndef BASE_AT_EXIT_H_
#define BASE_AT_EXIT_H_

#include <mutex>
#include <utility>
#include <vector>

namespace base {

class AtExitManager {
 public:
  typedef void (*AtExitCallbackType)(void*);

  AtExitManager();
  AtExitManager(const AtExitManager&) = delete;
  AtExitManager& operator=(const AtExitManager&) = delete;
  // Runs the callbacks and unregisters this manager.
  ~AtExitManager();

  // Registers with the innermost manager. Without any manager the callback
  // is dropped (and never runs); returns whether it was registered.
  static bool RegisterCallback(AtExitCallbackType func, void* param);

  // Runs the callbacks of the innermost manager now. Callbacks registered
  // while they run are run too.
  static void ProcessCallbacksNow();

  static bool IsActive();

 protected:
  // With |shadow|, a manager may exist already; it is hidden meanwhile.
  explicit AtExitManager(bool shadow);

 private:
  void RunCallbacks();

  std::mutex lock_;
  std::vector<std::pair<AtExitCallbackType, void*>> stack_;
  AtExitManager* next_manager_;
};

// For tests: an AtExitManager that may be nested in another.
class ShadowingAtExitManager : public AtExitManager {
 public:
  ShadowingAtExitManager() : AtExitManager(true) {}
};

}  // namespace base

#endif  // BASE_AT_EXIT_H_
