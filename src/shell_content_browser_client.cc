#include "src/shell_content_browser_client.h"

#include "src/shell_browser_main_parts.h"

namespace content {

ShellContentBrowserClient::ShellContentBrowserClient() = default;
ShellContentBrowserClient::~ShellContentBrowserClient() = default;

BrowserMainParts* ShellContentBrowserClient::CreateBrowserMainParts(
    const MainFunctionParams& parameters) {
  shell_browser_main_parts_ = new ShellBrowserMainParts(parameters);
  return shell_browser_main_parts_;
}

}  // namespace content
