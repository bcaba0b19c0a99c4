// Copyright (c) The qv authors.
// The job of "http" and "https" requests: builds the request headers
// (User-Agent, Accept-Language, Referer, cookies from the context's store),
// runs an HttpTransaction from the context's transaction factory, stores
// Set-Cookie answers, and passes redirects, auth challenges and
// certificate errors to the request.

#ifndef NET_URL_REQUEST_URL_REQUEST_HTTP_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_HTTP_JOB_H_

#include <string>

#include "base/memory/scoped_ptr.h"
#include "base/memory/weak_ptr.h"
#include "net/http/http_request_info.h"
#include "net/http/http_response_info.h"
#include "net/url_request/url_request_job.h"

namespace net {

class HttpTransaction;

class URLRequestHttpJob : public URLRequestJob {
 public:
  // The job for |request|, or an error job when the context has no HTTP
  // layer.
  static URLRequestJob* Factory(URLRequest* request,
                                NetworkDelegate* network_delegate,
                                const std::string& scheme);

  URLRequestHttpJob(URLRequest* request, NetworkDelegate* network_delegate);

  void SetUpload(const std::string* upload) override;
  void SetExtraRequestHeaders(const HttpRequestHeaders& headers) override;
  void Start() override;
  void Kill() override;
  bool ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read) override;
  bool GetMimeType(std::string* mime_type) const override;
  bool GetCharset(std::string* charset) override;
  void GetResponseInfo(HttpResponseInfo* info) override;
  int GetResponseCode() const override;
  bool IsSafeRedirect(const GURL& location) override;
  bool NeedsAuth() override;
  void GetAuthChallengeInfo(scoped_refptr<AuthChallengeInfo>* result) override;
  void SetAuth(const AuthCredentials& credentials) override;
  void CancelAuth() override;
  void ContinueDespiteLastError() override;

 private:
  ~URLRequestHttpJob() override;

  void AddCookieHeaderAndStart();
  void OnCookiesLoaded(const std::string& cookie_line);
  void StartTransaction();
  void MaybeStartTransactionInternal(int result);
  void OnStartCompleted(int result);
  void SaveCookiesAndNotifyHeadersComplete();
  void OnHeadersReceivedCallback(int result);
  void NotifyHeadersCompleteAgain();
  void OnReadCompleted(int result);
  const HttpResponseInfo* response_info() const;
  // Parses the 401/407 challenge; false when no usable scheme is offered.
  bool ParseChallenge(scoped_refptr<AuthChallengeInfo>* result) const;

  HttpRequestInfo request_info_;
  std::string upload_;
  scoped_ptr<HttpTransaction> transaction_;
  scoped_refptr<HttpResponseHeaders> override_response_headers_;
  GURL allowed_unsafe_redirect_url_;
  bool auth_canceled_ = false;
  bool read_in_progress_ = false;
  scoped_refptr<IOBuffer> read_buf_;
  base::WeakPtrFactory<URLRequestHttpJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_HTTP_JOB_H_
