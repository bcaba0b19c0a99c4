// Copyright (c) The qv authors.
// The callback of an operation that answered ERR_IO_PENDING: it gets the
// final result (a byte count or a net error).

#ifndef NET_BASE_COMPLETION_CALLBACK_H_
#define NET_BASE_COMPLETION_CALLBACK_H_

#include <stdint.h>

#include "base/callback.h"

namespace net {

typedef base::Callback<void(int)> CompletionCallback;
typedef base::Callback<void(int64_t)> Int64CompletionCallback;

}  // namespace net

#endif  // NET_BASE_COMPLETION_CALLBACK_H_
