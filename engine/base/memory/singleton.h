// Copyright (c) The qv authors.
// Singleton<T>::get() makes the one instance on first use, thread-safely.
// With DefaultSingletonTraits it is deleted when the innermost
// base::AtExitManager runs its callbacks (a later get() makes a new one);
// LeakySingletonTraits never delete it, for objects that exit-time code may
// still touch. A class makes its constructor private and befriends
// DefaultSingletonTraits<T>.

#ifndef BASE_MEMORY_SINGLETON_H_
#define BASE_MEMORY_SINGLETON_H_

#include <atomic>
#include <mutex>

#include "base/at_exit.h"

namespace base {

template <typename Type>
struct DefaultSingletonTraits {
  static Type* New() { return new Type(); }
  static void Delete(Type* x) { delete x; }
  static const bool kRegisterAtExit = true;
};

template <typename Type>
struct LeakySingletonTraits : public DefaultSingletonTraits<Type> {
  static const bool kRegisterAtExit = false;
};

template <typename Type,
          typename Traits = DefaultSingletonTraits<Type>,
          typename DifferentiatingType = Type>
class Singleton {
 public:
  static Type* get() {
    Type* instance = instance_.load(std::memory_order_acquire);
    if (instance)
      return instance;
    std::lock_guard<std::mutex> guard(lock_);
    instance = instance_.load(std::memory_order_relaxed);
    if (!instance) {
      instance = Traits::New();
      instance_.store(instance, std::memory_order_release);
      if (Traits::kRegisterAtExit)
        AtExitManager::RegisterCallback(&Singleton::OnExit, nullptr);
    }
    return instance;
  }

 private:
  Singleton() = delete;

  static void OnExit(void*) {
    Type* instance = instance_.exchange(nullptr);
    if (instance)
      Traits::Delete(instance);
  }

  static std::atomic<Type*> instance_;
  static std::mutex lock_;
};

template <typename Type, typename Traits, typename DifferentiatingType>
std::atomic<Type*> Singleton<Type, Traits, DifferentiatingType>::instance_{
    nullptr};
template <typename Type, typename Traits, typename DifferentiatingType>
std::mutex Singleton<Type, Traits, DifferentiatingType>::lock_;

}  // namespace base

#endif  // BASE_MEMORY_SINGLETON_H_
