#include "content/browser/devtools/devtools_host_check.h"

#include <arpa/inet.h>
#include <strings.h>

#include <cctype>

#include "url/gurl.h"

namespace content {

namespace {

bool IsPort(const std::string& text) {
  if (text.empty() || text.size() > 5)
    return false;
  for (char c : text) {
    if (!isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

// Strict dotted decimal: four parts of 0..255 without leading zeros.
bool IsIPv4Literal(const std::string& text) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('.', start);
    std::string part = text.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
      return false;
    for (char c : part) {
      if (!isdigit(static_cast<unsigned char>(c)))
        return false;
    }
    if (std::stoi(part) > 255)
      return false;
    ++parts;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return parts == 4;
}

}  // namespace

bool IsAllowedDevToolsHost(const std::string& host_header) {
  std::string host = host_header;
  std::string port;
  if (!host.empty() && host[0] == '[') {
    size_t close = host.find(']');
    if (close == std::string::npos)
      return false;
    std::string rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':' || !IsPort(rest.substr(1)))
        return false;
    }
    std::string literal = host.substr(1, close - 1);
    in6_addr address;
    return inet_pton(AF_INET6, literal.c_str(), &address) == 1;
  }
  size_t colon = host.find(':');
  if (colon != std::string::npos) {
    if (!IsPort(host.substr(colon + 1)))
      return false;
    host = host.substr(0, colon);
  }
  if (strcasecmp(host.c_str(), "localhost") == 0)
    return true;
  return IsIPv4Literal(host);
}

bool IsAllowedDevToolsOrigin(bool has_origin,
                             const std::string& origin_header,
                             int port) {
  if (!has_origin)
    return true;
  const GURL origin(origin_header);
  if (!origin.is_valid() || !origin.SchemeIs("http") ||
      origin.EffectiveIntPort() != port || origin.has_username() ||
      origin.has_password() || origin.has_query() || origin.has_ref() ||
      (origin.path() != "/" && !origin.path().empty())) {
    return false;
  }
  // The serialised origin has no path: "http://127.0.0.1:9222/" is not one.
  if (!origin_header.empty() && origin_header.back() == '/')
    return false;
  const std::string host = origin.host();
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace content
