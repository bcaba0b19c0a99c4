// Copyright (c) The qv authors.

#include "content/renderer/idle_memory_reducer.h"

#include <malloc.h>

#include "blink/public/web/web_kit.h"
#include "v8.h"

namespace content {

constexpr base::TimeDelta IdleMemoryReducer::kDelay;

IdleMemoryReducer::IdleMemoryReducer(base::TimeDelta delay) : delay_(delay) {}

IdleMemoryReducer::~IdleMemoryReducer() = default;

void IdleMemoryReducer::PageLoaded() {
  timer_.Start(FROM_HERE, delay_, this, &IdleMemoryReducer::Reduce);
}

void IdleMemoryReducer::Reduce() {
  ++reductions_;
  blink::didBecomeIdle();
  // Full collections that compact the old generation and shrink the young
  // one to its least (about 10 ms for a page at rest). Pages see it only as
  // memory: weak references and finalizers may be served earlier than a
  // later collection would have served them, which they must expect anyway.
  if (v8::Isolate* isolate = blink::mainThreadIsolate())
    isolate->LowMemoryNotification();
  // What the collections and the start freed goes back to the system, not
  // only to malloc's free lists.
  malloc_trim(0);
}

}  // namespace content
