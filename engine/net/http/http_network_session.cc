// Copyright (c) The qv authors.

#include "net/http/http_network_session.h"

#include "net/http/curl_multi.h"
#include "net/ssl/ssl_config_service.h"

namespace net {

// Keeps a copy of the configuration and makes the multi handle on the first call of curl_multi();
// later calls return the same one.
HttpNetworkSession::Params::Params() = default;
HttpNetworkSession::Params::Params(const Params& other) = default;
HttpNetworkSession::Params::~Params() = default;

HttpNetworkSession::HttpNetworkSession(const Params& params)
    : params_(params) {}

// Defaulted here, where CurlMulti is a complete type, as unique_ptr needs to delete it.
HttpNetworkSession::~HttpNetworkSession() = default;

CurlMulti* HttpNetworkSession::curl_multi() {
  if (!curl_multi_)
    curl_multi_.reset(new CurlMulti);
  return curl_multi_.get();
}

}  // namespace net
