// Copyright (c) The qv authors.
// Intrusive reference counting. RefCounted<T> is for objects used on one
// thread; RefCountedThreadSafe<T, Traits> uses an atomic count and lets the
// traits choose how (and where) the object is destroyed. scoped_refptr<T>
// holds one reference.

#ifndef BASE_MEMORY_REF_COUNTED_H_
#define BASE_MEMORY_REF_COUNTED_H_

#include <stddef.h>

#include <atomic>
#include <cassert>
#include <functional>
#include <utility>

namespace base {

namespace subtle {

// Keeps a count inside each object and disposes of the object when the count falls back to zero.
// The two bases here just count and report the last drop; the templates derived from them act on
// that report, by delete or through their traits, and scoped_refptr calls AddRef and Release as it
// gains and loses a pointer. A count begins at 0, so a new object belongs to nobody until a first
// scoped_refptr takes it to 1.
class RefCountedBase {
 public:
  bool HasOneRef() const { return ref_count_ == 1; }

 protected:
  RefCountedBase() = default;
  ~RefCountedBase() = default;
  RefCountedBase(const RefCountedBase&) = delete;
  RefCountedBase& operator=(const RefCountedBase&) = delete;

  void AddRef() const { ++ref_count_; }
  // Returns true when the last reference went away.
  bool Release() const {
    // Checked before the decrement, so with asserts on, a Release without a matching AddRef stops
    // here instead of taking the count to -1.
    assert(ref_count_ > 0);
    return --ref_count_ == 0;
  }

 private:
  mutable int ref_count_ = 0;
};

class RefCountedThreadSafeBase {
 public:
  bool HasOneRef() const {
    return ref_count_.load(std::memory_order_acquire) == 1;
  }

 protected:
  RefCountedThreadSafeBase() = default;
  ~RefCountedThreadSafeBase() = default;
  RefCountedThreadSafeBase(const RefCountedThreadSafeBase&) = delete;
  RefCountedThreadSafeBase& operator=(const RefCountedThreadSafeBase&) = delete;

  // Relaxed is enough because the caller already reaches the object through some reference; adding
  // one publishes nothing.
  void AddRef() const { ref_count_.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const {
    // fetch_sub returns the value before the drop: with two holders the calls see 2 and then 1,
    // and just the second reports the last reference. acq_rel makes what other threads wrote
    // before their drops visible to the thread that destroys the object.
    int before = ref_count_.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0);
    return before == 1;
  }

 private:
  mutable std::atomic<int> ref_count_{0};
};

}  // namespace subtle

// T passes itself as the argument, as in class Foo : public RefCounted<Foo>, so the cast in
// Release finds the full object and delete runs T's destructor without a virtual one.
template <class T>
class RefCounted : public subtle::RefCountedBase {
 public:
  RefCounted() = default;

  void AddRef() const { subtle::RefCountedBase::AddRef(); }
  void Release() const {
    if (subtle::RefCountedBase::Release())
      delete static_cast<const T*>(this);
  }

 protected:
  ~RefCounted() = default;
};

template <class T, typename Traits>
class RefCountedThreadSafe;

// Deletes the object with plain delete on whichever thread drops the last
// reference.
template <typename T>
struct DefaultRefCountedThreadSafeTraits {
  static void Destruct(const T* x) {
    RefCountedThreadSafe<T, DefaultRefCountedThreadSafeTraits>::DeleteInternal(
        x);
  }
};

template <class T, typename Traits = DefaultRefCountedThreadSafeTraits<T>>
class RefCountedThreadSafe : public subtle::RefCountedThreadSafeBase {
 public:
  RefCountedThreadSafe() = default;

  void AddRef() const { subtle::RefCountedThreadSafeBase::AddRef(); }
  void Release() const {
    if (subtle::RefCountedThreadSafeBase::Release())
      Traits::Destruct(static_cast<const T*>(this));
  }

 protected:
  ~RefCountedThreadSafe() = default;

 private:
  friend struct DefaultRefCountedThreadSafeTraits<T>;
  // The delete sits here rather than in the traits, so a T with a private destructor needs to
  // befriend just RefCountedThreadSafe, as RefCountedData does.
  static void DeleteInternal(const T* x) { delete x; }
};

// A thread-safe reference-counted box around a value.
template <typename T>
class RefCountedData
    : public base::RefCountedThreadSafe<base::RefCountedData<T>> {
 public:
  RefCountedData() : data() {}
  explicit RefCountedData(const T& in_value) : data(in_value) {}
  explicit RefCountedData(T&& in_value) : data(std::move(in_value)) {}

  T data;

 private:
  friend class base::RefCountedThreadSafe<base::RefCountedData<T>>;
  ~RefCountedData() = default;
};

}  // namespace base

