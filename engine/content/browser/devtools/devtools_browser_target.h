// The browser endpoint of the remote-debugging handler
// (/devtools/browser/<id>): the Browser and Target domains over every page,
// and flat sessions that carry a page's protocol on the same connection.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "content/public/browser/devtools_agent_host.h"

namespace base {
class DictionaryValue;
}

namespace content {

class DevToolsManagerDelegate;

class DevToolsBrowserTarget : public DevToolsAgentHost::Observer {
 public:
  using SendCallback = std::function<void(const std::string&)>;

  // |send| writes one message to the client; |manager_delegate| may be null.
  DevToolsBrowserTarget(SendCallback send,
                        DevToolsManagerDelegate* manager_delegate);
  ~DevToolsBrowserTarget() override;

  DevToolsBrowserTarget(const DevToolsBrowserTarget&) = delete;
  DevToolsBrowserTarget& operator=(const DevToolsBrowserTarget&) = delete;

  // Answers one message of the client.
  void HandleMessage(const std::string& message);

  // DevToolsAgentHost::Observer:
  void TargetCreated(DevToolsAgentHost* host) override;
  void TargetInfoChanged(DevToolsAgentHost* host) override;
  void TargetDestroyed(DevToolsAgentHost* host) override;

 private:
  class Session;

  void SendResult(int id, std::unique_ptr<base::DictionaryValue> result);
  void SendError(int id, int code, const std::string& message);
  // |session_id| tags the event as one of that session's.
  void SendEvent(const std::string& method,
                 std::unique_ptr<base::DictionaryValue> params,
                 const std::string& session_id = std::string());
  void SessionClosed(const std::string& session_id);
  // A new flat session on |host| (its tab when |tab|), announced with
  // Target.attachedToTarget on |parent_id|'s session (or the connection).
  Session* Attach(scoped_refptr<DevToolsAgentHost> host,
                  bool tab,
                  const std::string& parent_id);
  void AutoAttach(scoped_refptr<DevToolsAgentHost> host);
  void HandleTabMessage(Session* tab,
                        int id,
                        const std::string& method,
                        const base::DictionaryValue& params);

  SendCallback send_;
  DevToolsManagerDelegate* manager_delegate_;
  bool discover_targets_ = false;
  bool auto_attach_ = false;
  bool auto_attach_tabs_ = false;
  std::map<std::string, std::unique_ptr<Session>> sessions_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_BROWSER_TARGET_H_
