// Copyright (c) The qv authors.

#include "net/base/network_delegate.h"

#include "url/gurl.h"

namespace net {

// Splits each hook in two: a public non-virtual entry point for the network code to call, and a
// private virtual for a subclass to override. The entry points pass their arguments straight
// through and hand back the virtual's result unchanged. The defaults further down let a request
// proceed: the int hooks return 0, the void hooks do nothing, the cookie and file checks answer
// true, and throttling, privacy mode and referrer cancellation answer false. No state is kept
// here, so anything a subclass needs between calls it has to store itself.
int NetworkDelegate::NotifyBeforeURLRequest(URLRequest* request,
                                            const CompletionCallback& callback,
                                            GURL* new_url) {
  return OnBeforeURLRequest(request, callback, new_url);
}

// There is no return value, so an override can influence the outcome only through |result|.
void NetworkDelegate::NotifyResolveProxy(const GURL& url,
                                         int load_flags,
                                         const ProxyService& proxy_service,
                                         ProxyInfo* result) {
  OnResolveProxy(url, load_flags, proxy_service, result);
}

void NetworkDelegate::NotifyProxyFallback(const ProxyServer& bad_proxy,
                                          int net_error) {
  OnProxyFallback(bad_proxy, net_error);
}

// |headers| can be changed here, while NotifySendHeaders hands them over as const; edits to the
// request headers belong in this hook.
int NetworkDelegate::NotifyBeforeSendHeaders(URLRequest* request,
                                             const CompletionCallback& callback,
                                             HttpRequestHeaders* headers) {
  return OnBeforeSendHeaders(request, callback, headers);
}

void NetworkDelegate::NotifySendHeaders(URLRequest* request,
                                        const HttpRequestHeaders& headers) {
  OnSendHeaders(request, headers);
}

// The original headers come in as const; a replacement goes out through
// |override_response_headers|, whose scoped_refptr holds a reference for the caller.
int NetworkDelegate::NotifyHeadersReceived(
    URLRequest* request,
    const CompletionCallback& callback,
    const HttpResponseHeaders* original_response_headers,
    scoped_refptr<HttpResponseHeaders>* override_response_headers,
    GURL* allowed_unsafe_redirect_url) {
  return OnHeadersReceived(request, callback, original_response_headers,
                           override_response_headers,
                           allowed_unsafe_redirect_url);
}

void NetworkDelegate::NotifyBeforeRedirect(URLRequest* request,
                                           const GURL& new_location) {
  OnBeforeRedirect(request, new_location);
}

void NetworkDelegate::NotifyResponseStarted(URLRequest* request) {
  OnResponseStarted(request);
}

void NetworkDelegate::NotifyRawBytesRead(const URLRequest& request,
                                         int bytes_read) {
  OnRawBytesRead(request, bytes_read);
}

void NetworkDelegate::NotifyCompleted(URLRequest* request, bool started) {
  OnCompleted(request, started);
}

void NetworkDelegate::NotifyURLRequestDestroyed(URLRequest* request) {
  OnURLRequestDestroyed(request);
}

void NetworkDelegate::NotifyPACScriptError(int line_number,
                                           const base::string16& error) {
  OnPACScriptError(line_number, error);
}

// For AUTH_REQUIRED_RESPONSE_IO_PENDING the answer comes later through |callback|. It arrives by
// reference, so an override that answers later has to keep its own copy.
NetworkDelegate::AuthRequiredResponse NetworkDelegate::NotifyAuthRequired(
    URLRequest* request,
    const AuthChallengeInfo& auth_info,
    const AuthCallback& callback,
    AuthCredentials* credentials) {
  return OnAuthRequired(request, auth_info, callback, credentials);
}

bool NetworkDelegate::CanGetCookies(const URLRequest& request,
                                    const CookieList& cookie_list) {
  return OnCanGetCookies(request, cookie_list);
}

// |options| is not const: an override can adjust it as well as accept or refuse the cookie.
bool NetworkDelegate::CanSetCookie(const URLRequest& request,
                                   const std::string& cookie_line,
                                   CookieOptions* options) {
  return OnCanSetCookie(request, cookie_line, options);
}

bool NetworkDelegate::CanAccessFile(const URLRequest& request,
                                    const base::FilePath& path) const {
  return OnCanAccessFile(request, path);
}

bool NetworkDelegate::CanThrottleRequest(const URLRequest& request) const {
  return OnCanThrottleRequest(request);
}

bool NetworkDelegate::CanEnablePrivacyMode(
    const GURL& url,
    const GURL& first_party_for_cookies) const {
  return OnCanEnablePrivacyMode(url, first_party_for_cookies);
}

bool NetworkDelegate::CancelURLRequestWithPolicyViolatingReferrerHeader(
    const URLRequest& request,
    const GURL& target_url,
    const GURL& referrer_url) const {
  return OnCancelURLRequestWithPolicyViolatingReferrerHeader(
      request, target_url, referrer_url);
}

// 0 is OK, so the request goes on at once. |callback| is not run and |new_url| is left alone,
// which means no redirect.
int NetworkDelegate::OnBeforeURLRequest(URLRequest* request,
                                        const CompletionCallback& callback,
                                        GURL* new_url) {
  return 0;
}

// Leaves |result| as it came in, so the proxy choice stands.
void NetworkDelegate::OnResolveProxy(const GURL& url,
                                     int load_flags,
                                     const ProxyService& proxy_service,
                                     ProxyInfo* result) {}

void NetworkDelegate::OnProxyFallback(const ProxyServer& bad_proxy,
                                      int net_error) {}

// Returns OK without touching |headers| or running |callback|. An override must do one or the
// other: answer now through the return value, or return ERR_IO_PENDING and run |callback| later.
int NetworkDelegate::OnBeforeSendHeaders(URLRequest* request,
                                         const CompletionCallback& callback,
                                         HttpRequestHeaders* headers) {
  return 0;
}

void NetworkDelegate::OnSendHeaders(URLRequest* request,
                                    const HttpRequestHeaders& headers) {}

// Writes neither out-parameter, so the caller finds in them whatever it put there before the call.
int NetworkDelegate::OnHeadersReceived(
    URLRequest* request,
    const CompletionCallback& callback,
    const HttpResponseHeaders* original_response_headers,
    scoped_refptr<HttpResponseHeaders>* override_response_headers,
    GURL* allowed_unsafe_redirect_url) {
  return 0;
}

void NetworkDelegate::OnBeforeRedirect(URLRequest* request,
                                       const GURL& new_location) {}

void NetworkDelegate::OnResponseStarted(URLRequest* request) {}

void NetworkDelegate::OnRawBytesRead(const URLRequest& request,
                                     int bytes_read) {}

void NetworkDelegate::OnCompleted(URLRequest* request, bool started) {}

void NetworkDelegate::OnURLRequestDestroyed(URLRequest* request) {}

void NetworkDelegate::OnPACScriptError(int line_number,
                                       const base::string16& error) {}

// Neither fills in |credentials| nor runs |callback|; the decision passes to the request's own
// delegate.
NetworkDelegate::AuthRequiredResponse NetworkDelegate::OnAuthRequired(
    URLRequest* request,
    const AuthChallengeInfo& auth_info,
    const AuthCallback& callback,
    AuthCredentials* credentials) {
  return AUTH_REQUIRED_RESPONSE_NO_ACTION;
}

// |cookie_list| is not looked at, so the answer is the same for an empty list.
bool NetworkDelegate::OnCanGetCookies(const URLRequest& request,
                                      const CookieList& cookie_list) {
  return true;
}

// Accepts the cookie and leaves |options| as they were.
bool NetworkDelegate::OnCanSetCookie(const URLRequest& request,
                                     const std::string& cookie_line,
                                     CookieOptions* options) {
  return true;
}

// Makes no distinction between paths; an embedder that wants to confine file requests has to
// override this.
bool NetworkDelegate::OnCanAccessFile(const URLRequest& request,
                                      const base::FilePath& path) const {
  return true;
}

// False keeps the request out of throttling; it does not refuse the request, as false does in the
// cookie and file checks.
bool NetworkDelegate::OnCanThrottleRequest(const URLRequest& request) const {
  return false;
}

bool NetworkDelegate::OnCanEnablePrivacyMode(
    const GURL& url,
    const GURL& first_party_for_cookies) const {
  return false;
}

// True is the answer that cancels, the reverse of the cookie and file checks, so the permissive
// default here is false.
bool NetworkDelegate::OnCancelURLRequestWithPolicyViolatingReferrerHeader(
    const URLRequest& request,
    const GURL& target_url,
    const GURL& referrer_url) const {
  return false;
}

}  // namespace net
