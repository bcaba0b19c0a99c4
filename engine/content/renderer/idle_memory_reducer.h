// Copyright (c) The qv authors.
// Gives memory back once a renderer's page has loaded and gone quiet. The
// start of a page (Node's bootstrap, the page engine's scripts, the page's
// own, parsing) leaves the V8 heap grown, its young generation at several
// times its resting size, and malloc's free lists full; a page that then
// only waits on a timer would keep all of it until V8's own heuristics get
// round to shrinking the heap, which can take many seconds or never come.

#ifndef CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_
#define CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_

#include <stddef.h>

#include <functional>

#include "base/time/time.h"
#include "base/timer/timer.h"

namespace content {

class IdleMemoryReducer {
 public:
  // The window after a load in which the main thread must be quiet.
  static constexpr base::TimeDelta kDelay =
      base::TimeDelta::FromMilliseconds(500);
  // Quiet: the main thread ran for at most this share of the window.
  static constexpr double kMaxBusyShare = 0.2;
  // Windows tried after a load before a busy page is left to V8's own
  // heuristics.
  static constexpr int kMaxWindows = 20;
  // Above this V8 heap, the heap is marked incrementally rather than
  // collected at once.
  static constexpr size_t kMaxHeapForFullCollection = 64 << 20;

  // |busy_share| measures the main thread's share of a window for tests
  // (default: its CPU time over the wall time).
  explicit IdleMemoryReducer(base::TimeDelta delay = kDelay,
                             std::function<double()> busy_share = {});
  ~IdleMemoryReducer();
  IdleMemoryReducer(const IdleMemoryReducer&) = delete;
  IdleMemoryReducer& operator=(const IdleMemoryReducer&) = delete;

  // A main frame finished loading: one reduction runs at the end of the
  // first quiet window that follows. A load meanwhile starts over, so loads
  // in a row give one; nothing else starts one, so an idle process is
  // reduced once and then left alone.
  void PageLoaded();

  int reductions() const { return reductions_; }

 private:
  void StartWindow();
  void WindowEnded();
  double BusyShare() const;
  void Reduce();

  const base::TimeDelta delay_;
  const std::function<double()> busy_share_;
  base::OneShotTimer<IdleMemoryReducer> timer_;
  base::TimeTicks window_start_;
  base::TimeDelta window_start_cpu_;
  int windows_ = 0;
  int reductions_ = 0;
};

}  // namespace content

#endif  // CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_
