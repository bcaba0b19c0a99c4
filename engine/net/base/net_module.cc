// Copyright (c) The qv authors.

#include "net/base/net_module.h"

#include <atomic>

namespace net {

namespace {
// Keeps one process-wide function pointer and forwards resource lookups to it.
std::atomic<NetModule::ResourceProvider> g_resource_provider{nullptr};
}  // namespace

void NetModule::SetResourceProvider(ResourceProvider func) {
  g_resource_provider.store(func);
}

base::StringPiece NetModule::GetResource(int key) {
  // Loaded once, so the null test and the call use the same pointer even if it is replaced
  // meanwhile.
  ResourceProvider provider = g_resource_provider.load();
  return provider ? provider(key) : base::StringPiece();
}

}  // namespace net
