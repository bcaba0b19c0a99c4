// Copyright (c) The qv authors.
// An HTTP(S) exchange carried out by libcurl on the session's multi handle.
// Redirects are not followed (the URLRequest decides), cookies are not
// kept by curl (the job adds and stores them through the cookie store),
// and the body is buffered up to a limit, past which the transfer pauses
// until the reader catches up.

#ifndef NET_HTTP_HTTP_NETWORK_TRANSACTION_H_
#define NET_HTTP_HTTP_NETWORK_TRANSACTION_H_

#include <curl/curl.h>

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "net/http/curl_multi.h"
#include "net/http/http_network_session.h"
#include "net/http/http_response_info.h"
#include "net/http/http_transaction.h"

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

  int StartTransfer();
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
  bool discarding_ = false;
  bool done_ = false;
  int error_ = 0;
  bool verify_peer_ = true;
  AuthCredentials credentials_;
  bool has_credentials_ = false;
  bool auth_probe_expected_ = false;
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
