// The extensions of a browser context that are enabled (a keyed service).

#ifndef EXTENSIONS_BROWSER_EXTENSION_REGISTRY_H_
#define EXTENSIONS_BROWSER_EXTENSION_REGISTRY_H_

#include <map>
#include <string>

#include "base/memory/ref_counted.h"
#include "extensions/browser/keyed_service_factory.h"
#include "extensions/common/extension.h"

namespace extensions {

class ExtensionRegistry : public KeyedService {
 public:
  ExtensionRegistry();
  ~ExtensionRegistry() override;

  static ExtensionRegistry* Get(content::BrowserContext* context);

  // False when an extension of that id is already enabled.
  bool AddEnabled(const scoped_refptr<const Extension>& extension);
  bool RemoveEnabled(const std::string& id);
  const Extension* GetEnabledExtension(const std::string& id) const;
  // The enabled extension whose own resource or web extent |url| is.
  const Extension* GetExtensionOrAppByURL(const GURL& url) const;
  const std::map<std::string, scoped_refptr<const Extension>>&
  enabled_extensions() const {
    return enabled_;
  }

  // KeyedService:
  void Shutdown() override;

 private:
  std::map<std::string, scoped_refptr<const Extension>> enabled_;
};

class ExtensionRegistryFactory : public BrowserContextKeyedServiceFactory {
 public:
  static ExtensionRegistryFactory* GetInstance();

 private:
  ExtensionRegistryFactory();
  std::unique_ptr<KeyedService> BuildServiceInstanceFor(
      content::BrowserContext* context) const override;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSION_REGISTRY_H_
