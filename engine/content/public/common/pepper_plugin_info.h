// A pepper plug-in the embedder registers with the engine.

#ifndef CONTENT_PUBLIC_COMMON_PEPPER_PLUGIN_INFO_H_
#define CONTENT_PUBLIC_COMMON_PEPPER_PLUGIN_INFO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/files/file_path.h"

namespace content {

// Plain records that describe a plug-in: where it is, how it runs, which permission bits it has
// and which MIME types it handles, each type with its own list of file extensions.
struct WebPluginMimeType {
  WebPluginMimeType() = default;
  WebPluginMimeType(const std::string& mime_type,
                    const std::string& file_extension,
                    const std::string& description)
      : mime_type(mime_type), description(description) {
    // Only one extension can be given here, and even an empty string becomes an entry; further
    // ones are appended to the list afterwards.
    file_extensions.push_back(file_extension);
  }

  std::string mime_type;
  std::vector<std::string> file_extensions;
  std::string description;
};

// Permission bits of a pepper plug-in.
enum PepperPermissions : uint32_t {
  PERMISSION_NONE = 0,
  PERMISSION_DEV = 1 << 0,
  PERMISSION_PRIVATE = 1 << 1,
  PERMISSION_BYPASS_USER_GESTURE = 1 << 2,
  PERMISSION_TESTING = 1 << 3,
  PERMISSION_FLASH = 1 << 4,
};

struct PepperPluginInfo {
  bool is_internal = false;
  bool is_out_of_process = false;
  base::FilePath path;
  std::string name;
  std::string description;
  std::string version;
  std::vector<WebPluginMimeType> mime_types;
  // An integer rather than the enum, so ORed bits need no cast: PERMISSION_DEV | PERMISSION_FLASH
  // is 17.
  uint32_t permissions = PERMISSION_NONE;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_PEPPER_PLUGIN_INFO_H_
