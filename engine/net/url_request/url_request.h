// Copyright (c) The qv authors.
// One load of a URL. The request picks a job through its context's job
// factory, tells its Delegate when the response starts and when reads
// complete, follows redirects the delegate allows and passes on auth and
// certificate questions. Used on the IO thread only.
//
//   request->Start();
//   OnResponseStarted(request): check status(), then Read() until 0.
//   Read() answering false with status().is_io_pending() means
//   OnReadCompleted() follows.

#ifndef NET_URL_REQUEST_URL_REQUEST_H_
#define NET_URL_REQUEST_URL_REQUEST_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "net/base/auth.h"
#include "net/base/network_delegate.h"
#include "net/base/request_priority.h"
#include "net/http/http_request_headers.h"
#include "net/http/http_response_info.h"
#include "net/url_request/redirect_info.h"
#include "net/url_request/url_request_status.h"
#include "url/gurl.h"

namespace net {

class IOBuffer;
class SSLCertRequestInfo;
class URLRequestContext;
class URLRequestJob;
class X509Certificate;

class URLRequest {
 public:
  // The most redirects one request follows.
  static const int kMaxRedirects = 20;

  class Delegate {
   public:
    // Before a redirect is followed. Setting |*defer_redirect| waits for
    // FollowDeferredRedirect(); Cancel() stops the request.
    virtual void OnReceivedRedirect(URLRequest* request,
                                    const RedirectInfo& redirect_info,
                                    bool* defer_redirect) {}
    // A 401/407: answer with SetAuth() or CancelAuth() (the default).
    virtual void OnAuthRequired(URLRequest* request,
                                AuthChallengeInfo* auth_info);
    // The server wants a client certificate: ContinueWithCertificate() or
    // Cancel() (the default).
    virtual void OnCertificateRequested(URLRequest* request,
                                        SSLCertRequestInfo* cert_request_info);
    // The server's certificate has an error. A non-fatal one may be
    // ignored with ContinueDespiteLastError(); the default cancels.
    virtual void OnSSLCertificateError(URLRequest* request,
                                       const SSLInfo& ssl_info,
                                       bool fatal);
    // Headers are in, or the request failed before them (see status()).
    virtual void OnResponseStarted(URLRequest* request) = 0;
    // An asynchronous Read() finished: bytes, 0 at the end, -1 on error.
    virtual void OnReadCompleted(URLRequest* request, int bytes_read) = 0;

   protected:
    virtual ~Delegate() = default;
  };

  // Data an embedder attaches to a request; deleted with it.
  class UserData {
   public:
    virtual ~UserData() = default;
  };

  // Use URLRequestContext::CreateRequest().
  URLRequest(const GURL& url,
             RequestPriority priority,
             Delegate* delegate,
             const URLRequestContext* context);
  ~URLRequest();
  URLRequest(const URLRequest&) = delete;
  URLRequest& operator=(const URLRequest&) = delete;

  const GURL& original_url() const { return url_chain_.front(); }
  const GURL& url() const { return url_chain_.back(); }
  const std::vector<GURL>& url_chain() const { return url_chain_; }

  const std::string& method() const { return method_; }
  void set_method(const std::string& method);
  const std::string& referrer() const { return referrer_; }
  void SetReferrer(const std::string& referrer);
  const GURL& first_party_for_cookies() const {
    return first_party_for_cookies_;
  }
  void set_first_party_for_cookies(const GURL& url) {
    first_party_for_cookies_ = url;
  }
  int load_flags() const { return load_flags_; }
  void SetLoadFlags(int flags) { load_flags_ = flags; }
  void set_load_flags(int flags) { load_flags_ = flags; }
  RequestPriority priority() const { return priority_; }
  void SetPriority(RequestPriority priority) { priority_ = priority; }

  void SetExtraRequestHeaders(const HttpRequestHeaders& headers);
  void SetExtraRequestHeaderByName(const std::string& name,
                                   const std::string& value,
                                   bool overwrite);
  void RemoveRequestHeaderByName(const std::string& name);
  const HttpRequestHeaders& extra_request_headers() const {
    return extra_request_headers_;
  }

  // The request body (for POST and PUT); set before Start().
  void set_upload(const std::string& bytes);
  bool has_upload() const { return has_upload_; }
  const std::string& upload() const { return upload_; }

  const URLRequestStatus& status() const { return status_; }
  void set_status(const URLRequestStatus& status) { status_ = status; }
  bool is_pending() const { return is_pending_; }
  bool is_redirecting() const { return is_redirecting_; }

