/*
 * Holds the process's client as a plain pointer, so the client must outlive its installation.
 */
#include "extensions/common/extensions_client.h"

namespace extensions {

namespace {
ExtensionsClient* g_client = nullptr;
}  // namespace

// static
ExtensionsClient* ExtensionsClient::Get() {
  return g_client;
}

// static
void ExtensionsClient::Set(ExtensionsClient* client) {
  g_client = client;
}

}  // namespace extensions
