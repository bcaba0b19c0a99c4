// The system's browser-process client.

#ifndef QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_
#define QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_

#include "content/public/browser/content_browser_client.h"

namespace content {

class ShellBrowserMainParts;

class ShellContentBrowserClient : public ContentBrowserClient {
 public:
  ShellContentBrowserClient();
  ~ShellContentBrowserClient() override;
  ShellContentBrowserClient(const ShellContentBrowserClient&) = delete;
  ShellContentBrowserClient& operator=(const ShellContentBrowserClient&) =
      delete;

  BrowserMainParts* CreateBrowserMainParts(
      const MainFunctionParams& parameters) override;

  // The parts it made; the engine owns them.
  ShellBrowserMainParts* shell_browser_main_parts() {
    return shell_browser_main_parts_;
  }

 private:
  ShellBrowserMainParts* shell_browser_main_parts_ = nullptr;
};

}  // namespace content

#endif  // QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_
