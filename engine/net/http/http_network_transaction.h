// Copyright (c) The qv authors.
// An HTTP(S) exchange carried out by libcurl on the session's multi handle.
// Redirects are not followed (the URLRequest decides), cookies are not
// kept by curl (the job adds and stores them through the cookie store),
// and the body is buffered up to a limit, past which the transfer pauses
// until the reader catches up. The proxy comes from the session's
// ProxyService (asynchronously when a PAC script decides); when a proxy
// cannot be reached the next one of the list is tried. Authentication
// (basic, digest, NTLM with the user's credentials; Negotiate with the
// process's Kerberos credentials for whitelisted servers) is carried out by
// curl; the 401/407 rounds of a handshake are not shown to the job.

#ifndef NET_HTTP_HTTP_NETWORK_TRANSACTION_H_
#define NET_HTTP_HTTP_NETWORK_TRANSACTION_H_

#include <curl/curl.h>

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "net/http/curl_multi.h"
#include "net/http/http_network_session.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_response_info.h"
#include "net/http/http_transaction.h"
#include "net/proxy/proxy_service.h"

namespace net {

class HttpNetworkTransaction : public HttpTransaction,
                               public CurlMulti::Client {
 public:
  explicit HttpNetworkTransaction(HttpNetworkSession* session);
  ~HttpNetworkTransaction() override;

  int Start(const HttpRequestInfo* request_info,
            const CompletionCallback& callback,
            const BoundNetLog& net_log) override;
  int RestartIgnoringLastError(const CompletionCallback& callback) override;
  int RestartWithAuth(const AuthCredentials& credentials,
                      const CompletionCallback& callback) override;
  int Read(IOBuffer* buf,
           int buf_len,
           const CompletionCallback& callback) override;
  const HttpResponseInfo* GetResponseInfo() const override;

  // Maps a curl result (and for TLS failures the OpenSSL verify result) to
  // a net error.
  static int CurlCodeToNetError(CURLcode code, long verify_result);

 private:
  enum PendingOp { NONE, START, READ };

  static size_t HeaderCallback(char* data, size_t size, size_t n, void* user);
  static size_t WriteCallback(char* data, size_t size, size_t n, void* user);
  static int SslContextCallback(CURL* curl, void* ssl_ctx, void* user);

  void OnProxyResolved(int result, const ProxyInfo& info);
  int StartTransfer();
  // The curl auth schemes to offer for the server (|proxy| false) or the
  // proxy, with the credentials to use; 0 when none.
  long AuthSchemes(bool proxy, const GURL& origin) const;
  void FinishStart(int result);
  void RetryWithNextProxy();
  bool IsProxyConnectFailure(CURLcode code) const;
  // A 401/407 whose only scheme is Negotiate, for a whitelisted server,
  // when the library cannot do Negotiate.
  bool NeedsMissingNegotiate(const HttpResponseHeaders& headers,
                             bool proxy) const;
  void ResetTransfer();
  void OnHeaderLine(const std::string& line);
  size_t OnBody(const char* data, size_t len);
  void OnTransferDone(CURLcode result) override;
  void ScheduleNotify();
  void DoNotify();
  int CopyBody(IOBuffer* buf, int buf_len);

  scoped_refptr<HttpNetworkSession> session_;
  const HttpRequestInfo* request_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* header_list_ = nullptr;
  std::string status_block_;
  bool headers_done_ = false;
  bool done_ = false;
  int error_ = 0;
  bool verify_peer_ = true;
  ProxyInfo proxy_info_;
  AuthCredentials server_credentials_;
  AuthCredentials proxy_credentials_;
  bool has_server_credentials_ = false;
  bool has_proxy_credentials_ = false;
  // Whether curl answers 401/407 challenges itself in this transfer; its
  // 401/407 answers are then held until the transfer shows it is final.
  bool server_auth_active_ = false;
  bool proxy_auth_active_ = false;
  scoped_refptr<HttpResponseHeaders> held_headers_;
  std::string held_body_;
  bool holding_ = false;
  // Ends the transfer with this error (from inside curl's callbacks).
  int forced_error_ = 0;
  std::string body_;
  size_t body_offset_ = 0;
  bool paused_ = false;
  HttpResponseInfo response_;
  PendingOp pending_ = NONE;
  CompletionCallback callback_;
  scoped_refptr<IOBuffer> read_buf_;
  int read_buf_len_ = 0;
  bool notify_posted_ = false;
  base::WeakPtrFactory<HttpNetworkTransaction> weak_factory_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_NETWORK_TRANSACTION_H_
