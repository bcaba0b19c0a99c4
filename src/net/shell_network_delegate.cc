#include "src/net/shell_network_delegate.h"

#include "extensions/browser/api/web_request/web_request_event_router.h"
#include "extensions/browser/info_map.h"
#include "net/http/http_response_headers.h"
#include "net/url_request/url_request.h"

namespace content {

namespace {

extensions::ExtensionWebRequestEventRouter* Router() {
  return extensions::ExtensionWebRequestEventRouter::GetInstance();
}

// A redirect's own response is not a completion.
bool IsRedirect(const net::URLRequest& request) {
  const net::HttpResponseHeaders* headers = request.response_headers();
  if (!headers)
    return false;
  const int code = headers->response_code();
  return code == 301 || code == 302 || code == 303 || code == 307 ||
         code == 308;
}

}  // namespace

ShellNetworkDelegate::ShellNetworkDelegate(
    BrowserContext* browser_context,
    const scoped_refptr<extensions::InfoMap>& info_map)
    : browser_context_(browser_context), extension_info_map_(info_map) {}

ShellNetworkDelegate::ShellNetworkDelegate(BrowserContext* browser_context)
    : ShellNetworkDelegate(browser_context, nullptr) {}

int ShellNetworkDelegate::OnBeforeURLRequest(
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    GURL* new_url) {
  return Router()->OnBeforeRequest(browser_context_, extension_info_map_.get(),
                                   request, callback, new_url);
}

int ShellNetworkDelegate::OnBeforeSendHeaders(
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    net::HttpRequestHeaders* headers) {
  return Router()->OnBeforeSendHeaders(
      browser_context_, extension_info_map_.get(), request, callback, headers);
}

void ShellNetworkDelegate::OnSendHeaders(
    net::URLRequest* request,
    const net::HttpRequestHeaders& headers) {
  Router()->OnSendHeaders(browser_context_, extension_info_map_.get(), request,
                          headers);
}

int ShellNetworkDelegate::OnHeadersReceived(
    net::URLRequest* request,
    const net::CompletionCallback& callback,
    const net::HttpResponseHeaders* original_response_headers,
    scoped_refptr<net::HttpResponseHeaders>* override_response_headers,
    GURL* allowed_unsafe_redirect_url) {
  return Router()->OnHeadersReceived(
      browser_context_, extension_info_map_.get(), request, callback,
      original_response_headers, override_response_headers,
      allowed_unsafe_redirect_url);
}

void ShellNetworkDelegate::OnBeforeRedirect(net::URLRequest* request,
                                            const GURL& new_location) {
  Router()->OnBeforeRedirect(browser_context_, extension_info_map_.get(),
                             request, new_location);
}

void ShellNetworkDelegate::OnResponseStarted(net::URLRequest* request) {
  Router()->OnResponseStarted(browser_context_, extension_info_map_.get(),
                              request);
}

void ShellNetworkDelegate::OnCompleted(net::URLRequest* request, bool started) {
  const net::URLRequestStatus& status = request->status();
  if (status.status() == net::URLRequestStatus::SUCCESS) {
    if (!IsRedirect(*request))
      Router()->OnCompleted(browser_context_, extension_info_map_.get(),
                            request);
  } else if (status.status() == net::URLRequestStatus::CANCELED ||
             status.status() == net::URLRequestStatus::FAILED) {
    Router()->OnErrorOccurred(browser_context_, extension_info_map_.get(),
                              request, started);
  }
}

net::NetworkDelegate::AuthRequiredResponse ShellNetworkDelegate::OnAuthRequired(
    net::URLRequest* request,
    const net::AuthChallengeInfo& auth_info,
    const AuthCallback& callback,
    net::AuthCredentials* credentials) {
  return Router()->OnAuthRequired(browser_context_, extension_info_map_.get(),
                                  request, auth_info, callback, credentials);
}

void ShellNetworkDelegate::OnURLRequestDestroyed(net::URLRequest* request) {
  Router()->OnURLRequestDestroyed(browser_context_, request);
}

ShellNetworkDelegate::~ShellNetworkDelegate() = default;

bool ShellNetworkDelegate::OnCanGetCookies(const net::URLRequest& request,
                                           const net::CookieList& cookie_list) {
  return true;
}

bool ShellNetworkDelegate::OnCanSetCookie(const net::URLRequest& request,
                                          const std::string& cookie_line,
                                          net::CookieOptions* options) {
  return true;
}

bool ShellNetworkDelegate::OnCanAccessFile(const net::URLRequest& request,
                                           const base::FilePath& path) const {
  return true;
}

bool ShellNetworkDelegate::OnCanThrottleRequest(
    const net::URLRequest& request) const {
  return false;
}

bool ShellNetworkDelegate::OnCanEnablePrivacyMode(
    const GURL& url,
    const GURL& first_party_for_cookies) const {
  return false;
}

bool ShellNetworkDelegate::OnCancelURLRequestWithPolicyViolatingReferrerHeader(
    const net::URLRequest& request,
    const GURL& target_url,
    const GURL& referrer_url) const {
  return false;
}

}  // namespace content
