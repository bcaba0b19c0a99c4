// The one client of a DevToolsAgentHost: the connection that debugs the
// agent's page (the remote-debugging handler's WebSocket). UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_CLIENT_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_CLIENT_H_

#include <string>

namespace content {

class DevToolsAgentHost;

class DevToolsAgentHostClient {
 public:
  // A protocol message (JSON text) from the agent to the client.
  virtual void DispatchProtocolMessage(DevToolsAgentHost* agent_host,
                                       const std::string& message) = 0;
  // The agent dropped this client (DetachClient, DetachAllClients, or the
  // agent's contents went away). The client is no longer attached.
  virtual void AgentHostClosed(DevToolsAgentHost* agent_host,
                               bool replaced_with_another_client) = 0;

 protected:
  virtual ~DevToolsAgentHostClient() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_CLIENT_H_
