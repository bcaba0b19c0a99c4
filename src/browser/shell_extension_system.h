// The extension system of the system's browser context: it runs exactly
// one extension, the built-in app, whose manifest is built here at start
// rooted at the application package's folder, with the pack's background
// script and the package's "bg-script".

#ifndef QV_SRC_BROWSER_SHELL_EXTENSION_SYSTEM_H_
#define QV_SRC_BROWSER_SHELL_EXTENSION_SYSTEM_H_

#include <memory>
#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "extensions/browser/extension_system.h"

namespace base {
class DictionaryValue;
}

namespace content {
class BrowserContext;
}

namespace extensions {

class Extension;
class InfoMap;
class ProcessManager;

class ShellExtensionSystem : public ExtensionSystem {
 public:
  explicit ShellExtensionSystem(content::BrowserContext* browser_context);
  ~ShellExtensionSystem() override;
  ShellExtensionSystem(const ShellExtensionSystem&) = delete;
  ShellExtensionSystem& operator=(const ShellExtensionSystem&) = delete;

  // The built-in app's manifest, keys in this order: "name", "version",
  // "manifest_version", "app.urls", "app.background.scripts" (the pack's
  // script, then |package_manifest|'s "bg-script" when it is a text),
  // "permissions".
  static std::unique_ptr<base::DictionaryValue> BuildBuiltInAppManifest(
      const base::DictionaryValue* package_manifest);

  // Makes the built-in app rooted at |root| (the package's folder); true
  // when it loaded. A failure is logged and changes nothing.
  bool LoadBuiltInApp(const base::FilePath& root,
                      const base::DictionaryValue* package_manifest);
  // Marks the system ready and sends notification 33.
  void FinishInitialization();
  // Hands the built-in app to the framework's app launch (source 0).
  void LaunchApp(const std::string& extension_id);
  // Adds |extension| to the IO thread's info map.
  void RegisterExtensionWithRequestContexts(const Extension* extension);

  const Extension* built_in_app() const { return built_in_app_.get(); }

  // ExtensionSystem:
  void InitForRegularProfile(bool extensions_enabled) override;
  InfoMap* info_map() override;
  ProcessManager* process_manager() override;
  bool is_ready() const override { return ready_; }
  // KeyedService:
  void Shutdown() override;

 private:
  content::BrowserContext* browser_context_;
  scoped_refptr<InfoMap> info_map_;
  std::unique_ptr<ProcessManager> process_manager_;
  scoped_refptr<const Extension> built_in_app_;
  bool ready_ = false;
};

// The keyed-service factory of ShellExtensionSystem, named
// "ShellExtensionSystem".
class ShellExtensionSystemFactory : public BrowserContextKeyedServiceFactory {
 public:
  static ShellExtensionSystemFactory* GetInstance();

 private:
  ShellExtensionSystemFactory();
  std::unique_ptr<KeyedService> BuildServiceInstanceFor(
      content::BrowserContext* context) const override;
};

}  // namespace extensions

#endif  // QV_SRC_BROWSER_SHELL_EXTENSION_SYSTEM_H_
