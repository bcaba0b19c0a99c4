// Copyright (c) The qv authors.
// Gives memory back once a renderer's page has loaded and gone quiet. The
// start of a page (Node's bootstrap, the page engine's scripts, the page's
// own, parsing) leaves the V8 heap grown, its young generation at several
// times its resting size, and malloc's free lists full; a page that then
// only waits on a timer would keep all of it until V8's own heuristics get
// round to shrinking the heap, which can take many seconds or never come.

#ifndef CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_
#define CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_

#include "base/time/time.h"
#include "base/timer/timer.h"

namespace content {

class IdleMemoryReducer {
 public:
  // How long after a load the reduction runs.
  static constexpr base::TimeDelta kDelay =
      base::TimeDelta::FromMilliseconds(500);

  explicit IdleMemoryReducer(base::TimeDelta delay = kDelay);
  ~IdleMemoryReducer();
  IdleMemoryReducer(const IdleMemoryReducer&) = delete;
  IdleMemoryReducer& operator=(const IdleMemoryReducer&) = delete;

  // A main frame finished loading: one reduction runs |delay| later. A load
  // within that time moves it on, so loads in a row give one; nothing else
  // starts one, so an idle process is reduced once and then left alone.
  void PageLoaded();

  int reductions() const { return reductions_; }

 private:
  void Reduce();

  const base::TimeDelta delay_;
  base::OneShotTimer<IdleMemoryReducer> timer_;
  int reductions_ = 0;
};

}  // namespace content

#endif  // CONTENT_RENDERER_IDLE_MEMORY_REDUCER_H_
