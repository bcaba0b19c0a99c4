// Copyright (c) The qv authors.

#include "blink/public/web/web_cache.h"

#include "base/logging.h"

namespace blink {

namespace {
int g_clear_count = 0;
}  // namespace

// static
void WebCache::clear() {
  ++g_clear_count;
  LOG(INFO) << "Resource cache cleared (" << g_clear_count << ")";
}

// static
int WebCache::clearCount() {
  return g_clear_count;
}

}  // namespace blink
