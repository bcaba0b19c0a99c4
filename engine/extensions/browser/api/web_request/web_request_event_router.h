// The network delegate's hooks for extensions: each request event becomes
// a "webRequest.*" event of the extensions that listen to it and may see
// the URL (their host permissions). Listeners are told without waiting for
// them: a hook answers net::OK at once, so requests are never blocked or
// changed. Hooks run on the IO thread; events are delivered on the UI
// thread, and only once some page has asked for a "webRequest.*" listener:
// until then a request costs the UI thread nothing.

#ifndef EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_EVENT_ROUTER_H_
#define EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_EVENT_ROUTER_H_

#include <stdint.h>

#include <atomic>
#include <string>

#include "base/memory/ref_counted.h"
#include "net/base/completion_callback.h"
#include "net/base/network_delegate.h"
#include "url/gurl.h"

namespace content {
class BrowserContext;
}

namespace net {
class HttpRequestHeaders;
class HttpResponseHeaders;
class URLRequest;
}  // namespace net

namespace extensions {

class InfoMap;

class ExtensionWebRequestEventRouter {
 public:
  static ExtensionWebRequestEventRouter* GetInstance();

  int OnBeforeRequest(content::BrowserContext* context,
                      InfoMap* info_map,
                      net::URLRequest* request,
                      const net::CompletionCallback& callback,
                      GURL* new_url);
  int OnBeforeSendHeaders(content::BrowserContext* context,
                          InfoMap* info_map,
                          net::URLRequest* request,
                          const net::CompletionCallback& callback,
                          net::HttpRequestHeaders* headers);
  void OnSendHeaders(content::BrowserContext* context,
                     InfoMap* info_map,
                     net::URLRequest* request,
                     const net::HttpRequestHeaders& headers);
  int OnHeadersReceived(
      content::BrowserContext* context,
      InfoMap* info_map,
      net::URLRequest* request,
      const net::CompletionCallback& callback,
      const net::HttpResponseHeaders* original_response_headers,
      scoped_refptr<net::HttpResponseHeaders>* override_response_headers,
      GURL* allowed_unsafe_redirect_url);
  void OnBeforeRedirect(content::BrowserContext* context,
                        InfoMap* info_map,
                        net::URLRequest* request,
                        const GURL& new_location);
  void OnResponseStarted(content::BrowserContext* context,
                         InfoMap* info_map,
                         net::URLRequest* request);
  void OnCompleted(content::BrowserContext* context,
                   InfoMap* info_map,
                   net::URLRequest* request);
  void OnErrorOccurred(content::BrowserContext* context,
                       InfoMap* info_map,
                       net::URLRequest* request,
                       bool started);
  // The listeners hear of the challenge; the request goes on to its own
  // authentication (no action).
  net::NetworkDelegate::AuthRequiredResponse OnAuthRequired(
      content::BrowserContext* context,
      InfoMap* info_map,
      net::URLRequest* request,
      const net::AuthChallengeInfo& auth_info,
      const net::NetworkDelegate::AuthCallback& callback,
      net::AuthCredentials* credentials);
  void OnURLRequestDestroyed(content::BrowserContext* context,
                             net::URLRequest* request);

  // A renderer asked to listen to |event_name| (IO thread, before the
  // request reaches the UI thread, so that the loads it makes next are
  // told). The UI thread's event router still decides who hears what.
  void OnListenerRequested(const std::string& event_name);

  // Events handed to listeners so far (tests).
  int events_sent_for_testing() const { return events_sent_; }
  void ResetForTesting();

 private:
  ExtensionWebRequestEventRouter();
  // Posts |event_name| about |request| to the UI thread for every
  // extension of |info_map| that holds "webRequest" and may see the URL.
  void Dispatch(content::BrowserContext* context,
                InfoMap* info_map,
                const std::string& event_name,
                net::URLRequest* request,
                const GURL& redirect_url,
                int error,
                bool from_cache);

  int events_sent_ = 0;
  // Set for good by the first request for a listener.
  std::atomic<bool> listener_requested_{false};
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_API_WEB_REQUEST_WEB_REQUEST_EVENT_ROUTER_H_
