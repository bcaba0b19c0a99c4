// Copyright (c) The qv authors.
// Common class and array helpers.

#ifndef BASE_MACROS_H_
#define BASE_MACROS_H_

#include <stddef.h>

#define DISALLOW_COPY(TypeName) TypeName(const TypeName&) = delete

#define DISALLOW_ASSIGN(TypeName) TypeName& operator=(const TypeName&) = delete

#define DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;      \
  TypeName& operator=(const TypeName&) = delete

#define DISALLOW_IMPLICIT_CONSTRUCTORS(TypeName) \
  TypeName() = delete;                           \
  DISALLOW_COPY_AND_ASSIGN(TypeName)

// The number of elements of a true array (a pointer does not compile).
template <typename T, size_t N>
char (&ArraySizeHelper(T (&array)[N]))[N];
#define arraysize(array) (sizeof(ArraySizeHelper(array)))

// Discards a result that the compiler would otherwise warn about.
template <typename T>
inline void ignore_result(const T&) {}

#endif  // BASE_MACROS_H_
