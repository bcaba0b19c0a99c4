// Copyright (c) The qv authors.
// The engine passes a net log around; this build keeps no log, so it is
// only a type to hand on.

#ifndef NET_BASE_NET_LOG_H_
#define NET_BASE_NET_LOG_H_

namespace net {

class NetLog {
 public:
  NetLog() = default;
  virtual ~NetLog() = default;
};

class BoundNetLog {
 public:
  BoundNetLog() = default;
  NetLog* net_log() const { return nullptr; }
};

}  // namespace net

#endif  // NET_BASE_NET_LOG_H_
