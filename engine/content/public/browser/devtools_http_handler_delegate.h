// What the embedder gives the remote-debugging handler. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_DELEGATE_H_

#include <string>

#include "base/files/file_path.h"

namespace content {

class DevToolsHttpHandlerDelegate {
 public:
  virtual ~DevToolsHttpHandlerDelegate() {}

  // The HTML of the discovery page ("/").
  virtual std::string GetDiscoveryPageHTML() = 0;
  // Whether the handler serves its own front-end page under "/devtools/".
  virtual bool BundlesFrontendResources() = 0;
  // A folder to serve "/devtools/" from instead; empty for none.
  virtual base::FilePath GetDebugFrontendDir() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_DELEGATE_H_
