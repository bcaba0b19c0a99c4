// Runs the extension functions that pages' bindings call
// (ExtensionHostMsg_Request) and answers with ExtensionMsg_Response. A
// call is refused unless it comes from a page of the extension it names:
// the extension is enabled, the process map counts the process as a
// blessed context of it, and both the calling document and the view's
// committed page are the extension's own URLs. A request whose parameters
// do not read ends its renderer. UI thread.

#ifndef EXTENSIONS_BROWSER_EXTENSION_FUNCTION_DISPATCHER_H_
#define EXTENSIONS_BROWSER_EXTENSION_FUNCTION_DISPATCHER_H_

#include <map>
#include <string>

#include "base/values.h"
#include "extensions/common/extension_messages.h"
#include "url/gurl.h"

namespace content {
class BrowserContext;
class RenderViewHost;
}  // namespace content

namespace IPC {
class Message;
}

namespace extensions {

class Extension;

// What a function knows of its call.
struct ExtensionFunctionCall {
  content::BrowserContext* browser_context = nullptr;
  const Extension* extension = nullptr;
  int render_process_id = 0;
  int render_view_id = 0;
  GURL source_url;
};

// A function: true with |result| filled, or false with |error| set.
using ExtensionFunctionImpl = bool (*)(const ExtensionFunctionCall& call,
                                       const base::ListValue& arguments,
                                       base::ListValue* result,
                                       std::string* error);

class ExtensionFunctionRegistry {
 public:
  static ExtensionFunctionRegistry* GetInstance();
  // |permission|: the API permission the extension needs (empty: none).
  void Register(const std::string& name,
                ExtensionFunctionImpl impl,
                const std::string& permission);
  bool Lookup(const std::string& name,
              ExtensionFunctionImpl* impl,
              std::string* permission) const;

 private:
  ExtensionFunctionRegistry();
  struct Entry {
    ExtensionFunctionImpl impl;
    std::string permission;
  };
  std::map<std::string, Entry> functions_;
};

class ExtensionFunctionDispatcher {
 public:
  explicit ExtensionFunctionDispatcher(content::BrowserContext* context);
  ~ExtensionFunctionDispatcher();
  ExtensionFunctionDispatcher(const ExtensionFunctionDispatcher&) = delete;
  ExtensionFunctionDispatcher& operator=(const ExtensionFunctionDispatcher&) =
      delete;

  // Reads an ExtensionHostMsg_Request that |render_view_host| sent and
  // dispatches it; parameters that do not read end that renderer.
  void OnMessageReceived(const IPC::Message& message,
                         content::RenderViewHost* render_view_host);
  void Dispatch(const ExtensionHostMsg_Request_Params& params,
                content::RenderViewHost* render_view_host);

  // Runs the call and fills the response; false with |error| when it is
  // refused or fails. |committed_url| is the browser's idea of the view's
  // page.
  static bool Run(content::BrowserContext* context,
                  const ExtensionHostMsg_Request_Params& params,
                  int render_process_id,
                  int render_view_id,
                  const GURL& committed_url,
                  base::ListValue* response,
                  std::string* error);

 private:
  content::BrowserContext* browser_context_;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSION_FUNCTION_DISPATCHER_H_
