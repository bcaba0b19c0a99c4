/*
 * Passes both of the engine's requests on to the request context getter, so that getter has to be
 * set before either object is first asked for.
 */
#include "src/shell_resource_context.h"

#include "base/logging.h"
#include "src/net/shell_url_request_context_getter.h"

namespace content {

ShellResourceContext::ShellResourceContext() = default;
ShellResourceContext::~ShellResourceContext() = default;

net::HostResolver* ShellResourceContext::GetHostResolver() {
  CHECK(getter_);
  return getter_->host_resolver();
}

net::URLRequestContext* ShellResourceContext::GetRequestContext() {
  CHECK(getter_);
  return getter_->GetURLRequestContext();
}

}  // namespace content
