// Copyright (c) The qv authors.

#ifndef NET_BASE_HOST_PORT_PAIR_H_
#define NET_BASE_HOST_PORT_PAIR_H_

#include <stdint.h>

#include <string>

class GURL;

namespace net {

class HostPortPair {
 public:
  HostPortPair() = default;
  HostPortPair(const std::string& host, uint16_t port)
      : host_(host), port_(port) {}
  // The URL's host (without brackets) and effective port.
  static HostPortPair FromURL(const GURL& url);
  // "host:port" or "[v6]:port"; an empty pair for a malformed text.
  static HostPortPair FromString(const std::string& str);

  bool Equals(const HostPortPair& other) const {
    return host_ == other.host_ && port_ == other.port_;
  }
  bool IsEmpty() const { return host_.empty() && port_ == 0; }
  const std::string& host() const { return host_; }
  uint16_t port() const { return port_; }
  // "host:port", with brackets around IPv6 literals.
  std::string ToString() const;
  std::string HostForURL() const;

 private:
  std::string host_;
  uint16_t port_ = 0;
};

}  // namespace net

#endif  // NET_BASE_HOST_PORT_PAIR_H_
