// Copyright (c) The qv authors.
// Older engine code spells unique ownership scoped_ptr; it is unique_ptr.

#ifndef BASE_MEMORY_SCOPED_PTR_H_
#define BASE_MEMORY_SCOPED_PTR_H_

#include <memory>

template <typename T, typename D = std::default_delete<T>>
using scoped_ptr = std::unique_ptr<T, D>;

#endif  // BASE_MEMORY_SCOPED_PTR_H_
