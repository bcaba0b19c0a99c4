// Copyright (c) The qv authors.
// Lets the embedder hand the network layer its resources (the directory
// listing template) without the network layer knowing about resource packs.

#ifndef NET_BASE_NET_MODULE_H_
#define NET_BASE_NET_MODULE_H_

#include "base/strings/string_piece.h"

namespace net {

class NetModule {
 public:
  typedef base::StringPiece (*ResourceProvider)(int key);

  // Set once at start-up, before any request that needs a resource.
  static void SetResourceProvider(ResourceProvider func);
  // Empty when no provider is set or it has no such resource.
  static base::StringPiece GetResource(int key);

  NetModule() = delete;
};

// The resource id of the directory listing page.
enum { IDR_DIR_HEADER_HTML = 4000 };

}  // namespace net

#endif  // NET_BASE_NET_MODULE_H_
