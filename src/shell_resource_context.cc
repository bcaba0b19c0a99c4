#include "src/shell_resource_context.h"

#include "base/logging.h"

namespace content {

ShellResourceContext::ShellResourceContext() = default;
ShellResourceContext::~ShellResourceContext() = default;

net::HostResolver* ShellResourceContext::GetHostResolver() {
  CHECK(getter_);
  return nullptr;
}

net::URLRequestContext* ShellResourceContext::GetRequestContext() {
  CHECK(getter_);
  return nullptr;
}

}  // namespace content
