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
  // Two plain managers usually mean two owners of the process's exit work;
  // the newer one shadows the older, as a ShadowingAtExitManager would.
  DLOG_IF(WARNING, !shadow && next_manager_)
      << "An AtExitManager already exists; the new one shadows it";
  g_top_manager.store(this);
}

AtExitManager::~AtExitManager() {
  RunCallbacks();
  if (g_top_manager.load() == this) {
    g_top_manager.store(next_manager_);
    return;
  }
  // Destroyed out of order: unlink it so no manager points at it.
  for (AtExitManager* m = g_top_manager.load(); m; m = m->next_manager_) {
    if (m->next_manager_ == this) {
      m->next_manager_ = next_manager_;
      break;
    }
  }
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
  if (manager)
    manager->RunCallbacks();
}

void AtExitManager::RunCallbacks() {
  for (;;) {
    std::pair<AtExitCallbackType, void*> callback;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stack_.empty())
        return;
      callback = stack_.back();
      stack_.pop_back();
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
