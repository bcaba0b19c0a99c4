#include "extensions/browser/extension_system.h"

#include "extensions/browser/extensions_browser_client.h"

namespace extensions {

ExtensionSystem::ExtensionSystem() = default;
ExtensionSystem::~ExtensionSystem() = default;

// static
ExtensionSystem* ExtensionSystem::Get(content::BrowserContext* context) {
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  if (!client || !client->GetExtensionSystemFactory())
    return nullptr;
  return static_cast<ExtensionSystem*>(
      client->GetExtensionSystemFactory()->GetServiceForBrowserContext(
          client->GetOriginalContext(context), true));
}

}  // namespace extensions
