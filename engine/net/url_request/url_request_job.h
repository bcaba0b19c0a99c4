// Copyright (c) The qv authors.
// The work behind one URLRequest for one URL. A subclass implements
// Start() and ReadRawData() and reports progress with the Notify*
// methods:
//   - NotifyHeadersComplete() once the response head is known (the
//     request then asks GetResponseInfo(), handles redirects and auth and
//     tells its delegate that the response started);
//   - ReadRawData() answers true with bytes now (0 at the end), or false
//     after SetStatus(IO_PENDING), followed later by NotifyReadComplete();
//   - NotifyDone() with a failure status ends the request with an error.
// Jobs are reference counted; a job whose request is gone ignores every
// notice.

#ifndef NET_URL_REQUEST_URL_REQUEST_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_JOB_H_

#include <stdint.h>

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "net/base/auth.h"
#include "net/base/request_priority.h"
#include "net/cookies/canonical_cookie.h"
#include "net/url_request/redirect_info.h"
#include "net/url_request/url_request_status.h"
#include "url/gurl.h"

namespace net {

class CookieOptions;
class HttpRequestHeaders;
class HttpResponseInfo;
class IOBuffer;
class NetworkDelegate;
class SSLCertRequestInfo;
class SSLInfo;
class URLRequest;
class X509Certificate;

class URLRequestJob : public base::RefCounted<URLRequestJob> {
 public:
  URLRequestJob(URLRequest* request, NetworkDelegate* network_delegate);
  URLRequestJob(const URLRequestJob&) = delete;
  URLRequestJob& operator=(const URLRequestJob&) = delete;

  URLRequest* request() const { return request_; }

  virtual void SetUpload(const std::string* upload) {}
  virtual void SetExtraRequestHeaders(const HttpRequestHeaders& headers) {}
  virtual void SetPriority(RequestPriority priority) {}

  virtual void Start() = 0;
  // Stops the job; the request then learns it was canceled.
  virtual void Kill();
  // The request is going away (or moving to another job).
  void DetachRequest();

  // Called by the request. See ReadRawData() for the meaning.
  bool Read(IOBuffer* buf, int buf_size, int* bytes_read);

  virtual bool GetMimeType(std::string* mime_type) const;
  virtual bool GetCharset(std::string* charset);
  virtual void GetResponseInfo(HttpResponseInfo* info);
  // The HTTP status, -1 for jobs without one.
  virtual int GetResponseCode() const;

  // A redirect to follow instead of reading this response.
  virtual bool IsRedirectResponse(GURL* location, int* http_status_code);
  // Whether following |location| is allowed for this job.
  virtual bool IsSafeRedirect(const GURL& location);
  virtual bool CopyFragmentOnRedirect(const GURL& location) const;

  virtual bool NeedsAuth();
  virtual void GetAuthChallengeInfo(scoped_refptr<AuthChallengeInfo>* result);
  virtual void SetAuth(const AuthCredentials& credentials);
  virtual void CancelAuth();
  virtual void ContinueWithCertificate(X509Certificate* client_cert);
  virtual void ContinueDespiteLastError();
  void FollowDeferredRedirect();

  bool is_done() const { return done_; }
  bool has_response_started() const { return has_handled_response_; }
  int64_t expected_content_size() const { return expected_content_size_; }
  void set_expected_content_size(int64_t size) {
    expected_content_size_ = size;
  }

 protected:
  friend class base::RefCounted<URLRequestJob>;
  virtual ~URLRequestJob();

  // Fills |buf| with up to |buf_size| bytes. The default says end of data.
  virtual bool ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read);

  void NotifyHeadersComplete();
  void NotifyDone(const URLRequestStatus& status);
  // A failure before any headers; same as NotifyDone.
  void NotifyStartError(const URLRequestStatus& status);
  void NotifyCanceled();
  void NotifyReadComplete(int bytes_read);
  void NotifyCertificateRequested(SSLCertRequestInfo* cert_request_info);
  void NotifySSLCertificateError(const SSLInfo& ssl_info, bool fatal);

  bool CanGetCookies(const CookieList& cookie_list) const;
  bool CanSetCookie(const std::string& cookie_line,
                    CookieOptions* options) const;

  // The status of the request (FAILED with ERR_ABORTED once detached).
  const URLRequestStatus GetStatus();
  // Sets the request's status; a final failure must go through
  // NotifyDone().
  void SetStatus(const URLRequestStatus& status);

  NetworkDelegate* network_delegate() const { return network_delegate_; }

  // Called once the request is detached or the job killed.
  virtual void OnDetachRequest() {}

 private:
  void CompleteNotifyDone();
  // The end of the body, met by a read whose caller reports the completion
  // itself: nothing is left for CompleteNotifyDone() to say.
  void MarkDoneAtEndOfBody();

  URLRequest* request_;
  NetworkDelegate* network_delegate_;
  bool done_ = false;
  bool has_handled_response_ = false;
  bool read_pending_ = false;
  int64_t expected_content_size_ = -1;
  RedirectInfo deferred_redirect_info_;
  base::WeakPtrFactory<URLRequestJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_JOB_H_
