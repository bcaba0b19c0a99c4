// Copyright (c) The qv authors.

#include "base/synchronization/lock.h"

#include "base/logging.h"

namespace base {

void Lock::AssertAcquired() const {
  DCHECK(IsAcquiredByCurrentThread()) << "lock is not held by this thread";
}

}  // namespace base
