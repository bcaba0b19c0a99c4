// What the loader knows of a response that becomes a download.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_CREATE_INFO_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_CREATE_INFO_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "url/gurl.h"

namespace content {

struct DownloadCreateInfo {
  GURL url;
  std::string content_disposition;
  std::string mime_type;
  std::string referrer_charset;
  std::string suggested_filename;
  base::FilePath forced_file_path;
  int64_t total_bytes = -1;
  // The frame that navigated (its process and route).
  int render_process_id = -1;
  int render_frame_id = -1;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_CREATE_INFO_H_
