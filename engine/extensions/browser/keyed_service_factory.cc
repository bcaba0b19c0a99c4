#include "extensions/browser/keyed_service_factory.h"

#include <algorithm>

namespace extensions {

BrowserContextKeyedServiceFactory::BrowserContextKeyedServiceFactory(
    const char* name)
    : name_(name) {
  KeyedServiceDependencyManager::GetInstance()->AddFactory(this);
}

BrowserContextKeyedServiceFactory::~BrowserContextKeyedServiceFactory() =
    default;

KeyedService* BrowserContextKeyedServiceFactory::GetServiceForBrowserContext(
    content::BrowserContext* context,
    bool create) {
  auto it = services_.find(context);
  if (it != services_.end())
    return it->second.get();
  if (!create || !context)
    return nullptr;
  std::unique_ptr<KeyedService> service = BuildServiceInstanceFor(context);
  KeyedService* raw = service.get();
  services_[context] = std::move(service);
  return raw;
}

void BrowserContextKeyedServiceFactory::BrowserContextDestroyed(
    content::BrowserContext* context) {
  auto it = services_.find(context);
  if (it == services_.end())
    return;
  std::unique_ptr<KeyedService> service = std::move(it->second);
  services_.erase(it);
  service->Shutdown();
}

// static
KeyedServiceDependencyManager* KeyedServiceDependencyManager::GetInstance() {
  static auto* manager = new KeyedServiceDependencyManager();
  return manager;
}

void KeyedServiceDependencyManager::AddFactory(
    BrowserContextKeyedServiceFactory* factory) {
  if (std::find(factories_.begin(), factories_.end(), factory) ==
      factories_.end())
    factories_.push_back(factory);
}

void KeyedServiceDependencyManager::CreateServices(
    content::BrowserContext* context) {
  for (BrowserContextKeyedServiceFactory* factory : factories_)
    factory->GetServiceForBrowserContext(context, true);
}

void KeyedServiceDependencyManager::DestroyServices(
    content::BrowserContext* context) {
  for (auto it = factories_.rbegin(); it != factories_.rend(); ++it)
    (*it)->BrowserContextDestroyed(context);
}

}  // namespace extensions
