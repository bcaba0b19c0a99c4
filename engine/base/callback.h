// Copyright (c) The qv authors.
// base::Callback<R(Args...)>: a copyable handle to a function with some of
// its arguments already bound (see base/bind.h). Run() calls it; a null
// callback (default constructed or Reset) must not be run.

#ifndef BASE_CALLBACK_H_
#define BASE_CALLBACK_H_

#include <utility>

#include "base/bind/callback_internal.h"
#include "base/callback_forward.h"
#include "base/logging.h"

namespace base {

template <typename R, typename... Args>
class Callback<R(Args...)> {
 public:
  typedef R RunType(Args...);
  typedef internal::RunnableState<R(Args...)> StateType;

  Callback() = default;
  explicit Callback(StateType* state) : state_(state) {}

  bool is_null() const { return !state_; }
  void Reset() { state_ = nullptr; }
  // True when both are null or both are copies of one Bind() result.
  bool Equals(const Callback& other) const {
    return state_.get() == other.state_.get();
  }

  R Run(Args... args) const {
    CHECK(state_) << "Run() on a null base::Callback";
    // Keep the state alive even if the call resets or destroys this object.
    scoped_refptr<StateType> keep_alive(state_);
    return keep_alive->Run(std::forward<Args>(args)...);
  }

 private:
  scoped_refptr<StateType> state_;
};

}  // namespace base

#endif  // BASE_CALLBACK_H_
