// The UI thread's notification service. At most one per thread.

#ifndef CONTENT_BROWSER_NOTIFICATION_SERVICE_IMPL_H_
#define CONTENT_BROWSER_NOTIFICATION_SERVICE_IMPL_H_

#include <map>
#include <memory>
#include <vector>

#include "content/public/browser/notification_service.h"

namespace content {

class NotificationObserver;

class NotificationServiceImpl : public NotificationService {
 public:
  static NotificationServiceImpl* current();

  NotificationServiceImpl();
  ~NotificationServiceImpl() override;
  NotificationServiceImpl(const NotificationServiceImpl&) = delete;
  NotificationServiceImpl& operator=(const NotificationServiceImpl&) = delete;

  // NotificationService:
  void Notify(int type,
              const NotificationSource& source,
              const NotificationDetails& details) override;

  void AddObserver(NotificationObserver* observer,
                   int type,
                   const NotificationSource& source);
  void RemoveObserver(NotificationObserver* observer,
                      int type,
                      const NotificationSource& source);

 private:
  // One list per (type, source key); entries that were removed while a
  // notification was delivered are nulled and compacted afterwards.
  using Key = std::pair<int, uintptr_t>;
  using ObserverVector = std::vector<NotificationObserver*>;

  void Deliver(const Key& key,
               int type,
               const NotificationSource& source,
               const NotificationDetails& details);
  void Compact();

  std::map<Key, ObserverVector> observers_;
  int notify_depth_ = 0;
};

}  // namespace content

#endif  // CONTENT_BROWSER_NOTIFICATION_SERVICE_IMPL_H_
