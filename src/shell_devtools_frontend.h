// Binds a devtools window to the page it inspects: keeps the page's agent
// host alive while the window's contents lives, and ends the page's
// debugging connection when that contents goes. Owns itself.

#ifndef QV_SRC_SHELL_DEVTOOLS_FRONTEND_H_
#define QV_SRC_SHELL_DEVTOOLS_FRONTEND_H_

#include "base/memory/ref_counted.h"
#include "content/public/browser/web_contents_observer.h"

namespace content {

class DevToolsAgentHost;
class Shell;

class ShellDevToolsFrontend : public WebContentsObserver {
 public:
  ShellDevToolsFrontend(Shell* frontend_shell, DevToolsAgentHost* agent_host);
  ShellDevToolsFrontend(const ShellDevToolsFrontend&) = delete;
  ShellDevToolsFrontend& operator=(const ShellDevToolsFrontend&) = delete;

  // WebContentsObserver:
  void WebContentsDestroyed() override;

 private:
  ~ShellDevToolsFrontend() override;

  Shell* frontend_shell_;
  scoped_refptr<DevToolsAgentHost> agent_host_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_DEVTOOLS_FRONTEND_H_