// Holds a reference to a ref-counted T (anything with AddRef and Release).
template <class T>
class scoped_refptr {
 public:
  typedef T element_type;

  scoped_refptr() = default;
  scoped_refptr(std::nullptr_t) {}
  scoped_refptr(T* p) : ptr_(p) {
    if (ptr_)
      ptr_->AddRef();
  }
  scoped_refptr(const scoped_refptr& r) : scoped_refptr(r.ptr_) {}
  template <typename U,
            typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  scoped_refptr(const scoped_refptr<U>& r) : scoped_refptr(r.get()) {}
  // The reference changes hands with the count untouched; clearing r keeps its destructor from
  // releasing it.
  scoped_refptr(scoped_refptr&& r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
  template <typename U,
            typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  scoped_refptr(scoped_refptr<U>&& r) noexcept : ptr_(r.release_for_move()) {}

  ~scoped_refptr() {
    if (ptr_)
      ptr_->Release();
  }

  T* get() const { return ptr_; }
  T& operator*() const {
    assert(ptr_);
    return *ptr_;
  }
  T* operator->() const {
    assert(ptr_);
    return ptr_;
  }
  explicit operator bool() const { return ptr_ != nullptr; }

  scoped_refptr& operator=(T* p) {
    // AddRef first so that assigning an object to itself is safe.
    if (p)
      p->AddRef();
    T* old = ptr_;
    ptr_ = p;
    // Released last, once ptr_ holds the new value, because this may run a destructor that reaches
    // back to this pointer.
    if (old)
      old->Release();
    return *this;
  }
  scoped_refptr& operator=(std::nullptr_t) {
    // The cast selects the T* overload; a bare nullptr would call this one again without end.
    return *this = static_cast<T*>(nullptr);
  }
  scoped_refptr& operator=(const scoped_refptr& r) { return *this = r.ptr_; }
  template <typename U>
  scoped_refptr& operator=(const scoped_refptr<U>& r) {
    return *this = r.get();
  }
  scoped_refptr& operator=(scoped_refptr&& r) noexcept {
    // The temporary takes r's reference, the swap hands it our old one, and its destructor
    // releases that. Moving onto itself ends with the same pointer held.
    scoped_refptr(std::move(r)).swap(*this);
    return *this;
  }
  template <typename U>
  scoped_refptr& operator=(scoped_refptr<U>&& r) {
    scoped_refptr(std::move(r)).swap(*this);
    return *this;
  }

  // No count changes, so a non-null *pp must carry a reference on the way in, and the caller owes
  // a Release for what comes out.
  void swap(T** pp) {
    T* p = ptr_;
    ptr_ = *pp;
    *pp = p;
  }
  void swap(scoped_refptr& r) { swap(&r.ptr_); }

  // Used by the converting move; hands over the reference without counting.
  T* release_for_move() {
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }

 private:
  T* ptr_ = nullptr;
};

template <typename T>
scoped_refptr<T> make_scoped_refptr(T* t) {
  return scoped_refptr<T>(t);
}

template <typename T, typename U>
bool operator==(const scoped_refptr<T>& a, const scoped_refptr<U>& b) {
  return a.get() == b.get();
}
template <typename T, typename U>
bool operator!=(const scoped_refptr<T>& a, const scoped_refptr<U>& b) {
  return a.get() != b.get();
}
template <typename T, typename U>
bool operator==(const scoped_refptr<T>& a, const U* b) {
  return a.get() == b;
}
template <typename T, typename U>
bool operator!=(const scoped_refptr<T>& a, const U* b) {
  return a.get() != b;
}
template <typename T>
bool operator==(const scoped_refptr<T>& a, std::nullptr_t) {
  return !a;
}
template <typename T>
bool operator!=(const scoped_refptr<T>& a, std::nullptr_t) {
  return static_cast<bool>(a);
}
template <typename T, typename U>
bool operator<(const scoped_refptr<T>& a, const scoped_refptr<U>& b) {
  return a.get() < b.get();
}

namespace std {
template <typename T>
struct hash<scoped_refptr<T>> {
  size_t operator()(const scoped_refptr<T>& p) const {
    // Hashes the address, which agrees with operator== above: equal pointers get equal hashes.
    return std::hash<T*>()(p.get());
  }
};
}  // namespace std

#endif  // BASE_MEMORY_REF_COUNTED_H_
