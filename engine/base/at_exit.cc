// Copyright (c) The qv authors.

#include "base/at_exit.h"

#include <atomic>

#include "base/logging.h"

namespace base {

namespace {
// The innermost manager; registration and removal happen on the thread that
// owns the managers (main), lookups from any thread.
std::atomic<AtExitManager*> g_top_manager{nullptr};
}  // namespace

AtExitManager::AtExitManager() : AtExitManager(false) {}

AtExitManager::AtExitManager(bool shadow)
    : next_manager_(g_top_manager.load()) {
  // A second plain manager would hide the first by accident.
  CHECK(shadow || !next_manager_) << "Tried to make two AtExitManagers";
  g_top_manager.store(this);
}

AtExitManager::~AtExitManager() {
  if (g_top_manager.load() != this) {
    LOG(ERROR) << "AtExitManager destroyed out of order";
    return;
  }
  ProcessCallbacksNow();
  g_top_manager.store(next_manager_);
}

// static
bool AtExitManager::RegisterCallback(AtExitCallbackType func, void* param) {
  AtExitManager* manager = g_top_manager.load();
  if (!manager || !func)
    return false;
  std::lock_guard<std::mutex> guard(manager->lock_);
  manager->stack_.emplace_back(func, param);
  return true;
}

// static
void AtExitManager::ProcessCallbacksNow() {
  AtExitManager* manager = g_top_manager.load();
  if (!manager)
    return;
  for (;;) {
    std::pair<AtExitCallbackType, void*> callback;
    {
      std::lock_guard<std::mutex> guard(manager->lock_);
      if (manager->stack_.empty())
        return;
      callback = manager->stack_.back();
      manager->stack_.pop_back();
    }
    // Without the lock: a callback may register more.
    callback.first(callback.second);
  }
}

// static
bool AtExitManager::IsActive() {
  return g_top_manager.load() != nullptr;
}

}  // namespace base
