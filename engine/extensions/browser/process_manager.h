// The background hosts of a context's extensions: once the extension
// system is ready (notification 33), each enabled extension with
// background scripts gets one, and so does each extension loaded later
// (notification 34). It notes whose renderer ends (notification 19).
// UI thread.

#ifndef EXTENSIONS_BROWSER_PROCESS_MANAGER_H_
#define EXTENSIONS_BROWSER_PROCESS_MANAGER_H_

#include <map>
#include <memory>
#include <string>

#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"

namespace content {
class BrowserContext;
}

namespace extensions {

class Extension;
class ExtensionHost;

class ProcessManager : public content::NotificationObserver {
 public:
  explicit ProcessManager(content::BrowserContext* context);
  ~ProcessManager() override;
  ProcessManager(const ProcessManager&) = delete;
  ProcessManager& operator=(const ProcessManager&) = delete;

  // Makes and starts the background host of |extension| unless it has one
  // or no background scripts.
  ExtensionHost* CreateBackgroundHost(const Extension* extension);
  ExtensionHost* GetBackgroundHostForExtension(const std::string& id) const;
  // Deletes every background host (the context is going).
  void CloseBackgroundHosts();

  // content::NotificationObserver:
  void Observe(int type,
               const content::NotificationSource& source,
               const content::NotificationDetails& details) override;

 private:
  content::BrowserContext* browser_context_;
  content::NotificationRegistrar registrar_;
  bool ready_ = false;
  std::map<std::string, std::unique_ptr<ExtensionHost>> background_hosts_;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_PROCESS_MANAGER_H_
