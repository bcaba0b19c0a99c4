/*
 * Delivers notifications to observers on the thread that created the service. Observers sit in
 * lists keyed by type and source, and Notify() walks up to four of them: the given type and the
 * wildcard type, each for all sources and for the given source. Observers may add, remove or
 * notify again while being called, so notify_depth_ counts the running Notify() calls, and a
 * removal leaves a null slot until the outermost call ends and Compact() clears it.
 */
#include "content/browser/notification_service_impl.h"

#include <algorithm>

#include "base/logging.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_types.h"

namespace content {

namespace {
// Set by the constructor and cleared by the destructor, so the service has to be destroyed on the
// thread that created it.
thread_local NotificationServiceImpl* g_current_service = nullptr;
}  // namespace

NotificationService* NotificationService::Current() {
  return g_current_service;
}

NotificationService* NotificationService::Create() {
  return new NotificationServiceImpl();
}

NotificationServiceImpl* NotificationServiceImpl::current() {
  return g_current_service;
}

NotificationServiceImpl::NotificationServiceImpl() {
  CHECK(!g_current_service) << "a thread has one notification service";
  g_current_service = this;
}

NotificationServiceImpl::~NotificationServiceImpl() {
  g_current_service = nullptr;
}

void NotificationServiceImpl::AddObserver(NotificationObserver* observer,
                                          int type,
                                          const NotificationSource& source) {
  // Null is refused because a null entry marks a removed observer, which Deliver() skips and
  // Compact() drops.
  if (!observer) {
    LOG(ERROR) << "Null notification observer for type " << type;
    return;
  }
  ObserverVector& list = observers_[Key(type, source.map_key())];
  if (std::find(list.begin(), list.end(), observer) != list.end()) {
    LOG(ERROR) << "Notification observer added twice for type " << type;
    return;
  }
  list.push_back(observer);
}

void NotificationServiceImpl::RemoveObserver(NotificationObserver* observer,
                                             int type,
                                             const NotificationSource& source) {
  auto it = observers_.find(Key(type, source.map_key()));
  if (it == observers_.end())
    return;
  auto entry = std::find(it->second.begin(), it->second.end(), observer);
  if (entry == it->second.end())
    return;
  // Erasing here would shift the list under Deliver(). With A, B, C and A removing itself at index
  // 0, B would move to 0 and the loop would go on at 1 with C, missing B.
  if (notify_depth_ > 0) {
    *entry = nullptr;  // Compacted when delivery ends.
  } else {
    it->second.erase(entry);
    if (it->second.empty())
      observers_.erase(it);
  }
}

void NotificationServiceImpl::Deliver(const Key& key,
                                      int type,
                                      const NotificationSource& source,
                                      const NotificationDetails& details) {
  // Index-based: observers added during delivery go to the end and are
  // called too; removed ones are nulled.
  for (size_t i = 0;; ++i) {
    // Looked up again for each index, because Observe() may have added to the list and moved its
    // storage.
    auto it = observers_.find(key);
    if (it == observers_.end() || i >= it->second.size())
      return;
    NotificationObserver* observer = it->second[i];
    if (observer)
      observer->Observe(type, source, details);
  }
}

void NotificationServiceImpl::Notify(int type,
                                     const NotificationSource& source,
                                     const NotificationDetails& details) {
  if (type == NOTIFICATION_ALL) {
    LOG(ERROR) << "NOTIFICATION_ALL is for registering, not for sending";
    return;
  }
  ++notify_depth_;
  const uintptr_t all_sources = AllSources().map_key();
  // Every observer of the type from all sources, then those of this source.
  Deliver(Key(type, all_sources), type, source, details);
  // For AllSources() itself both keys are equal, and a second pass would call the same observers
  // twice.
  if (source.map_key() != all_sources)
    Deliver(Key(type, source.map_key()), type, source, details);
  Deliver(Key(NOTIFICATION_ALL, all_sources), type, source, details);
  if (source.map_key() != all_sources)
    Deliver(Key(NOTIFICATION_ALL, source.map_key()), type, source, details);
  // A nested Notify() takes the depth from 2 to 1 and leaves the null slots, as the outer loop's
  // index still counts them.
  if (--notify_depth_ == 0)
    Compact();
}

void NotificationServiceImpl::Compact() {
  for (auto it = observers_.begin(); it != observers_.end();) {
    ObserverVector& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.empty())
      it = observers_.erase(it);
    else
      ++it;
  }
}

}  // namespace content
