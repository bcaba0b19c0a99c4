// Copyright (c) The qv authors.
// HANDLE_EINTR(call) repeats a system call interrupted by a signal.
// IGNORE_EINTR(call) treats EINTR as success (for close(), which must not be
// retried on Linux).

#ifndef BASE_POSIX_EINTR_WRAPPER_H_
#define BASE_POSIX_EINTR_WRAPPER_H_

#include <errno.h>

#define HANDLE_EINTR(x)                                     \
  ({                                                        \
    decltype(x) eintr_wrapper_result;                       \
    do {                                                    \
      eintr_wrapper_result = (x);                           \
    } while (eintr_wrapper_result == -1 && errno == EINTR); \
    eintr_wrapper_result;                                   \
  })

#define IGNORE_EINTR(x)                               \
  ({                                                  \
    decltype(x) eintr_wrapper_result = (x);           \
    if (eintr_wrapper_result == -1 && errno == EINTR) \
      eintr_wrapper_result = 0;                       \
    eintr_wrapper_result;                             \
  })

#endif  // BASE_POSIX_EINTR_WRAPPER_H_
