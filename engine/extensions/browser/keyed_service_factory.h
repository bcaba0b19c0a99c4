// Services made once per browser context by named factories. The
// dependency manager knows every factory, makes their services for a
// context on request and destroys them, in reverse order, when the context
// goes.

#ifndef EXTENSIONS_BROWSER_KEYED_SERVICE_FACTORY_H_
#define EXTENSIONS_BROWSER_KEYED_SERVICE_FACTORY_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {
class BrowserContext;
}

namespace extensions {

class KeyedService {
 public:
  virtual ~KeyedService() {}
  // The context is about to go; the service drops what refers to it.
  virtual void Shutdown() {}
};

class BrowserContextKeyedServiceFactory {
 public:
  const std::string& name() const { return name_; }
  // The service of |context|, made when |create| and none exists yet.
  KeyedService* GetServiceForBrowserContext(content::BrowserContext* context,
                                            bool create);
  // Shuts down and deletes the service of |context|.
  void BrowserContextDestroyed(content::BrowserContext* context);

 protected:
  explicit BrowserContextKeyedServiceFactory(const char* name);
  virtual ~BrowserContextKeyedServiceFactory();
  virtual std::unique_ptr<KeyedService> BuildServiceInstanceFor(
      content::BrowserContext* context) const = 0;

 private:
  const std::string name_;
  std::map<content::BrowserContext*, std::unique_ptr<KeyedService>> services_;
};

class KeyedServiceDependencyManager {
 public:
  static KeyedServiceDependencyManager* GetInstance();
  void AddFactory(BrowserContextKeyedServiceFactory* factory);
  // Makes every factory's service for |context|, in registration order.
  void CreateServices(content::BrowserContext* context);
  // Shuts every service of |context| down and deletes them, last first.
  void DestroyServices(content::BrowserContext* context);
  const std::vector<BrowserContextKeyedServiceFactory*>& factories() const {
    return factories_;
  }

 private:
  std::vector<BrowserContextKeyedServiceFactory*> factories_;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_KEYED_SERVICE_FACTORY_H_
