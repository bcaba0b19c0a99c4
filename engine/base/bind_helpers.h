// Copyright (c) The qv authors.
// Wrappers that change how base::Bind stores an argument:
//   Unretained(p)  a raw pointer the callback neither owns nor ref-counts
//   Owned(p)       a heap object the callback owns and deletes with itself
//   Passed(x)      a move-only value handed to the function on the (only) run
//   ConstRef(x)    a reference to an object that outlives the callback
//   IgnoreResult(f) binds f but drops its return value
// plus DoNothing() and DeletePointer<T>().

#ifndef BASE_BIND_HELPERS_H_
#define BASE_BIND_HELPERS_H_

#include <type_traits>
#include <utility>

#include "base/logging.h"

namespace base {
namespace internal {

template <typename T>
class UnretainedWrapper {
 public:
  explicit UnretainedWrapper(T* o) : ptr_(o) {}
  T* get() const { return ptr_; }

 private:
  T* ptr_;
};

template <typename T>
class ConstRefWrapper {
 public:
  explicit ConstRefWrapper(const T& o) : ptr_(&o) {}
  const T& get() const { return *ptr_; }

 private:
  const T* ptr_;
};

template <typename T>
class OwnedWrapper {
 public:
  explicit OwnedWrapper(T* o) : ptr_(o) {}
  OwnedWrapper(OwnedWrapper&& other) : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  OwnedWrapper(const OwnedWrapper&) = delete;
  OwnedWrapper& operator=(const OwnedWrapper&) = delete;
  ~OwnedWrapper() { delete ptr_; }
  T* get() const { return ptr_; }

 private:
  T* ptr_;
};

template <typename T>
class PassedWrapper {
 public:
  explicit PassedWrapper(T&& scoper)
      : is_valid_(true), scoper_(std::move(scoper)) {}
  PassedWrapper(PassedWrapper&& other)
      : is_valid_(other.is_valid_), scoper_(std::move(other.scoper_)) {}

  T Take() {
    CHECK(is_valid_) << "a callback with a Passed() argument ran twice";
    is_valid_ = false;
    return std::move(scoper_);
  }

 private:
  bool is_valid_;
  T scoper_;
};

template <typename T>
struct IgnoreResultHelper {
  explicit IgnoreResultHelper(T functor) : functor_(std::move(functor)) {}
  T functor_;
};

}  // namespace internal

template <typename T>
internal::UnretainedWrapper<T> Unretained(T* o) {
  return internal::UnretainedWrapper<T>(o);
}

template <typename T>
internal::ConstRefWrapper<T> ConstRef(const T& o) {
  return internal::ConstRefWrapper<T>(o);
}

template <typename T>
internal::OwnedWrapper<T> Owned(T* o) {
  return internal::OwnedWrapper<T>(o);
}

template <typename T,
          typename = std::enable_if_t<!std::is_lvalue_reference<T>::value>>
internal::PassedWrapper<T> Passed(T&& scoper) {
  return internal::PassedWrapper<T>(std::move(scoper));
}

template <typename T>
internal::PassedWrapper<T> Passed(T* scoper) {
  return internal::PassedWrapper<T>(std::move(*scoper));
}

template <typename T>
internal::IgnoreResultHelper<T> IgnoreResult(T data) {
  return internal::IgnoreResultHelper<T>(std::move(data));
}

void DoNothing();

template <typename T>
void DeletePointer(T* obj) {
  delete obj;
}

}  // namespace base

#endif  // BASE_BIND_HELPERS_H_
