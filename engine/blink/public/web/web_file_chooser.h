// Copyright (c) The qv authors.
// What a file input asks of its view's client (WebViewClient::
// runFileChooser), and how the chosen files come back.

#ifndef BLINK_PUBLIC_WEB_WEB_FILE_CHOOSER_H_
#define BLINK_PUBLIC_WEB_WEB_FILE_CHOOSER_H_

#include <vector>

#include "blink/public/platform/web_string.h"

namespace blink {

struct WebFileChooserParams {
  bool multiSelect = false;
  // A folder is chosen ("qvdirectory", or the folder-upload flag).
  bool directory = false;
  bool saveAs = false;
  // The folder's files are wanted (the folder-upload flag).
  bool extractDirectory = true;
  bool useMediaCapture = false;
  bool typeFilterFlag = true;
  WebString title;
  // The first selected file, else the suggested save-as name.
  WebString initialValue;
  // Lower-case MIME types and ".ext" extensions.
  std::vector<WebString> acceptTypes;
  std::vector<WebString> selectedFiles;
  // The folder the dialog opens in ("qvworkingdir"); empty for none.
  WebString workingDirectory;
};

struct WebFileChooserFile {
  WebString path;
  WebString displayName;
};

class WebFileChooserCompletion {
 public:
  virtual ~WebFileChooserCompletion() = default;
  // The user's files; empty when the chooser was cancelled.
  virtual void didChooseFile(const std::vector<WebFileChooserFile>& files) = 0;
};

// A colour input's open chooser hears the user's colours (0xAARRGGBB) and
// the chooser's end (after which it is deleted).
class WebColorChooserClient {
 public:
  virtual ~WebColorChooserClient() = default;
  virtual void didChooseColor(uint32_t color) = 0;
  virtual void didEndChooser() = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_FILE_CHOOSER_H_
