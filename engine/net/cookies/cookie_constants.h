// Copyright (c) The qv authors.

#ifndef NET_COOKIES_COOKIE_CONSTANTS_H_
#define NET_COOKIES_COOKIE_CONSTANTS_H_

#include <string>

namespace net {

enum CookiePriority {
  COOKIE_PRIORITY_LOW = 0,
  COOKIE_PRIORITY_MEDIUM = 1,
  COOKIE_PRIORITY_HIGH = 2,
  COOKIE_PRIORITY_DEFAULT = COOKIE_PRIORITY_MEDIUM,
};

// "low", "medium", "high".
std::string CookiePriorityToString(CookiePriority priority);
// Any case; unknown text gives the default.
CookiePriority StringToCookiePriority(const std::string& priority);

}  // namespace net

#endif  // NET_COOKIES_COOKIE_CONSTANTS_H_
