#include "extensions/browser/extensions_browser_client.h"

namespace extensions {

namespace {
ExtensionsBrowserClient* g_client = nullptr;
}  // namespace

// static
ExtensionsBrowserClient* ExtensionsBrowserClient::Get() {
  return g_client;
}

// static
void ExtensionsBrowserClient::Set(ExtensionsBrowserClient* client) {
  g_client = client;
}

}  // namespace extensions
