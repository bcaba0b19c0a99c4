// Copyright (c) The qv authors.
// Weak pointers: a WeakPtr<T> reads as null once its factory has been
// destroyed or has invalidated its pointers. Hand out WeakPtrs from a
// WeakPtrFactory declared as the owner's last member (so it is destroyed
// first) or derive from SupportsWeakPtr<T>. Dereference and invalidate on
// one thread; a WeakPtr may be copied and destroyed anywhere.

#ifndef BASE_MEMORY_WEAK_PTR_H_
#define BASE_MEMORY_WEAK_PTR_H_

#include <atomic>
#include <cassert>
#include <type_traits>

#include "base/memory/ref_counted.h"

namespace base {

template <typename T>
class WeakPtr;

namespace internal {

// Shared by a factory and its WeakPtrs; says whether the target is alive.
class WeakReferenceFlag : public RefCountedThreadSafe<WeakReferenceFlag> {
 public:
  WeakReferenceFlag() = default;
  void Invalidate() { valid_.store(false, std::memory_order_release); }
  bool IsValid() const { return valid_.load(std::memory_order_acquire); }

 private:
  friend class RefCountedThreadSafe<WeakReferenceFlag>;
  ~WeakReferenceFlag() = default;
  std::atomic<bool> valid_{true};
};

class WeakReference {
 public:
  WeakReference() = default;
  explicit WeakReference(const scoped_refptr<WeakReferenceFlag>& flag)
      : flag_(flag) {}
  bool is_valid() const { return flag_ && flag_->IsValid(); }

 private:
  scoped_refptr<WeakReferenceFlag> flag_;
};

class WeakReferenceOwner {
 public:
  WeakReferenceOwner() = default;
  ~WeakReferenceOwner() { Invalidate(); }
  WeakReferenceOwner(const WeakReferenceOwner&) = delete;
  WeakReferenceOwner& operator=(const WeakReferenceOwner&) = delete;

  WeakReference GetRef() const {
    if (!flag_)
      flag_ = new WeakReferenceFlag();
    return WeakReference(flag_);
  }
  bool HasRefs() const { return flag_ && !flag_->HasOneRef(); }
  void Invalidate() {
    if (flag_) {
      flag_->Invalidate();
      flag_ = nullptr;
    }
  }

 private:
  mutable scoped_refptr<WeakReferenceFlag> flag_;
};

// Lets SupportsWeakPtr<Base> hand out WeakPtr<Derived>.
class SupportsWeakPtrBase {
 public:
  template <typename Derived>
  static WeakPtr<Derived> StaticAsWeakPtr(Derived* t);
};

}  // namespace internal

template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(std::nullptr_t) {}
  template <typename U,
            typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  WeakPtr(const WeakPtr<U>& other) : ref_(other.ref_), ptr_(other.ptr_) {}

  T* get() const { return ref_.is_valid() ? ptr_ : nullptr; }
  T& operator*() const {
    assert(get());
    return *get();
  }
  T* operator->() const {
    assert(get());
    return get();
  }
  explicit operator bool() const { return get() != nullptr; }

  void reset() {
    ref_ = internal::WeakReference();
    ptr_ = nullptr;
  }

 private:
  template <typename U>
  friend class WeakPtr;
  template <typename U>
  friend class WeakPtrFactory;
  template <typename U>
  friend class SupportsWeakPtr;
  friend class internal::SupportsWeakPtrBase;

  WeakPtr(const internal::WeakReference& ref, T* ptr) : ref_(ref), ptr_(ptr) {}

  internal::WeakReference ref_;
  T* ptr_ = nullptr;
};

template <typename T>
bool operator==(const WeakPtr<T>& p, std::nullptr_t) {
  return !p;
}
template <typename T>
bool operator!=(const WeakPtr<T>& p, std::nullptr_t) {
  return static_cast<bool>(p);
}

template <class T>
class WeakPtrFactory {
 public:
  explicit WeakPtrFactory(T* ptr) : ptr_(ptr) {}
  ~WeakPtrFactory() { ptr_ = nullptr; }
  WeakPtrFactory(const WeakPtrFactory&) = delete;
  WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;

  WeakPtr<T> GetWeakPtr() { return WeakPtr<T>(owner_.GetRef(), ptr_); }
  // Every WeakPtr handed out so far reads null from now on; new ones work.
  void InvalidateWeakPtrs() { owner_.Invalidate(); }
  bool HasWeakPtrs() const { return owner_.HasRefs(); }

 private:
  internal::WeakReferenceOwner owner_;
  T* ptr_;
};

template <class T>
class SupportsWeakPtr : public internal::SupportsWeakPtrBase {
 public:
  SupportsWeakPtr() = default;
  SupportsWeakPtr(const SupportsWeakPtr&) = delete;
  SupportsWeakPtr& operator=(const SupportsWeakPtr&) = delete;

  WeakPtr<T> AsWeakPtr() {
    return WeakPtr<T>(owner_.GetRef(), static_cast<T*>(this));
  }

 protected:
  ~SupportsWeakPtr() = default;
  void InvalidateWeakPtrs() { owner_.Invalidate(); }
  bool HasWeakPtrs() const { return owner_.HasRefs(); }

 private:
  friend class internal::SupportsWeakPtrBase;
  internal::WeakReferenceOwner owner_;
};

namespace internal {
template <typename Derived>
WeakPtr<Derived> SupportsWeakPtrBase::StaticAsWeakPtr(Derived* t) {
  return WeakPtr<Derived>(t->owner_.GetRef(), t);
}
}  // namespace internal

// A WeakPtr<Derived> for a class whose base derives from SupportsWeakPtr.
template <typename Derived>
WeakPtr<Derived> AsWeakPtr(Derived* t) {
  return internal::SupportsWeakPtrBase::StaticAsWeakPtr<Derived>(t);
}

}  // namespace base

#endif  // BASE_MEMORY_WEAK_PTR_H_
