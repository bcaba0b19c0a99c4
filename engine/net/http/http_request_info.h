// Copyright (c) The qv authors.

#ifndef NET_HTTP_HTTP_REQUEST_INFO_H_
#define NET_HTTP_HTTP_REQUEST_INFO_H_

#include <string>

#include "net/http/http_request_headers.h"
#include "url/gurl.h"

namespace net {

// What a transaction sends.
struct HttpRequestInfo {
  GURL url;
  std::string method = "GET";
  HttpRequestHeaders extra_headers;
  // The body; null for none. Not owned.
  const std::string* upload = nullptr;
  int load_flags = 0;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_REQUEST_INFO_H_
