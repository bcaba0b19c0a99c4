// The embedder's side of developer tools: which targets there are and how a
// new one is made. The remote-debugging handler owns it. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_MANAGER_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_MANAGER_DELEGATE_H_

#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "url/gurl.h"

namespace base {
class DictionaryValue;
}

namespace content {

class BrowserContext;
class DevToolsAgentHost;
class DevToolsTarget;

class DevToolsManagerDelegate {
 public:
  // The callee takes ownership of the targets.
  typedef std::vector<DevToolsTarget*> TargetList;
  typedef base::Callback<void(const TargetList&)> TargetCallback;

  virtual ~DevToolsManagerDelegate() {}

  virtual void Inspect(BrowserContext* browser_context,
                       DevToolsAgentHost* agent_host) = 0;
  virtual void DevToolsAgentStateChanged(DevToolsAgentHost* agent_host,
                                         bool attached) = 0;
  // An answer to a protocol command that the embedder handles itself (the
  // caller owns it), or null to leave it to the agent.
  virtual base::DictionaryValue* HandleCommand(
      DevToolsAgentHost* agent_host,
      base::DictionaryValue* command) = 0;
  // A new page showing |url|, or null.
  virtual std::unique_ptr<DevToolsTarget> CreateNewTarget(const GURL& url) = 0;
  virtual void EnumerateTargets(TargetCallback callback) = 0;
  virtual std::string GetPageThumbnailData(const GURL& url) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_MANAGER_DELEGATE_H_
