// Copyright (c) The qv authors.
// The machinery behind base::Bind: what a functor's signature is, how each
// bound argument is stored, and how stored arguments are handed back to the
// functor when the callback runs.

#ifndef BASE_BIND_BIND_INTERNAL_H_
#define BASE_BIND_BIND_INTERNAL_H_

#include <stddef.h>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/bind/callback_internal.h"
#include "base/bind_helpers.h"
#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"

namespace base {
namespace internal {

// Works out at compile time how a functor and its bound arguments become a callable state, and
// makes the call at run time. Bind() reads the functor's signature from FunctorTraits, drops the
// bound leading parameters to get the callback's signature, and picks a storage type for each
// bound argument. The resulting BindState keeps functor and arguments together. Its Run() unwraps
// the stored arguments, puts the caller's arguments after them and hands everything to
// InvokeFunctor.
template <typename... Types>
struct TypeList {};

// FunctorTraits<F>::RunType is the full signature of F; for a method the
// receiver is its first parameter.
template <typename F, typename = void>
struct FunctorTraits;

template <typename R, typename... Args>
struct FunctorTraits<R (*)(Args...)> {
  typedef R RunType(Args...);
  static constexpr bool is_method = false;
};

template <typename R, typename C, typename... Args>
struct FunctorTraits<R (C::*)(Args...)> {
  typedef R RunType(C*, Args...);
  static constexpr bool is_method = true;
};

// A const method pointer is a distinct type, which the specialization above does not match.
template <typename R, typename C, typename... Args>
struct FunctorTraits<R (C::*)(Args...) const> {
  typedef R RunType(const C*, Args...);
  static constexpr bool is_method = true;
};

// Lets an existing Callback be bound again, with more of its parameters fixed.
template <typename R, typename... Args>
struct FunctorTraits<Callback<R(Args...)>> {
  typedef R RunType(Args...);
  static constexpr bool is_method = false;
};

// Takes the signature from operator() but leaves out the class: the object is the functor itself,
// not a receiver passed as an argument.
template <typename M>
struct CallOperatorTraits;
template <typename R, typename C, typename... Args>
struct CallOperatorTraits<R (C::*)(Args...)> {
  typedef R RunType(Args...);
};
template <typename R, typename C, typename... Args>
struct CallOperatorTraits<R (C::*)(Args...) const> {
  typedef R RunType(Args...);
};

// Function objects with one non-template operator().
template <typename F>
struct FunctorTraits<F, std::void_t<decltype(&F::operator())>> {
  typedef
      typename CallOperatorTraits<decltype(&F::operator())>::RunType RunType;
  static constexpr bool is_method = false;
};

template <typename Sig>
struct SignatureParts;
template <typename R, typename... Args>
struct SignatureParts<R(Args...)> {
  typedef R ReturnType;
  typedef TypeList<Args...> Params;
  static constexpr size_t kArity = sizeof...(Args);
};

// Keeps the parameters and replaces the return type with void: int(A, B) becomes void(A, B).
// is_method is carried over, so a wrapped method still gets receiver storage and WeakPtr handling.
template <typename T>
struct FunctorTraits<IgnoreResultHelper<T>> {
  template <typename List>
  struct VoidOf;
  template <typename... Args>
  struct VoidOf<TypeList<Args...>> {
    typedef void RunType(Args...);
  };
  typedef typename VoidOf<typename SignatureParts<
      typename FunctorTraits<T>::RunType>::Params>::RunType RunType;
  static constexpr bool is_method = FunctorTraits<T>::is_method;
};

// Drops the first N types of a TypeList.
template <size_t N, typename List, typename = void>
struct DropTypes {
  typedef List Type;
};
// With N = 2, <A, B, C> goes to <B, C> with N = 1, then to <C> with N = 0, where the primary
// template ends the recursion.
template <size_t N, typename Head, typename... Tail>
struct DropTypes<N, TypeList<Head, Tail...>, std::enable_if_t<(N > 0)>> {
  typedef typename DropTypes<N - 1, TypeList<Tail...>>::Type Type;
};

template <typename R, typename List>
struct MakeRunType;
template <typename R, typename... Args>
struct MakeRunType<R, TypeList<Args...>> {
  typedef R Type(Args...);
};

template <typename T, typename = void>
struct IsRefCountedType : std::false_type {};
template <typename T>
struct IsRefCountedType<T,
                        std::void_t<decltype(std::declval<T&>().AddRef()),
                                    decltype(std::declval<T&>().Release())>>
    : std::true_type {};

template <typename T>
struct IsWeakPtr : std::false_type {};
template <typename T>
struct IsWeakPtr<WeakPtr<T>> : std::true_type {};

// A raw receiver pointer to a ref-counted object takes a reference, so the
// object lives as long as the callback (wrap it in Unretained() to opt out).
template <typename P>
struct ReceiverStorage {
  typedef P Type;
};
template <typename T>
struct ReceiverStorage<T*> {
  typedef std::conditional_t<IsRefCountedType<T>::value, scoped_refptr<T>, T*>
      Type;
};

template <bool is_method, typename... Args>
struct MakeStorage {
  typedef TypeList<Args...> Type;
};
// Only the first bound argument of a method is a receiver; raw pointers in other positions are
// stored as they are.
template <typename First, typename... Rest>
struct MakeStorage<true, First, Rest...> {
  typedef TypeList<typename ReceiverStorage<First>::Type, Rest...> Type;
};

// Unwrap turns a stored argument into what the functor receives.
template <typename T>
const T& Unwrap(const T& o) {
  return o;
}
template <typename T>
T* Unwrap(const UnretainedWrapper<T>& unretained) {
  return unretained.get();
}
template <typename T>
const T& Unwrap(const ConstRefWrapper<T>& const_ref) {
  return const_ref.get();
}
template <typename T>
T* Unwrap(const scoped_refptr<T>& o) {
  return o.get();
}
// The wrapper keeps ownership: the functor gets a plain pointer and must not delete it.
template <typename T>
T* Unwrap(const OwnedWrapper<T>& o) {
  return o.get();
}
// Takes a non-const reference because Take() moves the value out and marks the wrapper as used; a
// second run fails its CHECK.
template <typename T>
T Unwrap(PassedWrapper<T>& o) {
  return o.Take();
}

template <typename F, typename... Args>
decltype(auto) InvokeFunctor(F& functor, Args&&... args);
template <typename R, typename... Params, typename... Args>
R InvokeFunctor(Callback<R(Params...)>& callback, Args&&... args);
template <typename T, typename... Args>
void InvokeFunctor(IgnoreResultHelper<T>& helper, Args&&... args);

template <typename F, typename... Args>
decltype(auto) InvokeFunctor(F& functor, Args&&... args) {
  return std::invoke(functor, std::forward<Args>(args)...);
}
// A Callback has no operator() for std::invoke to use, so the call goes through Run().
template <typename R, typename... Params, typename... Args>
R InvokeFunctor(Callback<R(Params...)>& callback, Args&&... args) {
  return callback.Run(std::forward<Args>(args)...);
}
template <typename T, typename... Args>
void InvokeFunctor(IgnoreResultHelper<T>& helper, Args&&... args) {
  InvokeFunctor(helper.functor_, std::forward<Args>(args)...);
}

template <typename Functor,
          typename R,
          typename UnboundList,
          typename BoundList,
          bool is_method>
class BindState;

template <typename Functor,
          typename R,
          typename... Unbound,
          typename... Bound,
          bool is_method>
class BindState<Functor, R, TypeList<Unbound...>, TypeList<Bound...>, is_method>
    final : public RunnableState<R(Unbound...)> {
 public:
  template <typename F, typename... B>
  explicit BindState(F&& functor, B&&... bound)
      : functor_(std::forward<F>(functor)), bound_(std::forward<B>(bound)...) {}

  // Reached from Callback::Run(). The index sequence numbers the bound arguments so that RunImpl
  // can expand them from the tuple.
  R Run(Unbound&&... unbound) override {
    return RunImpl(std::index_sequence_for<Bound...>(),
                   std::forward<Unbound>(unbound)...);
  }

 private:
  // Private because the state is deleted by its reference count, not directly.
  ~BindState() override = default;

  template <typename First, typename...>
  struct FirstOf {
    typedef First Type;
  };
  // FirstOf is named only when the pack is not empty, since it needs a first type.
  template <typename... T>
  static constexpr bool IsWeakCall() {
    if constexpr (sizeof...(T) == 0)
      return false;
    else
      return IsWeakPtr<typename FirstOf<T...>::Type>::value;
  }
  // Only a WeakPtr receiver makes a call droppable; a WeakPtr bound to a plain function is passed
  // on as a WeakPtr.
  static constexpr bool kIsWeakCall = is_method && IsWeakCall<Bound...>();
  static_assert(!kIsWeakCall || std::is_void<R>::value,
                "a method bound to a WeakPtr must return void: the call is "
                "dropped once the object is gone");

  template <size_t I, typename T>
  static decltype(auto) UnwrapArg(T& stored) {
    if constexpr (I == 0 && kIsWeakCall)
      return stored.get();
    else
      return Unwrap(stored);
  }

  template <size_t... I>
  R RunImpl(std::index_sequence<I...>, Unbound&&... unbound) {
    if constexpr (kIsWeakCall) {
      // Checked before the arguments are unwrapped, so a dropped call does not use up a Passed()
      // value.
      if (!std::get<0>(bound_).get())
        return;
    }
    // Bound arguments come first, in Bind() order, then the caller's. Those unwrapped as const T&
    // stay in the tuple for the next run.
    return InvokeFunctor(functor_, UnwrapArg<I>(std::get<I>(bound_))...,
                         std::forward<Unbound>(unbound)...);
  }

  Functor functor_;
  std::tuple<Bound...> bound_;
};

}  // namespace internal
}  // namespace base

#endif  // BASE_BIND_BIND_INTERNAL_H_
