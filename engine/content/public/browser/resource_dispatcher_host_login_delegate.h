// The embedder's answer to an authentication challenge of one request: it
// asks someone for credentials and then calls SetAuth() or CancelAuth() on
// the request, on the IO thread, followed by
// ResourceDispatcherHostImpl::ClearLoginDelegateForRequest().

#ifndef CONTENT_PUBLIC_BROWSER_RESOURCE_DISPATCHER_HOST_LOGIN_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_RESOURCE_DISPATCHER_HOST_LOGIN_DELEGATE_H_

#include "base/memory/ref_counted.h"

namespace content {

class ResourceDispatcherHostLoginDelegate
    : public base::RefCountedThreadSafe<ResourceDispatcherHostLoginDelegate> {
 public:
  // IO thread: the request went away; the delegate must not touch it.
  virtual void OnRequestCancelled() = 0;

 protected:
  friend class base::RefCountedThreadSafe<ResourceDispatcherHostLoginDelegate>;
  virtual ~ResourceDispatcherHostLoginDelegate() = default;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RESOURCE_DISPATCHER_HOST_LOGIN_DELEGATE_H_
