// Copyright (c) The qv authors.
// Where a redirect leads and how the followed request changes.

#ifndef NET_URL_REQUEST_REDIRECT_INFO_H_
#define NET_URL_REQUEST_REDIRECT_INFO_H_

#include <string>

#include "url/gurl.h"

namespace net {

struct RedirectInfo {
  // For |status_code| 301/302 a POST becomes a GET, for 303 anything but
  // HEAD does; 307 and 308 keep the method.
  static std::string ComputeMethod(const std::string& method, int status_code);

  int status_code = -1;
  std::string new_method;
  GURL new_url;
  GURL new_first_party_for_cookies;
  std::string new_referrer;
};

inline std::string RedirectInfo::ComputeMethod(const std::string& method,
                                               int status_code) {
  if (status_code == 303 && method != "HEAD")
    return "GET";
  if ((status_code == 301 || status_code == 302) && method == "POST")
    return "GET";
  return method;
}

}  // namespace net

#endif  // NET_URL_REQUEST_REDIRECT_INFO_H_
