// Copyright (c) The qv authors.
// LazyInstance<T>: a global T made on first use, thread-safely, without a
// static initialiser. Declare with
//   static base::LazyInstance<Foo> g_foo = LAZY_INSTANCE_INITIALIZER;
//   static base::LazyInstance<Foo>::Leaky g_bar = LAZY_INSTANCE_INITIALIZER;
// The plain form destroys the object through the AtExitManager (when one
// exists; otherwise it leaks); the Leaky form never destroys it.

#ifndef BASE_LAZY_INSTANCE_H_
#define BASE_LAZY_INSTANCE_H_

#include <atomic>
#include <mutex>
#include <new>

#include "base/at_exit.h"

#define LAZY_INSTANCE_INITIALIZER \
  {}

namespace base {

template <typename Type>
struct DefaultLazyInstanceTraits {
  static const bool kRegisterOnExit = true;
  static Type* New(void* instance) { return new (instance) Type(); }
  static void Delete(Type* instance) { instance->~Type(); }
};

template <typename Type>
struct LeakyLazyInstanceTraits {
  static const bool kRegisterOnExit = false;
  static Type* New(void* instance) { return new (instance) Type(); }
  static void Delete(Type* instance) {}
};

template <typename Type, typename Traits = DefaultLazyInstanceTraits<Type>>
class LazyInstance {
 public:
  typedef LazyInstance<Type, LeakyLazyInstanceTraits<Type>> Leaky;

  constexpr LazyInstance() = default;
  LazyInstance(const LazyInstance&) = delete;
  LazyInstance& operator=(const LazyInstance&) = delete;

  Type& Get() { return *Pointer(); }

  Type* Pointer() {
    Type* instance = instance_.load(std::memory_order_acquire);
    if (instance)
      return instance;
    std::lock_guard<std::mutex> guard(lock_);
    instance = instance_.load(std::memory_order_relaxed);
    if (!instance) {
      instance = Traits::New(&storage_);
      instance_.store(instance, std::memory_order_release);
      if (Traits::kRegisterOnExit)
        AtExitManager::RegisterCallback(&OnExit, this);
    }
    return instance;
  }

  bool IsCreated() const {
    return instance_.load(std::memory_order_acquire) != nullptr;
  }

  bool operator==(Type* p) { return Pointer() == p; }

 private:
  static void OnExit(void* lazy_instance) {
    LazyInstance* self = static_cast<LazyInstance*>(lazy_instance);
    Type* instance = self->instance_.exchange(nullptr);
    if (instance)
      Traits::Delete(instance);
  }

  std::atomic<Type*> instance_{nullptr};
  std::mutex lock_;
  alignas(Type) unsigned char storage_[sizeof(Type)] = {};
};

}  // namespace base

#endif  // BASE_LAZY_INSTANCE_H_
