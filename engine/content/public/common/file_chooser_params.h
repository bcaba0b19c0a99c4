// What a page's file input asks the browser's file chooser for, and the
// files that come back.

#ifndef CONTENT_PUBLIC_COMMON_FILE_CHOOSER_PARAMS_H_
#define CONTENT_PUBLIC_COMMON_FILE_CHOOSER_PARAMS_H_

#include <vector>

#include "base/files/file_path.h"
#include "base/strings/string16.h"

namespace content {

struct FileChooserParams {
  enum Mode {
    Open = 0,
    OpenMultiple = 1,
    UploadFolder = 2,
    Save = 3,
  };

  FileChooserParams();
  FileChooserParams(const FileChooserParams& other);
  ~FileChooserParams();

  Mode mode = Open;
  // A folder upload whose files (not the folder) are wanted.
  bool extract_directory = false;
  base::string16 title;
  base::FilePath default_file_name;
  // Lower-case MIME types and ".ext" extensions of the input's accept.
  std::vector<base::string16> accept_types;
  bool type_filter_flag = true;
  // The folder the dialog opens in; empty for the usual one.
  base::FilePath initial_path;
};

// One chosen file: its path and the name the page shows.
struct FileChooserFileInfo {
  base::FilePath file_path;
  base::string16 display_name;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_FILE_CHOOSER_PARAMS_H_
