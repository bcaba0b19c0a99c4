// Copyright (c) The qv authors.
// The engine's in-memory resource cache. This engine keeps no resources in
// memory between loads (every document and script is fetched anew), so
// clearing has nothing to drop; it is counted and logged so that the
// embedder's cache clearing can be seen.

#ifndef BLINK_PUBLIC_WEB_WEB_CACHE_H_
#define BLINK_PUBLIC_WEB_WEB_CACHE_H_

namespace blink {

class WebCache {
 public:
  WebCache() = delete;

  // Drops every cached resource of this process.
  static void clear();

  // How often clear() ran in this process.
  static int clearCount();
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_CACHE_H_
