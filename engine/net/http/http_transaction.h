// Copyright (c) The qv authors.
// One HTTP request/response exchange. Methods answer a net error, a byte
// count, or ERR_IO_PENDING, after which the callback gets the result. The
// callback never runs inside the call that was given it. Deleting the
// transaction cancels it.

#ifndef NET_HTTP_HTTP_TRANSACTION_H_
#define NET_HTTP_HTTP_TRANSACTION_H_

#include "net/base/auth.h"
#include "net/base/completion_callback.h"
#include "net/base/net_log.h"
#include "net/base/request_priority.h"

namespace net {

class HttpResponseInfo;
class IOBuffer;
struct HttpRequestInfo;

class HttpTransaction {
 public:
  virtual ~HttpTransaction() = default;

  // |request_info| must stay valid until the transaction is deleted.
  // Completes when the response headers have arrived (or with an error;
  // certificate errors leave the transaction restartable).
  virtual int Start(const HttpRequestInfo* request_info,
                    const CompletionCallback& callback,
                    const BoundNetLog& net_log) = 0;
  // After a certificate error: try again without checking the server.
  virtual int RestartIgnoringLastError(const CompletionCallback& callback) = 0;
  // After a 401/407: try again with |credentials|.
  virtual int RestartWithAuth(const AuthCredentials& credentials,
                              const CompletionCallback& callback) = 0;
  // Up to |buf_len| body bytes; 0 at the end.
  virtual int Read(IOBuffer* buf,
                   int buf_len,
                   const CompletionCallback& callback) = 0;
  // Null before headers.
  virtual const HttpResponseInfo* GetResponseInfo() const = 0;
  virtual void SetPriority(RequestPriority priority) {}
  virtual void StopCaching() {}
};

}  // namespace net

#endif  // NET_HTTP_HTTP_TRANSACTION_H_
