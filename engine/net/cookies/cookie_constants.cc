// Copyright (c) The qv authors.

#include "net/cookies/cookie_constants.h"

#include "base/strings/string_util.h"

namespace net {

// Converts cookie priorities to and from their text names. A value outside the enum is written as
// "medium"; reading ignores ASCII case and gives the default, also medium, for empty or unknown
// text.
std::string CookiePriorityToString(CookiePriority priority) {
  switch (priority) {
    case COOKIE_PRIORITY_LOW:
      return "low";
    case COOKIE_PRIORITY_HIGH:
      return "high";
    case COOKIE_PRIORITY_MEDIUM:
    default:
      return "medium";
  }
}

CookiePriority StringToCookiePriority(const std::string& priority) {
  std::string lower = base::ToLowerASCII(priority);
  if (lower == "low")
    return COOKIE_PRIORITY_LOW;
  if (lower == "high")
    return COOKIE_PRIORITY_HIGH;
  return COOKIE_PRIORITY_DEFAULT;
}

}  // namespace net
