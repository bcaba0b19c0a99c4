#include "src/api/shell/shell.h"

#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/values.h"
#include "ui/shell/platform_util.h"
#include "url/gurl.h"

namespace qvapi {

// static
void Shell::Call(const std::string& method, const base::ListValue& arguments) {
  if (method != "OpenExternal" && method != "OpenItem" &&
      method != "ShowItemInFolder") {
    LOG(ERROR) << "Unknown Shell method " << method;
    return;
  }
  std::string target;
  if (!arguments.GetString(0, &target)) {
    LOG(ERROR) << "Shell." << method << " needs a string";
    return;
  }
  if (method == "OpenExternal") {
    GURL url(target);
    if (!url.is_valid()) {
      LOG(ERROR) << "Shell.OpenExternal: not a URL: " << target;
      return;
    }
    platform_util::OpenExternal(url);
  } else if (method == "OpenItem") {
    platform_util::OpenItem(base::FilePath::FromUTF8Unsafe(target));
  } else {
    platform_util::ShowItemInFolder(base::FilePath::FromUTF8Unsafe(target));
  }
}

}  // namespace qvapi
