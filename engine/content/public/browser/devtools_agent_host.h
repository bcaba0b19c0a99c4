// The debugging end of one web contents: a process-unique id, the page's
// title and URL, and at most one attached client. One host per contents,
// made on demand and reference counted; it outlives its contents while
// references remain (then it answers an empty title and URL). This engine
// has no script inspector: every protocol message is answered with an
// error ("not supported"). UI thread only.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "url/gurl.h"

namespace content {

class DevToolsAgentHostClient;
class WebContents;

class DevToolsAgentHost : public base::RefCounted<DevToolsAgentHost> {
 public:
  enum Type {
    TYPE_WEB_CONTENTS = 0,
    TYPE_SHARED_WORKER = 1,
    TYPE_SERVICE_WORKER = 2,
    TYPE_EXTERNAL = 3,
  };

  // The host of |web_contents|, made when it has none.
  static scoped_refptr<DevToolsAgentHost> GetOrCreateFor(
      WebContents* web_contents);
  // Whether |web_contents| has a host now.
  static bool HasFor(WebContents* web_contents);
  // The live host with |id|, or null.
  static scoped_refptr<DevToolsAgentHost> GetForId(const std::string& id);
  // A host for every live web contents, in the contents' creation order.
  static std::vector<scoped_refptr<DevToolsAgentHost>> GetOrCreateAll();
  // Detaches the client of every host that has one.
  static void DetachAllClients();
  // The number of hosts alive (for tests of their lifetime).
  static size_t GetLiveCountForTesting();

  DevToolsAgentHost(const DevToolsAgentHost&) = delete;
  DevToolsAgentHost& operator=(const DevToolsAgentHost&) = delete;

  // Attaches |client| beside those already attached: each client is a
  // session of its own.
  void AttachClient(DevToolsAgentHostClient* client);
  // Drops |client| if it is attached, telling it so.
  void DetachClient(DevToolsAgentHostClient* client);
  // Drops every attached client, telling each.
  void DetachClient();
  bool IsAttached() const { return !clients_.empty(); }
  bool HasClient(DevToolsAgentHostClient* client) const;
  // Handles one protocol message of |client|; false when it is not
  // attached. The answer goes to that client only.
  bool DispatchProtocolMessage(DevToolsAgentHostClient* client,
                               const std::string& message);

  const std::string& GetId() const { return id_; }
  Type GetType() const { return TYPE_WEB_CONTENTS; }
  std::string GetTitle() const;
  GURL GetURL() const;
  // Null once the contents has gone.
  WebContents* GetWebContents() const { return web_contents_; }
  // Brings the page's window forward; false without contents.
  bool Activate();
  // Asks the page's window to close; false without contents.
  bool Close();

  // The protocol error this engine answers |message| with.
  static std::string NotSupportedReply(const std::string& message);

 private:
  friend class base::RefCounted<DevToolsAgentHost>;
  class ContentsObserver;

  explicit DevToolsAgentHost(WebContents* web_contents);
  ~DevToolsAgentHost();

  void ContentsDestroyed();
  // A message of the renderer for the session |session_id|.
  void OnRendererMessage(int session_id, const std::string& message);
  // Tells the renderer about |client|'s session.
  void SendAttach(DevToolsAgentHostClient* client);
  void SendDetach(DevToolsAgentHostClient* client);

  const std::string id_;
  WebContents* web_contents_;
  std::unique_ptr<ContentsObserver> observer_;
  std::vector<DevToolsAgentHostClient*> clients_;
  // Each client's session id in the renderer.
  std::map<DevToolsAgentHostClient*, int> session_ids_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_
