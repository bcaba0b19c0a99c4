// Copyright (c) The qv authors.
// Parts of a request context that hold state this build does not act on
// yet: channel IDs (no token binding), HSTS pins and HTTP/2 server hints.
// They exist so that a context can be assembled in the engine's shape.

#ifndef NET_BASE_CONTEXT_PARTS_H_
#define NET_BASE_CONTEXT_PARTS_H_

#include "base/memory/ref_counted.h"
#include "base/task_runner.h"

namespace net {

class ChannelIDService;

class DefaultChannelIDStore {
 public:
  class PersistentStore;
  // In memory when |store| is null (the only mode here).
  explicit DefaultChannelIDStore(PersistentStore* store) {}
};

class ChannelIDService {
 public:
  ChannelIDService(DefaultChannelIDStore* store,
                   const scoped_refptr<base::TaskRunner>& task_runner);
  ~ChannelIDService();

 private:
  DefaultChannelIDStore* store_;
  scoped_refptr<base::TaskRunner> task_runner_;
};

class TransportSecurityState {
 public:
  TransportSecurityState() = default;
};

class HttpServerProperties {
 public:
  virtual ~HttpServerProperties() = default;
};

class HttpServerPropertiesImpl : public HttpServerProperties {
 public:
  HttpServerPropertiesImpl() = default;
};

}  // namespace net

#endif  // NET_BASE_CONTEXT_PARTS_H_
