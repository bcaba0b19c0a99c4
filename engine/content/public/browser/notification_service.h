// Process-wide notifications, delivered synchronously on the thread that
// sends them (the UI thread in the engine). An observer registered for a
// source gets only that source's notifications; one registered for
// AllSources() gets every source's.

#ifndef CONTENT_PUBLIC_BROWSER_NOTIFICATION_SERVICE_H_
#define CONTENT_PUBLIC_BROWSER_NOTIFICATION_SERVICE_H_

#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_source.h"

namespace content {

class NotificationService {
 public:
  // The service of the current thread, or null when it has none.
  static NotificationService* Current();
  // Makes a service for the current thread; the caller owns it.
  static NotificationService* Create();

  virtual ~NotificationService() {}

  // Observers may register or unregister (themselves or others) while the
  // notification is delivered; removed observers are not called again.
  virtual void Notify(int type,
                      const NotificationSource& source,
                      const NotificationDetails& details) = 0;

  static Source<void> AllSources() { return Source<void>(nullptr); }
  static Details<void> NoDetails() { return Details<void>(nullptr); }
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NOTIFICATION_SERVICE_H_
