// Copyright (c) The qv authors.

#include "net/http/http_network_layer.h"

#include "net/base/net_errors.h"
#include "net/http/http_network_session.h"
#include "net/http/http_network_transaction.h"

namespace net {

// Hands out a new HttpNetworkTransaction for each CreateTransaction() call, all bound to the one
// session this layer holds a reference to; there is no cache at this level, so GetCache() gives
// null.
HttpNetworkLayer::HttpNetworkLayer(HttpNetworkSession* session)
    : session_(session) {}

HttpNetworkLayer::~HttpNetworkLayer() = default;

int HttpNetworkLayer::CreateTransaction(RequestPriority priority,
                                        scoped_ptr<HttpTransaction>* trans) {
  trans->reset(new HttpNetworkTransaction(session_.get()));
  return OK;
}

HttpCache* HttpNetworkLayer::GetCache() {
  return nullptr;
}

HttpNetworkSession* HttpNetworkLayer::GetSession() {
  return session_.get();
}

}  // namespace net
