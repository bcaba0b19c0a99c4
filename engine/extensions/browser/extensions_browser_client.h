// What the embedder gives the framework in the browser process: its
// browser contexts, the extension system's factory, resources served from
// its pack, and what app contents need.

#ifndef EXTENSIONS_BROWSER_EXTENSIONS_BROWSER_CLIENT_H_
#define EXTENSIONS_BROWSER_EXTENSIONS_BROWSER_CLIENT_H_

#include <string>

#include "content/public/common/media_stream_request.h"

namespace base {
class ListValue;
}

namespace content {
class BrowserContext;
class WebContents;
}  // namespace content

namespace extensions {

class BrowserContextKeyedServiceFactory;
class Extension;

class ExtensionsBrowserClient {
 public:
  virtual ~ExtensionsBrowserClient() {}

  static ExtensionsBrowserClient* Get();
  // Installs |client| (not owned); null removes it.
  static void Set(ExtensionsBrowserClient* client);

  virtual bool IsShuttingDown() = 0;
  virtual bool IsValidContext(content::BrowserContext* context) = 0;
  // The context extensions run in for |context| (extensions get no
  // off-the-record context of their own).
  virtual content::BrowserContext* GetOriginalContext(
      content::BrowserContext* context) = 0;
  virtual bool HasOffTheRecordContext(content::BrowserContext* context) = 0;
  // The factory of the contexts' ExtensionSystem.
  virtual BrowserContextKeyedServiceFactory* GetExtensionSystemFactory() = 0;

  // Whether |extension|'s background page runs (it is made when the
  // extension loads). The embedder may spare a renderer for a page that
  // has nothing to do.
  virtual bool IsBackgroundPageWanted(const Extension* extension) {
    return true;
  }

  // IO thread. A resource of |extension| at |relative_path| that the
  // embedder serves itself (from its resource pack): true with its bytes.
  virtual bool LoadExtensionResource(const Extension* extension,
                                     const std::string& relative_path,
                                     std::string* data) = 0;

  // Contents made for |extension|'s pages (its background page): the
  // embedder attaches its helpers to them.
  virtual void InitAppContents(content::WebContents* web_contents,
                               const Extension* extension) = 0;
  // A page of |extension|'s contents asks for capture devices.
  virtual void RequestMediaAccessPermission(
      content::WebContents* web_contents,
      const content::MediaStreamRequest& request,
      const content::MediaResponseCallback& callback,
      const Extension* extension) = 0;
  // A background page's script failed (|message| says how); the embedder
  // tells the user.
  virtual void ReportBackgroundPageError(const Extension* extension,
                                         const std::string& message) = 0;
  // The background page's renderer ended with |exit_code|.
  virtual void OnBackgroundHostGone(const Extension* extension,
                                    int exit_code) = 0;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSIONS_BROWSER_CLIENT_H_
