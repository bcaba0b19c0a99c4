// Copyright (c) The qv authors.
// Turns host names into addresses with the system resolver.

#ifndef NET_DNS_HOST_RESOLVER_H_
#define NET_DNS_HOST_RESOLVER_H_

#include <string>
#include <vector>

#include "base/memory/scoped_ptr.h"

namespace net {

class NetLog;

class HostResolver {
 public:
  virtual ~HostResolver() = default;

  // getaddrinfo() underneath; the HTTP transport resolves on its own, so
  // this is for callers that need an address themselves.
  static scoped_ptr<HostResolver> CreateDefaultResolver(NetLog* net_log);

  // Blocking: call off the IO thread. The numeric addresses of |host| in
  // the resolver's order; a net error when there are none.
  virtual int ResolveBlocking(const std::string& host,
                              std::vector<std::string>* addresses) = 0;
};

}  // namespace net

#endif  // NET_DNS_HOST_RESOLVER_H_
