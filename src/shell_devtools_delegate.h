// The system's side of remote debugging: the port rule, the delegates of
// the engine's devtools HTTP handler and the targets it lists.

#ifndef QV_SRC_SHELL_DEVTOOLS_DELEGATE_H_
#define QV_SRC_SHELL_DEVTOOLS_DELEGATE_H_

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/time/time.h"
#include "content/public/browser/devtools_http_handler_delegate.h"
#include "content/public/browser/devtools_manager_delegate.h"
#include "content/public/browser/devtools_target.h"

class GURL;

namespace base {
class CommandLine;
class FilePath;
}  // namespace base

namespace content {

class BrowserContext;
class DevToolsAgentHost;
class DevToolsHttpHandler;

// The switch "remote-debugging-port" when it is a decimal 1..65534, else 0
// (the system picks a free port).
int GetRemoteDebuggingPort(const base::CommandLine& command_line);

// Starts the handler on 127.0.0.1 with the port rule; null when it could
// not listen.
DevToolsHttpHandler* StartShellDevToolsHttpHandler(
    BrowserContext* browser_context,
    const base::CommandLine& command_line);

// Whether the debugging port may open |url| as a new page: anyone on this
// machine can ask it to, so it opens nothing that the app's own rules
// would not show. A "file" URL must name a file inside |package_root|
// (links resolved); every other URL gets Node, if at all, by the same
// rules as the app's own pages ("node-remote", the app scheme). Touches
// the file system.
bool MayOpenThroughDebuggingPort(const GURL& url,
                                 const base::FilePath& package_root);

// The target type names of agent types.
std::string DevToolsTargetTypeName(int agent_type);

class ShellDevToolsHttpHandlerDelegate : public DevToolsHttpHandlerDelegate {
 public:
  explicit ShellDevToolsHttpHandlerDelegate(BrowserContext* browser_context);
  ~ShellDevToolsHttpHandlerDelegate() override;

  std::string GetDiscoveryPageHTML() override;
  bool BundlesFrontendResources() override;
  base::FilePath GetDebugFrontendDir() override;

 private:
  BrowserContext* browser_context_;
};

class ShellDevToolsDelegate : public DevToolsManagerDelegate {
 public:
  explicit ShellDevToolsDelegate(BrowserContext* browser_context);
  ~ShellDevToolsDelegate() override;

  void Inspect(BrowserContext* browser_context,
               DevToolsAgentHost* agent_host) override {}
  void DevToolsAgentStateChanged(DevToolsAgentHost* agent_host,
                                 bool attached) override {}
  base::DictionaryValue* HandleCommand(DevToolsAgentHost* agent_host,
                                       base::DictionaryValue* command) override;
  std::unique_ptr<DevToolsTarget> CreateNewTarget(const GURL& url) override;
  void EnumerateTargets(TargetCallback callback) override;
  std::string GetPageThumbnailData(const GURL& url) override;

 private:
  BrowserContext* browser_context_;
};

class ShellDevToolsTarget : public DevToolsTarget {
 public:
  explicit ShellDevToolsTarget(scoped_refptr<DevToolsAgentHost> agent_host);
  ~ShellDevToolsTarget() override;

  std::string GetId() const override;
  std::string GetParentId() const override;
  std::string GetType() const override;
  std::string GetTitle() const override;
  std::string GetDescription() const override;
  GURL GetURL() const override;
  GURL GetFaviconURL() const override;
  base::TimeTicks GetLastActivityTime() const override;
  bool IsAttached() const override;
  scoped_refptr<DevToolsAgentHost> GetAgentHost() const override;
  bool Activate() const override;
  bool Close() const override;

 private:
  scoped_refptr<DevToolsAgentHost> agent_host_;
  GURL favicon_url_;
  base::TimeTicks last_activity_time_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_DEVTOOLS_DELEGATE_H_
