// The debugging end of one web contents: a process-unique id, the page's
// title and URL, and any number of clients, each a protocol session. One
// host per contents, made on demand, kept while its contents lives (so its
// id names the page for good) and reference counted; it outlives its
// contents while references remain (then it answers an empty title and URL
// and "not supported"). The engine's browser-side domains (Page, Network,
// Emulation, Log, Performance, Inspector, the page's Target) are answered
// here (devtools_page_domains.cc); the rest goes to the page's renderer,
// whose sessions follow the page into a new renderer. UI thread only.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "content/public/common/termination_status.h"
#include "url/gurl.h"

namespace base {
class DictionaryValue;
}

namespace content {

class DevToolsAgentHostClient;
class RenderViewHost;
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

  // Hears of targets that change or go (the browser endpoint's events).
  class Observer {
   public:
    // A new page (one the protocol or a page opened, too).
    virtual void TargetCreated(DevToolsAgentHost* host) {}
    virtual void TargetInfoChanged(DevToolsAgentHost* host) {}
    // The contents has gone; its clients are detached next.
    virtual void TargetDestroyed(DevToolsAgentHost* host) {}

   protected:
    virtual ~Observer() {}
  };
  // A new web contents: once it is set up, the observers hear of its
  // target (when there are any).
  static void WebContentsCreated(WebContents* web_contents);
  static void AddObserver(Observer* observer);
  static void RemoveObserver(Observer* observer);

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
  // The protocol's id of the page's main frame (the renderer's view id).
  std::string GetFrameId() const;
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

  // What the host keeps of one client's session.
  struct SessionState {
    int session_id = 0;
    bool page_enabled = false;
    bool lifecycle_events = false;
    bool network_enabled = false;
    int next_script_id = 0;
    // Commands whose effect lives in the renderer's session (domains
    // enabled, breakpoints), said again to a new renderer. By method (and
    // breakpoint) so each is kept once.
    std::map<std::string, std::string> replay;
  };

  static std::vector<Observer*>& ObserverList();
  void ContentsDestroyed();
  // A message of the renderer for the session |session_id|.
  void OnRendererMessage(int session_id, const std::string& message);
  // Tells the renderer about |client|'s session.
  void SendAttach(DevToolsAgentHostClient* client);
  void SendDetach(DevToolsAgentHostClient* client);

  // devtools_page_domains.cc: the browser-side methods, true when
  // answered here.
  bool HandleInBrowser(DevToolsAgentHostClient* client,
                       SessionState* state,
                       int id,
                       const std::string& method,
                       const base::DictionaryValue& params);
  // devtools_input_domain.cc: Input.dispatchMouseEvent, dispatchKeyEvent
  // and insertText.
  bool HandleInput(DevToolsAgentHostClient* client,
                   int id,
                   const std::string& method,
                   const base::DictionaryValue& params);
  void NoteForReplay(SessionState* state,
                     const std::string& method,
                     const base::DictionaryValue& command);
  void SendResult(DevToolsAgentHostClient* client,
                  int id,
                  std::unique_ptr<base::DictionaryValue> result);
  void SendError(DevToolsAgentHostClient* client,
                 int id,
                 int code,
                 const std::string& message);
  // |message| as JSON to |client|.
  void DispatchJson(DevToolsAgentHostClient* client,
                    const base::DictionaryValue& message);
  void SendEvent(DevToolsAgentHostClient* client,
                 const std::string& method,
                 std::unique_ptr<base::DictionaryValue> params);
  std::unique_ptr<base::DictionaryValue> FrameInfo() const;
  // The page's loads, as the contents' observer hears them.
  void OnLoadStarted();
  void OnCommitted();
  void OnNavigated();
  void OnDocumentLoaded();
  void OnLoadFinished();
  void OnLoadStopped();
  void OnTitleChanged();
  void OnRenderViewCreated(RenderViewHost* render_view_host);
  void OnRendererGone(base::TerminationStatus status);
  void SendLifecycleEvent(const std::string& name);
  // |method| with |params| to every client that enabled the Page domain.
  void SendPageEvent(const char* method, const base::DictionaryValue& params);

  const std::string id_;
  WebContents* web_contents_;
  std::unique_ptr<ContentsObserver> observer_;
  std::vector<DevToolsAgentHostClient*> clients_;
  std::map<DevToolsAgentHostClient*, SessionState> sessions_;
  // The renderer view the sessions are attached to, by process id and
  // routing id (a new view may reuse a gone one's address); 0 for none.
  int attached_process_id_ = 0;
  int attached_routing_id_ = 0;
  // The document's loader id: a new one for each document.
  int loader_count_ = 0;
  bool just_committed_ = false;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_AGENT_HOST_H_
