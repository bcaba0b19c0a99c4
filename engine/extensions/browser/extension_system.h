// The extension system of a browser context: made by the embedder's
// factory (a keyed service), it owns the info map and the process manager
// and says when it is ready.

#ifndef EXTENSIONS_BROWSER_EXTENSION_SYSTEM_H_
#define EXTENSIONS_BROWSER_EXTENSION_SYSTEM_H_

#include "extensions/browser/keyed_service_factory.h"

namespace extensions {

class InfoMap;
class ProcessManager;

class ExtensionSystem : public KeyedService {
 public:
  ExtensionSystem();
  ~ExtensionSystem() override;

  // The system of |context| (made on first use), or null without an
  // extensions browser client.
  static ExtensionSystem* Get(content::BrowserContext* context);

  // Starts the system for a normal (not off-the-record) context.
  virtual void InitForRegularProfile(bool extensions_enabled) = 0;
  virtual InfoMap* info_map() = 0;
  virtual ProcessManager* process_manager() = 0;
  virtual bool is_ready() const = 0;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSION_SYSTEM_H_
