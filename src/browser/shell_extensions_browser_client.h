// The system's extensions browser client: one browser context (no
// off-the-record extension context), the built-in app's background script
// from the resource pack, the system's hosts attached to app contents, and
// background-page errors and ends told to the user.

#ifndef QV_SRC_BROWSER_SHELL_EXTENSIONS_BROWSER_CLIENT_H_
#define QV_SRC_BROWSER_SHELL_EXTENSIONS_BROWSER_CLIENT_H_

#include <string>

#include "extensions/browser/extensions_browser_client.h"

namespace extensions {

class ShellExtensionsBrowserClient : public ExtensionsBrowserClient {
 public:
  // The relative path of the pack's background script.
  static const char kBackgroundScriptPath[];

  explicit ShellExtensionsBrowserClient(content::BrowserContext* context);
  ~ShellExtensionsBrowserClient() override;
  ShellExtensionsBrowserClient(const ShellExtensionsBrowserClient&) = delete;
  ShellExtensionsBrowserClient& operator=(const ShellExtensionsBrowserClient&) =
      delete;

  void set_shutting_down() { shutting_down_ = true; }

  // ExtensionsBrowserClient:
  bool IsShuttingDown() override;
  bool IsValidContext(content::BrowserContext* context) override;
  content::BrowserContext* GetOriginalContext(
      content::BrowserContext* context) override;
  bool HasOffTheRecordContext(content::BrowserContext* context) override;
  BrowserContextKeyedServiceFactory* GetExtensionSystemFactory() override;
  // The built-in app's background page runs for a package with a
  // "bg-script" only: without one, the pack's script has no script to
  // prepare for.
  bool IsBackgroundPageWanted(const Extension* extension) override;
  bool LoadExtensionResource(const Extension* extension,
                             const std::string& relative_path,
                             std::string* data) override;
  void InitAppContents(content::WebContents* web_contents,
                       const Extension* extension) override;
  void RequestMediaAccessPermission(
      content::WebContents* web_contents,
      const content::MediaStreamRequest& request,
      const content::MediaResponseCallback& callback,
      const Extension* extension) override;
  void ReportBackgroundPageError(const Extension* extension,
                                 const std::string& message) override;
  void OnBackgroundHostGone(const Extension* extension, int exit_code) override;

 private:
  content::BrowserContext* browser_context_;
  bool shutting_down_ = false;
};

}  // namespace extensions

#endif  // QV_SRC_BROWSER_SHELL_EXTENSIONS_BROWSER_CLIENT_H_
