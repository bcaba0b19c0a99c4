// The process's plug-in list (content/public/browser/plugin_service.h).

#ifndef CONTENT_BROWSER_PLUGIN_SERVICE_IMPL_H_
#define CONTENT_BROWSER_PLUGIN_SERVICE_IMPL_H_

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "content/public/browser/plugin_service.h"

namespace content {

class PluginServiceImpl : public PluginService {
 public:
  // At most this many plug-ins are read from one folder.
  static constexpr size_t kMaxPluginsPerFolder = 64;

  static PluginServiceImpl* GetInstance();

  // Reads one folder's plug-ins (each "<name>.so" with its "<name>.json").
  static std::vector<WebPluginInfo> ReadPluginFolder(
      const base::FilePath& folder);

  // PluginService:
  void Init() override;
  void AddExtraPluginDir(const base::FilePath& path) override;
  std::vector<WebPluginInfo> GetPlugins() override;
  bool GetPluginInfoByMimeType(const std::string& mime_type,
                               WebPluginInfo* info) override;
  bool IsPluginPath(const base::FilePath& path) override;
  void RegisterBrowserContext(BrowserContext* context) override;
  void UnregisterBrowserContext(BrowserContext* context) override;
  bool IsContextRegistered(ResourceContext* context) override;

  // Reads the plug-in folders again at the next GetPlugins().
  void RefreshPlugins();

  // Forgets everything (tests).
  void ResetForTesting();

 private:
  PluginServiceImpl();
  ~PluginServiceImpl() override;

  std::mutex lock_;
  bool initialized_ = false;
  std::vector<WebPluginInfo> registered_;
  std::vector<base::FilePath> extra_dirs_;
  // The folders' plug-ins, read on first use after a folder is added.
  std::vector<WebPluginInfo> folder_plugins_;
  bool folders_read_ = true;
  std::set<ResourceContext*> contexts_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_PLUGIN_SERVICE_IMPL_H_
