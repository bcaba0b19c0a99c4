#include "extensions/browser/extension_registry.h"

namespace extensions {

ExtensionRegistry::ExtensionRegistry() = default;
ExtensionRegistry::~ExtensionRegistry() = default;

// static
ExtensionRegistry* ExtensionRegistry::Get(content::BrowserContext* context) {
  return static_cast<ExtensionRegistry*>(
      ExtensionRegistryFactory::GetInstance()->GetServiceForBrowserContext(
          context, true));
}

bool ExtensionRegistry::AddEnabled(
    const scoped_refptr<const Extension>& extension) {
  if (!extension)
    return false;
  return enabled_.emplace(extension->id(), extension).second;
}

bool ExtensionRegistry::RemoveEnabled(const std::string& id) {
  return enabled_.erase(id) > 0;
}

const Extension* ExtensionRegistry::GetEnabledExtension(
    const std::string& id) const {
  auto it = enabled_.find(id);
  return it == enabled_.end() ? nullptr : it->second.get();
}

const Extension* ExtensionRegistry::GetExtensionOrAppByURL(
    const GURL& url) const {
  if (url.SchemeIs(kExtensionScheme))
    return GetEnabledExtension(url.host());
  for (const auto& entry : enabled_) {
    if (entry.second->web_extent().MatchesURL(url))
      return entry.second.get();
  }
  return nullptr;
}

void ExtensionRegistry::Shutdown() {
  enabled_.clear();
}

// static
ExtensionRegistryFactory* ExtensionRegistryFactory::GetInstance() {
  static auto* factory = new ExtensionRegistryFactory();
  return factory;
}

ExtensionRegistryFactory::ExtensionRegistryFactory()
    : BrowserContextKeyedServiceFactory("ExtensionRegistry") {}

std::unique_ptr<KeyedService> ExtensionRegistryFactory::BuildServiceInstanceFor(
    content::BrowserContext* context) const {
  return std::make_unique<ExtensionRegistry>();
}

}  // namespace extensions
