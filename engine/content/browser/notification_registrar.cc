/*
 * Keeps a list of the registrations made through one object, so that they can all be undone when
 * that object is destroyed. Add() stores an observer, type and source record and passes it to the
 * current thread's notification service; Remove() and RemoveAll() undo both halves. The service is
 * looked up on each use and is per thread, so a registrar has to be used and destroyed on the
 * thread where it registered.
 */
#include "content/public/browser/notification_registrar.h"

#include <algorithm>

#include "base/logging.h"
#include "content/browser/notification_service_impl.h"

namespace content {

NotificationRegistrar::NotificationRegistrar() = default;

NotificationRegistrar::~NotificationRegistrar() {
  RemoveAll();
}

void NotificationRegistrar::Add(NotificationObserver* observer,
                                int type,
                                const NotificationSource& source) {
  Record record = {observer, type, source};
  if (std::find(registered_.begin(), registered_.end(), record) !=
      registered_.end()) {
    LOG(ERROR) << "Duplicate registration for notification type " << type;
    return;
  }
  // Checked before the record is stored: without a service nothing is kept, so IsRegistered()
  // stays false and a later Add() can try again.
  NotificationServiceImpl* service = NotificationServiceImpl::current();
  if (!service) {
    LOG(ERROR) << "No notification service on this thread; type " << type
               << " is not observed";
    return;
  }
  registered_.push_back(record);
  service->AddObserver(observer, type, source);
}

void NotificationRegistrar::Remove(NotificationObserver* observer,
                                   int type,
                                   const NotificationSource& source) {
  Record record = {observer, type, source};
  auto it = std::find(registered_.begin(), registered_.end(), record);
  if (it == registered_.end())
    return;
  registered_.erase(it);
  if (NotificationServiceImpl* service = NotificationServiceImpl::current())
    service->RemoveObserver(observer, type, source);
}

void NotificationRegistrar::RemoveAll() {
  if (registered_.empty())
    return;
  // When the service has already gone, its lists went with it, and the records only need to be
  // forgotten.
  if (NotificationServiceImpl* service = NotificationServiceImpl::current()) {
    for (const Record& record : registered_)
      service->RemoveObserver(record.observer, record.type, record.source);
  }
  registered_.clear();
}

bool NotificationRegistrar::IsEmpty() const {
  return registered_.empty();
}

bool NotificationRegistrar::IsRegistered(NotificationObserver* observer,
                                         int type,
                                         const NotificationSource& source) {
  Record record = {observer, type, source};
  return std::find(registered_.begin(), registered_.end(), record) !=
         registered_.end();
}

}  // namespace content
