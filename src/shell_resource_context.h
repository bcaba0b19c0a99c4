// The browser context's half that lives on the IO thread.

#ifndef QV_SRC_SHELL_RESOURCE_CONTEXT_H_
#define QV_SRC_SHELL_RESOURCE_CONTEXT_H_

#include "content/public/browser/resource_context.h"

namespace content {

class ShellURLRequestContextGetter;

class ShellResourceContext : public ResourceContext {
 public:
  ShellResourceContext();
  ~ShellResourceContext() override;

  // ResourceContext; both need the getter (a fatal check otherwise).
  net::HostResolver* GetHostResolver() override;
  net::URLRequestContext* GetRequestContext() override;

  // Not owned; the browser context keeps it alive.
  void set_url_request_context_getter(ShellURLRequestContextGetter* getter) {
    getter_ = getter;
  }

 private:
  ShellURLRequestContextGetter* getter_ = nullptr;
};

}  // namespace content

#endif  // QV_SRC_SHELL_RESOURCE_CONTEXT_H_
