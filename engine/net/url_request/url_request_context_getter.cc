// Copyright (c) The qv authors.

#include "net/url_request/url_request_context_getter.h"

#include "base/bind.h"
#include "base/location.h"

namespace net {

void URLRequestContextGetterTraits::Destruct(
    const URLRequestContextGetter* context_getter) {
  context_getter->OnDestruct();
}

URLRequestContextGetter::URLRequestContextGetter() = default;
URLRequestContextGetter::~URLRequestContextGetter() = default;

void URLRequestContextGetter::OnDestruct() const {
  scoped_refptr<base::SingleThreadTaskRunner> runner = GetNetworkTaskRunner();
  if (runner && !runner->RunsTasksOnCurrentThread()) {
    // Delete on the network thread. If that thread is gone the getter is
    // leaked rather than destroyed on the wrong thread.
    const URLRequestContextGetter* self = this;
    runner->PostTask(
        FROM_HERE,
        base::Bind([](const URLRequestContextGetter* g) { delete g; },
                   base::Unretained(self)));
    return;
  }
  delete this;
}

}  // namespace net
