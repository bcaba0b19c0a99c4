// Copyright (c) The qv authors.
// What is known about a response once its headers have arrived.

#ifndef NET_HTTP_HTTP_RESPONSE_INFO_H_
#define NET_HTTP_HTTP_RESPONSE_INFO_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/time/time.h"
#include "net/base/auth.h"
#include "net/base/host_port_pair.h"
#include "net/http/http_response_headers.h"
#include "net/ssl/ssl_info.h"

namespace net {

class HttpResponseInfo {
 public:
  HttpResponseInfo();
  HttpResponseInfo(const HttpResponseInfo& other);
  HttpResponseInfo& operator=(const HttpResponseInfo& other);
  ~HttpResponseInfo();

  // Served from the disk cache without contacting the server.
  bool was_cached = false;
  // A cached entry was validated with the server (a 304 answer).
  bool network_accessed = false;
  base::Time request_time;
  base::Time response_time;
  // Set for a 401/407 until credentials are given or refused.
  scoped_refptr<AuthChallengeInfo> auth_challenge;
  SSLInfo ssl_info;
  scoped_refptr<HttpResponseHeaders> headers;
  HostPortPair socket_address;
  // The proxy the response came through; empty when direct.
  HostPortPair proxy_server;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_RESPONSE_INFO_H_
