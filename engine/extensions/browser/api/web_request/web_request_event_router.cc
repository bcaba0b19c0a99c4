/*
 * Turns network request hooks into extension events without holding up the request. Most hooks
 * just name their event and call Dispatch, which picks the matching extensions from the info map,
 * builds a details dictionary for each and posts it to the UI thread. There DispatchOnUI checks
 * that the browser context is still usable and hands the event to the event router. One atomic
 * flag, set by OnListenerRequested, gates this path.
 */
#include "extensions/browser/api/web_request/web_request_event_router.h"

#include "base/bind.h"
#include "base/strings/string_number_conversions.h"
#include "base/time/time.h"
#include "base/values.h"
#include "content/public/browser/browser_thread.h"
#include "extensions/browser/event_router.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/browser/info_map.h"
#include "extensions/common/extension.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request.h"

namespace extensions {

namespace {

const char kWebRequestPermission[] = "webRequest";

void DispatchOnUI(content::BrowserContext* context,
                  std::string extension_id,
                  std::string event_name,
                  std::unique_ptr<base::DictionaryValue> details) {
  ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
  // This runs some time after the hook that posted it, so shutdown may have begun or the context
  // may be gone; the event is then dropped. The check must come before any use of the context.
  if (!client || client->IsShuttingDown() || !client->IsValidContext(context))
    return;
  base::ListValue args;
  args.Append(std::move(details));
  EventRouter::Get(client->GetOriginalContext(context))
      ->DispatchEventToExtension(extension_id, event_name, args);
}

}  // namespace

// static
ExtensionWebRequestEventRouter* ExtensionWebRequestEventRouter::GetInstance() {
  // Never deleted, so hooks that run late in shutdown still find it.
  static auto* router = new ExtensionWebRequestEventRouter();
  return router;
}

ExtensionWebRequestEventRouter::ExtensionWebRequestEventRouter() = default;

void ExtensionWebRequestEventRouter::OnListenerRequested(
    const std::string& event_name) {
  // The prefix is 11 characters with its dot: "webRequest.onCompleted" sets the flag and
  // "app.runtime.onLaunched" does not. A name shorter than the prefix compares as unequal.
  if (event_name.compare(0, 11, "webRequest.") == 0)
    listener_requested_.store(true, std::memory_order_release);
}

void ExtensionWebRequestEventRouter::ResetForTesting() {
  listener_requested_.store(false, std::memory_order_release);
  events_sent_ = 0;
}

void ExtensionWebRequestEventRouter::Dispatch(content::BrowserContext* context,
                                              InfoMap* info_map,
                                              const std::string& event_name,
                                              net::URLRequest* request,
                                              const GURL& redirect_url,
                                              int error,
                                              bool from_cache) {
  // Until the flag is set, no extension is examined and nothing is posted. The acquire load pairs
  // with the release store in OnListenerRequested, which may run on another thread.
  if (!info_map || !request ||
      !listener_requested_.load(std::memory_order_acquire))
    return;
  for (const auto& entry : info_map->extensions()) {
    const Extension* extension = entry.second.get();
    // An extension never hears of its own resources' loads.
    if (!extension->HasAPIPermission(kWebRequestPermission) ||
        !extension->host_permissions().MatchesURL(request->url()) ||
        (request->url().SchemeIs(kExtensionScheme) &&
         request->url().host() == extension->id()))
      continue;
    // Built anew for each extension, because ownership moves into the posted task.
    auto details = std::make_unique<base::DictionaryValue>();
    // A string, because a JavaScript number holds integers exactly only up to 2^53 and the
    // identifier has 64 bits.
    details->SetString("requestId",
                       base::Uint64ToString(request->identifier()));
    details->SetString("url", request->url().spec());
    details->SetString("method", request->method());
    // Milliseconds since the Unix epoch, as in JavaScript's Date.
    details->SetDouble("timeStamp", base::Time::Now().ToJsTime());
    // Hooks other than OnBeforeRedirect pass an empty GURL, which is not valid, so the key is left
    // out for them. In the same way an error of 0 adds no "error" key.
    if (redirect_url.is_valid())
      details->SetString("redirectUrl", redirect_url.spec());
    if (error)
      details->SetString("error", net::ErrorToString(error));
    if (event_name == "webRequest.onCompleted")
      details->SetBoolean("fromCache", from_cache);
    // Counts posts, not deliveries: an event that DispatchOnUI drops later is still included.
    ++events_sent_;
    // The task gets copies of the strings and owns the details, but never holds the request, which
    // may be destroyed before the UI thread runs it.
    content::BrowserThread::PostTask(
        content::BrowserThread::UI, FROM_HERE,
        base::Bind(&DispatchOnUI, context, extension->id(), event_name,
                   base::Passed(std::move(details))));
  }
}

int ExtensionWebRequestEventRouter::OnBeforeRequest(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    GURL* new_url) {
  Dispatch(context, info_map, "webRequest.onBeforeRequest", request, GURL(), 0,
           false);
  // A result other than ERR_IO_PENDING means the network stack does not wait for the callback, so
  // it is left unused; new_url stays unwritten and no redirect happens.
  return net::OK;
}

int ExtensionWebRequestEventRouter::OnBeforeSendHeaders(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    net::HttpRequestHeaders* headers) {
  // No event is sent at this step and the headers stay as they are; listeners hear of the request
  // in OnSendHeaders.
  return net::OK;
}

void ExtensionWebRequestEventRouter::OnSendHeaders(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const net::HttpRequestHeaders& headers) {
  Dispatch(context, info_map, "webRequest.onSendHeaders", request, GURL(), 0,
           false);
}

int ExtensionWebRequestEventRouter::OnHeadersReceived(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    const net::HttpResponseHeaders* original_response_headers,
    scoped_refptr<net::HttpResponseHeaders>* override_response_headers,
    GURL* allowed_unsafe_redirect_url) {
  Dispatch(context, info_map, "webRequest.onHeadersReceived", request, GURL(),
           0, false);
  // The override headers are left unset, so the original response headers stay in force.
  return net::OK;
}

void ExtensionWebRequestEventRouter::OnBeforeRedirect(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const GURL& new_location) {
  // Extensions are still matched against the request's current URL; the new location only fills
  // "redirectUrl".
  Dispatch(context, info_map, "webRequest.onBeforeRedirect", request,
           new_location, 0, false);
}

void ExtensionWebRequestEventRouter::OnResponseStarted(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request) {
  Dispatch(context, info_map, "webRequest.onResponseStarted", request, GURL(),
           0, false);
}

void ExtensionWebRequestEventRouter::OnCompleted(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request) {
  Dispatch(context, info_map, "webRequest.onCompleted", request, GURL(), 0,
           false);
}

void ExtensionWebRequestEventRouter::OnErrorOccurred(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    bool started) {
  // A status without an error code is reported as ERR_ABORTED, since Dispatch would omit the
  // "error" key for 0.
  Dispatch(
      context, info_map, "webRequest.onErrorOccurred", request, GURL(),
      request->status().error() ? request->status().error() : net::ERR_ABORTED,
      false);
}

net::NetworkDelegate::AuthRequiredResponse
ExtensionWebRequestEventRouter::OnAuthRequired(
    content::BrowserContext* context,
    InfoMap* info_map,
    net::URLRequest* request,
    const net::AuthChallengeInfo& auth_info,
    const net::NetworkDelegate::AuthCallback& callback,
    net::AuthCredentials* credentials) {
  Dispatch(context, info_map, "webRequest.onAuthRequired", request, GURL(), 0,
           false);
  return net::NetworkDelegate::AUTH_REQUIRED_RESPONSE_NO_ACTION;
}

// Nothing is kept per request, so there is nothing to release here.
void ExtensionWebRequestEventRouter::OnURLRequestDestroyed(
    content::BrowserContext* context,
    net::URLRequest* request) {}

}  // namespace extensions
