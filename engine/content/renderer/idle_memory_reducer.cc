// Copyright (c) The qv authors.

#include "content/renderer/idle_memory_reducer.h"

#include <malloc.h>
#include <time.h>

#include "blink/public/web/web_kit.h"
#include "v8.h"

namespace content {

namespace {

base::TimeDelta ThreadCpuTime() {
  struct timespec now;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
    return base::TimeDelta();
  return base::TimeDelta::FromMicroseconds(
      static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
}

}  // namespace

constexpr base::TimeDelta IdleMemoryReducer::kDelay;
constexpr double IdleMemoryReducer::kMaxBusyShare;
constexpr int IdleMemoryReducer::kMaxWindows;
constexpr size_t IdleMemoryReducer::kMaxHeapForFullCollection;

IdleMemoryReducer::IdleMemoryReducer(base::TimeDelta delay,
                                     std::function<double()> busy_share)
    : delay_(delay), busy_share_(std::move(busy_share)) {}

IdleMemoryReducer::~IdleMemoryReducer() = default;

void IdleMemoryReducer::PageLoaded() {
  windows_ = 0;
  StartWindow();
}

void IdleMemoryReducer::StartWindow() {
  ++windows_;
  window_start_ = base::TimeTicks::Now();
  window_start_cpu_ = ThreadCpuTime();
  timer_.Start(FROM_HERE, delay_, this, &IdleMemoryReducer::WindowEnded);
}

void IdleMemoryReducer::WindowEnded() {
  if (BusyShare() <= kMaxBusyShare) {
    Reduce();
  } else if (windows_ < kMaxWindows) {
    StartWindow();  // Still working: a collection now would pause it.
  }
}

double IdleMemoryReducer::BusyShare() const {
  if (busy_share_)
    return busy_share_();
  const double wall = (base::TimeTicks::Now() - window_start_).InSecondsF();
  if (wall <= 0)
    return 1;
  return (ThreadCpuTime() - window_start_cpu_).InSecondsF() / wall;
}

void IdleMemoryReducer::Reduce() {
  ++reductions_;
  blink::didBecomeIdle();
  // Full collections that compact the old generation and shrink the young
  // one to its least (about 10 ms for a page at rest); a large heap is
  // marked incrementally instead, since a full collection of it would pause
  // the page for longer than a user should wait. Pages see either only as
  // memory: weak references and finalizers may be served earlier than a
  // later collection would have served them, which they must expect anyway.
  if (v8::Isolate* isolate = blink::mainThreadIsolate()) {
    v8::HeapStatistics heap;
    isolate->GetHeapStatistics(&heap);
    if (heap.total_heap_size() <= kMaxHeapForFullCollection) {
      isolate->LowMemoryNotification();
    } else {
      isolate->MemoryPressureNotification(v8::MemoryPressureLevel::kModerate);
    }
  }
  // What the collections and the start freed goes back to the system, not
  // only to malloc's free lists.
  malloc_trim(0);
}

}  // namespace content
