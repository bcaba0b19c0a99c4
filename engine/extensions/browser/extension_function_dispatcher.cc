/*
 * Takes a page's function call from raw message to answer. OnMessageReceived unpacks the
 * parameters, Dispatch adds what the browser itself knows of the view, and Run decides whether the
 * call may go ahead and makes it. Dispatch then sends the outcome back to the same view. The
 * registry maps function names to implementations and the permission they need; it is filled on
 * first use, before a lookup can reach it.
 */
#include "extensions/browser/extension_function_dispatcher.h"

#include <tuple>

#include "base/logging.h"
#include "content/browser/bad_message.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "extensions/browser/api/runtime_functions.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/browser/process_map.h"
#include "extensions/common/extension.h"

namespace extensions {

namespace {

const char kAccessDenied[] = "Access to extension API denied.";

// A document URL without its fragment; about:blank frames count as their
// parent's, which the renderer reports.
GURL WithoutRef(const GURL& url) {
  GURL::Replacements strip;
  // Only the part after # goes: page.html?x=1#top becomes page.html?x=1, so moving within a page
  // does not change the URL that is compared.
  strip.ClearRef();
  return url.ReplaceComponents(strip);
}

}  // namespace

// static
ExtensionFunctionRegistry* ExtensionFunctionRegistry::GetInstance() {
  static auto* registry = new ExtensionFunctionRegistry();
  return registry;
}

// Runs inside the first GetInstance call, so the runtime functions are there before the first
// lookup. It passes this along because calling GetInstance from here would re-enter the static's
// own initialization.
ExtensionFunctionRegistry::ExtensionFunctionRegistry() {
  RegisterRuntimeFunctions(this);
}

void ExtensionFunctionRegistry::Register(const std::string& name,
                                         ExtensionFunctionImpl impl,
                                         const std::string& permission) {
  // A second registration under the same name replaces the first, permission included.
  functions_[name] = Entry{impl, permission};
}

// On a miss the outputs are left as they were, so the caller must not use them unless this returns
// true.
bool ExtensionFunctionRegistry::Lookup(const std::string& name,
                                       ExtensionFunctionImpl* impl,
                                       std::string* permission) const {
  auto it = functions_.find(name);
  if (it == functions_.end())
    return false;
  *impl = it->second.impl;
  *permission = it->second.permission;
  return true;
}

ExtensionFunctionDispatcher::ExtensionFunctionDispatcher(
    content::BrowserContext* context)
    : browser_context_(context) {}

ExtensionFunctionDispatcher::~ExtensionFunctionDispatcher() = default;

void ExtensionFunctionDispatcher::OnMessageReceived(
    const IPC::Message& message,
    content::RenderViewHost* render_view_host) {
  // Without a view there is no process to hold to account and nowhere to send an answer, so the
  // message is dropped.
  if (!render_view_host)
    return;
  std::tuple<ExtensionHostMsg_Request_Params> params;
  if (!ExtensionHostMsg_Request::Read(&message, &params)) {
    // No response goes out on this path, since the request id is among the parameters that could
    // not be read.
    content::bad_message::ReceivedBadMessage(
        render_view_host->GetProcess(),
        content::bad_message::RPH_DESERIALIZATION_FAILED, message.type());
    return;
  }
  Dispatch(std::get<0>(params), render_view_host);
}

void ExtensionFunctionDispatcher::Dispatch(
    const ExtensionHostMsg_Request_Params& params,
    content::RenderViewHost* render_view_host) {
  content::RenderProcessHost* process = render_view_host->GetProcess();
  content::WebContents* contents =
      content::WebContents::FromRenderViewHost(render_view_host);
  // This URL comes from the browser's own record, while params.source_url is what the renderer
  // reports. Run tests both, so a renderer's word alone is not enough. A view without contents
  // passes an empty URL.
  const GURL committed =
      contents ? contents->GetLastCommittedURL() : GURL::EmptyGURL();
  base::ListValue response;
  std::string error;
  const bool success =
      Run(browser_context_, params, process ? process->GetID() : 0,
          render_view_host->GetRoutingID(), committed, &response, &error);
  if (!success) {
    LOG(WARNING) << "Extension function " << params.name << " from "
                 << params.source_url.possibly_invalid_spec()
                 << " failed: " << error;
  }
  // A failure is reported even to a caller that gave no callback; a success without a callback
  // sends nothing. The request id lets the renderer match the answer to its call.
  if (params.has_callback || !success) {
    render_view_host->Send(
        new ExtensionMsg_Response(render_view_host->GetRoutingID(),
                                  params.request_id, success, response, error));
  }
}

// static
bool ExtensionFunctionDispatcher::Run(
    content::BrowserContext* context,
    const ExtensionHostMsg_Request_Params& params,
    int render_process_id,
    int render_view_id,
    const GURL& committed_url,
    base::ListValue* response,
    std::string* error) {
  // The context is swapped before its first use, so the registry, the process map and the function
  // itself all work with the same one. Without a client the caller's context stays.
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  if (client)
    context = client->GetOriginalContext(context);
  const Extension* extension =
      ExtensionRegistry::Get(context)->GetEnabledExtension(params.extension_id);
  // Only the extension's own documents, shown as its own pages, call it.
  if (!extension || !extension->IsOwnURL(WithoutRef(params.source_url)) ||
      !extension->IsOwnURL(WithoutRef(committed_url)) ||
      ProcessMap::Get(context)->GetMostLikelyContextType(
          extension, render_process_id) != ContextType::BLESSED_EXTENSION) {
    *error = kAccessDenied;
    return false;
  }
  // The name is looked up only after the caller has been accepted, so a refused caller gets the
  // same error whether or not the function exists.
  ExtensionFunctionImpl impl = nullptr;
  std::string permission;
  if (!ExtensionFunctionRegistry::GetInstance()->Lookup(params.name, &impl,
                                                        &permission)) {
    *error = "Unknown extension function " + params.name + ".";
    return false;
  }
  // An empty permission means that the caller checks above are enough.
  if (!permission.empty() && !extension->HasAPIPermission(permission)) {
    *error = "The app needs the permission \"" + permission + "\" for " +
             params.name + ".";
    return false;
  }
  // From here the function's own return value and error text become the result of Run, and it
  // writes straight into the response that Dispatch sends.
  ExtensionFunctionCall call;
  call.browser_context = context;
  call.extension = extension;
  call.render_process_id = render_process_id;
  call.render_view_id = render_view_id;
  call.source_url = params.source_url;
  return impl(call, params.arguments, response, error);
}

}  // namespace extensions
