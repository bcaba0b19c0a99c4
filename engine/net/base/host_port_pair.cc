// Copyright (c) The qv authors.

#include "net/base/host_port_pair.h"

#include "base/strings/string_number_conversions.h"
#include "url/gurl.h"

namespace net {

// Converts between URLs, "host:port" text and a pair that stores IPv6 hosts without brackets.
// Brackets are stripped on the way in and put back by HostForURL, which ToString relies on, so
// "[::1]:80" survives a round trip. FromURL stores port 0 when the URL has no effective port.
HostPortPair HostPortPair::FromURL(const GURL& url) {
  int port = url.EffectiveIntPort();
  return HostPortPair(url.HostNoBrackets(),
                      static_cast<uint16_t>(port > 0 ? port : 0));
}

HostPortPair HostPortPair::FromString(const std::string& str) {
  // The last colon is the separator, since an IPv6 host contains colons itself.
  size_t colon = str.rfind(':');
  if (colon == std::string::npos || colon == 0)
    return HostPortPair();
  std::string host = str.substr(0, colon);
  int port;
  if (!base::StringToInt(str.substr(colon + 1), &port) || port <= 0 ||
      port > 65535)
    return HostPortPair();
  // "[::1]:80" gives host "::1", but "::1:80" is refused because an unbracketed host with a colon
  // is ambiguous.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  else if (host.find(':') != std::string::npos)
    return HostPortPair();
  return HostPortPair(host, static_cast<uint16_t>(port));
}

std::string HostPortPair::HostForURL() const {
  if (host_.find(':') != std::string::npos)
    return "[" + host_ + "]";
  return host_;
}

std::string HostPortPair::ToString() const {
  return HostForURL() + ":" + base::IntToString(port_);
}

}  // namespace net
