// Copyright (c) The qv authors.

#ifndef NET_BASE_REQUEST_PRIORITY_H_
#define NET_BASE_REQUEST_PRIORITY_H_

namespace net {

enum RequestPriority {
  THROTTLED = 0,
  MINIMUM_PRIORITY = THROTTLED,
  IDLE = 1,
  LOWEST = 2,
  DEFAULT_PRIORITY = LOWEST,
  LOW = 3,
  MEDIUM = 4,
  HIGHEST = 5,
  MAXIMUM_PRIORITY = HIGHEST,
};

}  // namespace net

#endif  // NET_BASE_REQUEST_PRIORITY_H_
