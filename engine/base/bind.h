// Copyright (c) The qv authors.
// base::Bind(functor, bound_args...) makes a base::Callback whose signature
// is the functor's minus the bound leading parameters. Functors: function
// pointers, method pointers (the first bound argument is the receiver: a
// raw pointer, which is ref-counted when the class is, Unretained(p), a
// scoped_refptr or a WeakPtr, for which the call is dropped once the object
// is gone), Callbacks and function objects. The callback keeps copies of the
// bound arguments and destroys them with its last copy.

#ifndef BASE_BIND_H_
#define BASE_BIND_H_

#include <type_traits>
#include <utility>

#include "base/bind/bind_internal.h"
#include "base/bind_helpers.h"
#include "base/callback.h"

namespace base {

template <typename Functor, typename... Args>
auto Bind(Functor functor, Args&&... args) {
  typedef std::decay_t<Functor> F;
  typedef internal::FunctorTraits<F> Traits;
  typedef internal::SignatureParts<typename Traits::RunType> Parts;
  static_assert(sizeof...(Args) <= Parts::kArity,
                "more bound arguments than the function takes");
  typedef typename internal::DropTypes<sizeof...(Args),
                                       typename Parts::Params>::Type Unbound;
  typedef typename internal::MakeStorage<Traits::is_method,
                                         std::decay_t<Args>...>::Type Storage;
  typedef typename Parts::ReturnType R;
  typedef internal::BindState<F, R, Unbound, Storage, Traits::is_method> State;
  typedef Callback<typename internal::MakeRunType<R, Unbound>::Type>
      CallbackType;
  return CallbackType(
      new State(std::move(functor), std::forward<Args>(args)...));
}

}  // namespace base

#endif  // BASE_BIND_H_
