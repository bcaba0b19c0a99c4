// A plug-in as the plug-in list gives it to pages (navigator.plugins) and
// to elements that look one up by MIME type.

#ifndef CONTENT_PUBLIC_COMMON_WEB_PLUGIN_INFO_H_
#define CONTENT_PUBLIC_COMMON_WEB_PLUGIN_INFO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "content/public/common/pepper_plugin_info.h"

namespace content {

struct WebPluginInfo {
  enum PluginType {
    PLUGIN_TYPE_PEPPER_IN_PROCESS,
    PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS
  };

  std::string name;
  base::FilePath path;
  std::string version;
  std::string desc;
  std::vector<WebPluginMimeType> mime_types;
  PluginType type = PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS;
  uint32_t pepper_permissions = PERMISSION_NONE;
  // Read from an app's plug-in folder (the app's own native code): only
  // the app's own pages may run it. Not sent to renderers.
  bool is_app_plugin = false;

  static WebPluginInfo FromPepper(const PepperPluginInfo& pepper);
  bool HandlesMimeType(const std::string& mime_type) const;

  // The list as JSON (the form the renderer is sent) and back; entries
  // that do not read are skipped.
  static std::string ListToJson(const std::vector<WebPluginInfo>& plugins);
  static std::vector<WebPluginInfo> ListFromJson(const std::string& json);
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_WEB_PLUGIN_INFO_H_
