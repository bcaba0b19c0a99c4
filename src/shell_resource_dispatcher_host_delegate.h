// The system's hooks into every network request of the engine: URLs of
// schemes nothing handles open with the operating system's handler.

#ifndef QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
#define QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_

#include "content/browser/loader/resource_dispatcher_host_delegate.h"

namespace content {

class ShellResourceDispatcherHostDelegate
    : public ResourceDispatcherHostDelegate {
 public:
  ShellResourceDispatcherHostDelegate();
  ~ShellResourceDispatcherHostDelegate() override;
  ShellResourceDispatcherHostDelegate(
      const ShellResourceDispatcherHostDelegate&) = delete;
  ShellResourceDispatcherHostDelegate& operator=(
      const ShellResourceDispatcherHostDelegate&) = delete;

  // IO thread: opens a copy of |url| on the UI thread and answers true.
  bool HandleExternalProtocol(const GURL& url,
                              int child_id,
                              int route_id) override;
};

}  // namespace content

#endif  // QV_SRC_SHELL_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
