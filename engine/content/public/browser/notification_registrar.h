// Registrations of one observer, removed together when the registrar goes.

#ifndef CONTENT_PUBLIC_BROWSER_NOTIFICATION_REGISTRAR_H_
#define CONTENT_PUBLIC_BROWSER_NOTIFICATION_REGISTRAR_H_

#include <vector>

#include "content/public/browser/notification_source.h"

namespace content {

class NotificationObserver;

class NotificationRegistrar {
 public:
  NotificationRegistrar();
  ~NotificationRegistrar();
  NotificationRegistrar(const NotificationRegistrar&) = delete;
  NotificationRegistrar& operator=(const NotificationRegistrar&) = delete;

  // Adding the same triple twice is a caller error (logged, ignored).
  void Add(NotificationObserver* observer,
           int type,
           const NotificationSource& source);
  void Remove(NotificationObserver* observer,
              int type,
              const NotificationSource& source);
  void RemoveAll();
  bool IsEmpty() const;
  bool IsRegistered(NotificationObserver* observer,
                    int type,
                    const NotificationSource& source);

 private:
  struct Record {
    NotificationObserver* observer;
    int type;
    NotificationSource source;
    bool operator==(const Record& other) const {
      return observer == other.observer && type == other.type &&
             source == other.source;
    }
  };
  std::vector<Record> registered_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NOTIFICATION_REGISTRAR_H_
