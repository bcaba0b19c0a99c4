/*
 * Lives exactly as long as the contents of the window it observes, and lets go of the inspected
 * page when that contents is destroyed.
 */
#include "src/shell_devtools_frontend.h"

#include "content/public/browser/devtools_agent_host.h"
#include "src/qv_shell.h"

namespace content {

ShellDevToolsFrontend::ShellDevToolsFrontend(Shell* frontend_shell,
                                             DevToolsAgentHost* agent_host)
    : WebContentsObserver(frontend_shell->web_contents()),
      frontend_shell_(frontend_shell),
      agent_host_(agent_host) {}

ShellDevToolsFrontend::~ShellDevToolsFrontend() = default;

void ShellDevToolsFrontend::WebContentsDestroyed() {
  if (agent_host_)
    agent_host_->DetachClient();
  // The private destructor leaves this as the object's end, so nothing may follow.
  delete this;
}

}  // namespace content
