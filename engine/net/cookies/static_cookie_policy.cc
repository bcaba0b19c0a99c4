// Copyright (c) The qv authors.

#include "net/cookies/static_cookie_policy.h"

#include <string>

#include "base/strings/string_util.h"
#include "net/base/net_errors.h"
#include "url/gurl.h"

namespace net {

namespace {

// Without a public suffix list: the last two labels of the host.
std::string SiteOf(const GURL& url) {
  std::string host = base::ToLowerASCII(url.host());
  if (url.HostIsIPAddress())
    return host;
  size_t last = host.rfind('.');
  if (last == std::string::npos || last == 0)
    return host;
  size_t second = host.rfind('.', last - 1);
  return second == std::string::npos ? host : host.substr(second + 1);
}

}  // namespace

int StaticCookiePolicy::CanGetCookies(
    const GURL& url,
    const GURL& first_party_for_cookies) const {
  switch (type_) {
    case ALLOW_ALL_COOKIES:
      return OK;
    case BLOCK_ALL_THIRD_PARTY_COOKIES:
      if (first_party_for_cookies.is_empty())
        return OK;  // A top-level request is its own first party.
      return SiteOf(url) == SiteOf(first_party_for_cookies) ? OK
                                                            : ERR_ACCESS_DENIED;
    case BLOCK_ALL_COOKIES:
    default:
      return ERR_ACCESS_DENIED;
  }
}

int StaticCookiePolicy::CanSetCookie(
    const GURL& url,
    const GURL& first_party_for_cookies) const {
  return CanGetCookies(url, first_party_for_cookies);
}

}  // namespace net
