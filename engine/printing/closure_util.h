// Copyright (c) The qv authors.
// Posting std::function tasks to browser threads.

#ifndef PRINTING_CLOSURE_UTIL_H_
#define PRINTING_CLOSURE_UTIL_H_

#include <functional>

#include "base/bind.h"
#include "base/location.h"
#include "content/public/browser/browser_thread.h"

namespace printing {

inline void RunFunction(const std::function<void()>& task) {
  task();
}

inline bool PostTo(content::BrowserThread::ID thread,
                   std::function<void()> task) {
  return content::BrowserThread::PostTask(
      thread, FROM_HERE, base::Bind(&RunFunction, std::move(task)));
}

}  // namespace printing

#endif  // PRINTING_CLOSURE_UTIL_H_
