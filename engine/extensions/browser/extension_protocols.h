// The "chrome-extension" scheme: "chrome-extension://<id>/<path>" serves
// the file <extension root>/<path> of an enabled extension, the resources
// the embedder keeps for it (its pack), and the generated background page,
// which loads the extension's background scripts in their order. Nothing
// outside the extension's folder is ever read. IO thread.

#ifndef EXTENSIONS_BROWSER_EXTENSION_PROTOCOLS_H_
#define EXTENSIONS_BROWSER_EXTENSION_PROTOCOLS_H_

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "net/url_request/url_request_job_factory.h"

namespace extensions {

class Extension;
class InfoMap;

// The generated background page of |extension|.
std::string GenerateBackgroundPageHTML(const Extension& extension);

std::unique_ptr<net::URLRequestJobFactory::ProtocolHandler>
CreateExtensionProtocolHandler(const scoped_refptr<InfoMap>& info_map);

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSION_PROTOCOLS_H_