  const HttpResponseInfo& response_info() const { return response_info_; }
  HttpResponseHeaders* response_headers() const {
    return response_info_.headers.get();
  }
  // -1 before headers, or for a job without HTTP headers.
  int GetResponseCode() const;
  // The body's size when the job knows it up front, else -1.
  int64_t GetExpectedContentSize() const;
  void GetMimeType(std::string* mime_type) const;
  void GetCharset(std::string* charset) const;
  bool GetResponseHeaderByName(const std::string& name,
                               std::string* value) const;
  const SSLInfo& ssl_info() const { return response_info_.ssl_info; }
  bool was_cached() const { return response_info_.was_cached; }
  base::Time request_time() const { return response_info_.request_time; }
  base::Time response_time() const { return response_info_.response_time; }
  AuthChallengeInfo* auth_challenge_info() const { return auth_info_.get(); }

  void Start();
  // Stops the request with ERR_ABORTED; the delegate still gets one
  // OnResponseStarted or OnReadCompleted(-1), later, unless it destroys
  // the request first. Canceling a finished request changes nothing.
  void Cancel();
  void CancelWithError(int error);
  void CancelWithSSLError(int error, const SSLInfo& ssl_info);

  // Reads up to |max_bytes| of the body into |buf|. True: |*bytes_read|
  // bytes arrived now (0 at the end). False: pending (see status()) or
  // failed.
  bool Read(IOBuffer* buf, int max_bytes, int* bytes_read);

  void FollowDeferredRedirect();
  void SetAuth(const AuthCredentials& credentials);
  void CancelAuth();
  void ContinueWithCertificate(X509Certificate* client_cert);
  void ContinueDespiteLastError();

  Delegate* delegate() const { return delegate_; }
  bool has_delegate() const { return delegate_ != nullptr; }
  const URLRequestContext* context() const { return context_; }
  NetworkDelegate* network_delegate() const { return network_delegate_; }
  uint64_t identifier() const { return identifier_; }

  UserData* GetUserData(const void* key) const;
  // Takes ownership; replaces (and deletes) an earlier value for |key|.
  void SetUserData(const void* key, UserData* data);

  // Called by jobs.
  void NotifyReceivedRedirect(const RedirectInfo& redirect_info, bool* defer);
  void NotifyAuthRequired(AuthChallengeInfo* auth_info);
  void NotifyCertificateRequested(SSLCertRequestInfo* cert_request_info);
  void NotifySSLCertificateError(const SSLInfo& ssl_info, bool fatal);
  void NotifyHeadersComplete();
  void NotifyResponseStarted();
  void NotifyReadCompleted(int bytes_read);
  // Restarts the request at |redirect_info|'s URL; a net error when that
  // is not allowed.
  int Redirect(const RedirectInfo& redirect_info);
  bool CanGetCookies(const CookieList& cookie_list) const;
  bool CanSetCookie(const std::string& cookie_line,
                    CookieOptions* options) const;

 private:
  void BeforeRequestComplete(int error);
  URLRequestJob* CreateJob();
  void StartJob(URLRequestJob* job);
  void OrphanJob();
  void PrepareToRestart();
  void DoCancel(int error, const SSLInfo& ssl_info);
  void NotifyRequestCompleted();
  void NotifyAuthRequiredComplete(NetworkDelegate::AuthRequiredResponse result);

  const URLRequestContext* context_;
  NetworkDelegate* network_delegate_;
  Delegate* delegate_;
  std::vector<GURL> url_chain_;
  std::string method_ = "GET";
  std::string referrer_;
  GURL first_party_for_cookies_;
  int load_flags_ = 0;
  RequestPriority priority_;
  HttpRequestHeaders extra_request_headers_;
  bool has_upload_ = false;
  std::string upload_;
  URLRequestStatus status_;
  HttpResponseInfo response_info_;
  scoped_refptr<URLRequestJob> job_;
  scoped_refptr<AuthChallengeInfo> auth_info_;
  AuthCredentials auth_credentials_;
  GURL delegate_redirect_url_;
  bool is_pending_ = false;
  bool is_redirecting_ = false;
  bool has_notified_completion_ = false;
  bool calling_delegate_ = false;
  int redirect_limit_ = kMaxRedirects;
  uint64_t identifier_;
  std::map<const void*, std::unique_ptr<UserData>> user_data_;
  base::WeakPtrFactory<URLRequest> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_H_
