// The sender of a notification, compared by address.

#ifndef CONTENT_PUBLIC_BROWSER_NOTIFICATION_SOURCE_H_
#define CONTENT_PUBLIC_BROWSER_NOTIFICATION_SOURCE_H_

#include <stdint.h>

namespace content {

class NotificationSource {
 public:
  NotificationSource(const NotificationSource& other) = default;
  NotificationSource& operator=(const NotificationSource& other) = default;

  uintptr_t map_key() const { return reinterpret_cast<uintptr_t>(ptr_); }
  bool operator==(const NotificationSource& other) const {
    return ptr_ == other.ptr_;
  }
  bool operator!=(const NotificationSource& other) const {
    return ptr_ != other.ptr_;
  }

 protected:
  explicit NotificationSource(const void* ptr) : ptr_(ptr) {}
  const void* ptr_;
};

template <class T>
class Source : public NotificationSource {
 public:
  Source(const T* ptr) : NotificationSource(ptr) {}  // NOLINT: implicit.
  Source(const NotificationSource& other)            // NOLINT: implicit.
      : NotificationSource(other) {}

  T* operator->() const { return ptr(); }
  T* ptr() const { return static_cast<T*>(const_cast<void*>(ptr_)); }
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NOTIFICATION_SOURCE_H_
