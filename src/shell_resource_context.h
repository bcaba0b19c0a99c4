// The browser context's half that lives on the IO thread.

#ifndef QV_SRC_SHELL_RESOURCE_CONTEXT_H_
#define QV_SRC_SHELL_RESOURCE_CONTEXT_H_

#include "content/public/browser/resource_context.h"

namespace net {
class URLRequestContextGetter;
}

namespace content {

class ShellResourceContext : public ResourceContext {
 public:
  ShellResourceContext();
  ~ShellResourceContext() override;

  // ResourceContext; both need the getter.
  net::HostResolver* GetHostResolver() override;
  net::URLRequestContext* GetRequestContext() override;

  void set_url_request_context_getter(net::URLRequestContextGetter* getter) {
    getter_ = getter;
  }

 private:
  net::URLRequestContextGetter* getter_ = nullptr;
};

}  // namespace content

#endif  // QV_SRC_SHELL_RESOURCE_CONTEXT_H_
