// Copyright (c) The qv authors.
// The shared, type-erased state behind a Callback: the function and its
// bound arguments. Copies of a Callback share one state, which is freed
// (with the bound arguments) when the last copy goes away.

#ifndef BASE_BIND_CALLBACK_INTERNAL_H_
#define BASE_BIND_CALLBACK_INTERNAL_H_

#include "base/memory/ref_counted.h"

namespace base {
namespace internal {

class BindStateBase : public RefCountedThreadSafe<BindStateBase> {
 protected:
  friend class RefCountedThreadSafe<BindStateBase>;
  BindStateBase() = default;
  virtual ~BindStateBase() = default;
};

template <typename Sig>
class RunnableState;

// What a Callback<R(Args...)> can call: any BindState whose unbound
// arguments are Args.
template <typename R, typename... Args>
class RunnableState<R(Args...)> : public BindStateBase {
 public:
  virtual R Run(Args&&... args) = 0;

 protected:
  ~RunnableState() override = default;
};

}  // namespace internal
}  // namespace base

#endif  // BASE_BIND_CALLBACK_INTERNAL_H_
