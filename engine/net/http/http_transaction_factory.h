// Copyright (c) The qv authors.
// Makes the HTTP transactions of a context (the network layer, or the
// cache in front of it).

#ifndef NET_HTTP_HTTP_TRANSACTION_FACTORY_H_
#define NET_HTTP_HTTP_TRANSACTION_FACTORY_H_

#include "base/memory/scoped_ptr.h"
#include "net/base/request_priority.h"

namespace net {

class HttpCache;
class HttpNetworkSession;
class HttpTransaction;

class HttpTransactionFactory {
 public:
  virtual ~HttpTransactionFactory() = default;
  // OK with |*trans| set, or a net error.
  virtual int CreateTransaction(RequestPriority priority,
                                scoped_ptr<HttpTransaction>* trans) = 0;
  // The cache when this factory is one, else null.
  virtual HttpCache* GetCache() = 0;
  virtual HttpNetworkSession* GetSession() = 0;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_TRANSACTION_FACTORY_H_
