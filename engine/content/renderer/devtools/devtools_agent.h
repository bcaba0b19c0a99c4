// The renderer's end of a page's devtools sessions: one V8 inspector for the
// whole renderer, every script context of a view in the view's context
// group (and the embedder's own context, the Node context, in the group of
// the first view), one inspector session per attached client. The session
// messages are taken off the IPC thread into a queue, so that while script
// is paused at a breakpoint a nested loop still serves them.

#ifndef CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_
#define CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_

#include <stdint.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "content/public/renderer/render_view_observer.h"
#include "v8.h"

class GURL;

namespace base {
class DictionaryValue;
}

namespace blink {
class WebURLRequest;
}

struct ResourceResponseHead;

namespace content {

class DevToolsAgent : public RenderViewObserver {
 public:
  explicit DevToolsAgent(RenderView* render_view);
  ~DevToolsAgent() override;

  // The context hooks of the view's frames.
  static void ContextCreated(int view_routing_id,
                             v8::Local<v8::Context> context,
                             bool main_frame);
  static void ContextDestroyed(v8::Local<v8::Context> context);

  // Serves the queued session messages of every view, one at a time (a
  // message may pause script and so serve the rest from the nested loop).
  static void DrainQueue();
  // Whether the view |routing_id| has a session attached.
  static bool HasSessions(int routing_id);

  // The view's loads, for sessions that enabled Network. A request the
  // debugger shows gets a non-zero id; 0 means nobody listens, and nothing
  // more is said of it.
  static int RequestWillBeSent(int routing_id,
                               const blink::WebURLRequest& request);
  static void ResponseReceived(int routing_id,
                               int request_id,
                               const ResourceResponseHead& head,
                               const GURL& url);
  static void DataReceived(int routing_id,
                           int request_id,
                           const std::string& data);
  static void LoadingFinished(int routing_id,
                              int request_id,
                              int error_code,
                              int64_t total_bytes);

  // RenderViewObserver:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  class Session;

  // What is kept of a load for Network.getResponseBody.
  struct Load {
    std::string type;
    std::string body;
    bool finished = false;
  };
  // Bodies are kept up to this many bytes in all, the oldest dropped first.
  static constexpr size_t kMaxKeptBodyBytes = 16 << 20;

  // The debugger's named worlds of the view's main frame (what clients
  // ask for with Page.createIsolatedWorld): a context of its own whose
  // global falls back to the page's window. Made again for each new
  // document. Answers the world's execution context id, 0 when it cannot.
  int CreateWorld(const std::string& name);
  void MakeWorld(const std::string& name, v8::Local<v8::Context> main);
  void MakeWorldIfNeeded(const std::string& name, v8::Local<v8::Context> main);
  // The world |name|; empty when there is none.
  v8::Local<v8::Context> World(const std::string& name);
  void DropWorlds();

  // The agent of the view |routing_id|, or null.
  static DevToolsAgent* ForView(int routing_id);

  bool NetworkEnabled() const;
  // The load Network.getResponseBody's |request_id| names, or null.
  const Load* FindLoad(const std::string& request_id) const;
  void SendNetworkEvent(const std::string& method,
                        std::unique_ptr<base::DictionaryValue> params);
  void KeepBody(int request_id, const std::string& data);

  void OnAttach(int session_id);
  void OnDispatch(int session_id, const std::string& message);
  void OnDetach(int session_id);

  std::map<int, std::unique_ptr<Session>> sessions_;
  std::map<std::string, v8::Global<v8::Context>> worlds_;
  std::map<int, Load> loads_;
  std::deque<int> load_order_;
  size_t kept_bytes_ = 0;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_
