/*
 * Default stages: zero lets start-up continue, false leaves the main loop to the caller.
 */
#include "content/public/browser/browser_main_parts.h"

namespace content {

int BrowserMainParts::PreCreateThreads() {
  return 0;
}

bool BrowserMainParts::MainMessageLoopRun(int* result_code) {
  return false;
}

}  // namespace content
