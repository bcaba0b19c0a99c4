// What a notification carries; the receiver knows its type from the
// notification type.

#ifndef CONTENT_PUBLIC_BROWSER_NOTIFICATION_DETAILS_H_
#define CONTENT_PUBLIC_BROWSER_NOTIFICATION_DETAILS_H_

#include <stdint.h>

namespace content {

class NotificationDetails {
 public:
  NotificationDetails() : ptr_(nullptr) {}
  NotificationDetails(const NotificationDetails& other) = default;
  NotificationDetails& operator=(const NotificationDetails& other) = default;

  uintptr_t map_key() const { return reinterpret_cast<uintptr_t>(ptr_); }

 protected:
  explicit NotificationDetails(const void* ptr) : ptr_(ptr) {}
  const void* ptr_;
};

template <class T>
class Details : public NotificationDetails {
 public:
  Details(T* ptr) : NotificationDetails(ptr) {}  // NOLINT: implicit.
  Details(const NotificationDetails& other)      // NOLINT: implicit.
      : NotificationDetails(other) {}

  T* operator->() const { return ptr(); }
  T* ptr() const { return static_cast<T*>(const_cast<void*>(ptr_)); }
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NOTIFICATION_DETAILS_H_
