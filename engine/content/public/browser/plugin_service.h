// The list of plug-ins: those the embedder registers (ContentClient::
// AddPepperPlugins) and those of extra plug-in folders. A folder plug-in
// is a shared library "<name>.so" with "<name>.json" beside it describing
// it ({"name", "description", "version", "mime_types": [{"type",
// "extensions", "description"}]}); nothing of a library runs in the
// browser. Renderers of browser contexts that are not registered see no
// plug-ins. Thread-safe.

#ifndef CONTENT_PUBLIC_BROWSER_PLUGIN_SERVICE_H_
#define CONTENT_PUBLIC_BROWSER_PLUGIN_SERVICE_H_

#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "content/public/common/web_plugin_info.h"

namespace content {

class BrowserContext;
class ResourceContext;

class PluginService {
 public:
  static PluginService* GetInstance();

  // Reads the embedder's plug-ins (once; later calls do nothing).
  virtual void Init() = 0;
  virtual void AddExtraPluginDir(const base::FilePath& path) = 0;
  // Every plug-in, registered ones first, then each folder's in name order.
  virtual std::vector<WebPluginInfo> GetPlugins() = 0;
  // The first plug-in that handles |mime_type|; false without one.
  virtual bool GetPluginInfoByMimeType(const std::string& mime_type,
                                       WebPluginInfo* info) = 0;
  // Whether |path| is a listed plug-in's library.
  virtual bool IsPluginPath(const base::FilePath& path) = 0;

  virtual void RegisterBrowserContext(BrowserContext* context) = 0;
  virtual void UnregisterBrowserContext(BrowserContext* context) = 0;
  virtual bool IsContextRegistered(ResourceContext* context) = 0;

 protected:
  virtual ~PluginService() = default;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_PLUGIN_SERVICE_H_
