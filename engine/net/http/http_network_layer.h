// Copyright (c) The qv authors.

#ifndef NET_HTTP_HTTP_NETWORK_LAYER_H_
#define NET_HTTP_HTTP_NETWORK_LAYER_H_

#include "base/memory/ref_counted.h"
#include "net/http/http_transaction_factory.h"

namespace net {

// Makes network transactions (HTTP/1.1 over libcurl) for a session.
class HttpNetworkLayer : public HttpTransactionFactory {
 public:
  explicit HttpNetworkLayer(HttpNetworkSession* session);
  ~HttpNetworkLayer() override;

  int CreateTransaction(RequestPriority priority,
                        scoped_ptr<HttpTransaction>* trans) override;
  HttpCache* GetCache() override;
  HttpNetworkSession* GetSession() override;

 private:
  scoped_refptr<HttpNetworkSession> session_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_NETWORK_LAYER_H_
