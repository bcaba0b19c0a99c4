/*
 * Hands out child ids by atomic increment of one process-wide counter.
 */
#include "content/browser/child_process_id.h"

#include <atomic>

namespace content {

int GenerateChildProcessUniqueId() {
  static std::atomic<int> next_id{1};
  return next_id.fetch_add(1);
}

}  // namespace content
