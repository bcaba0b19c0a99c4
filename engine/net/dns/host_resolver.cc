// Copyright (c) The qv authors.

#include "net/dns/host_resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "net/base/net_errors.h"

namespace net {

namespace {

// Looks a name up with getaddrinfo() and returns its IPv4 and IPv6 addresses as numeric text. A
// failed lookup and one that yields no usable address both end as ERR_NAME_NOT_RESOLVED, and no
// state is kept between calls.
class SystemHostResolver : public HostResolver {
 public:
  int ResolveBlocking(const std::string& host,
                      std::vector<std::string>* addresses) override {
    addresses->clear();
    // 253 characters is the longest name DNS allows in text form, so longer ones fail without a
    // lookup.
    if (host.empty() || host.size() > 253)
      return ERR_NAME_NOT_RESOLVED;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo() may list the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
      return ERR_NAME_NOT_RESOLVED;
    for (addrinfo* ai = result; ai; ai = ai->ai_next) {
      char text[INET6_ADDRSTRLEN] = {0};
      const void* addr =
          ai->ai_family == AF_INET
              ? static_cast<const void*>(
                    &reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr)
              : static_cast<const void*>(
                    &reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr);
      if (inet_ntop(ai->ai_family, addr, text, sizeof(text)))
        addresses->push_back(text);
    }
    freeaddrinfo(result);
    return addresses->empty() ? ERR_NAME_NOT_RESOLVED : OK;
  }
};

}  // namespace

scoped_ptr<HostResolver> HostResolver::CreateDefaultResolver(NetLog* net_log) {
  return scoped_ptr<HostResolver>(new SystemHostResolver);
}

}  // namespace net
