// The renderer's end of a page's devtools sessions: one V8 inspector for the
// whole renderer, every script context of a view in the view's context
// group (and the embedder's own context, the Node context, in the group of
// the first view), one inspector session per attached client. The session
// messages are taken off the IPC thread into a queue, so that while script
// is paused at a breakpoint a nested loop still serves them.

#ifndef CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_
#define CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_

#include <map>
#include <memory>
#include <string>

#include "content/public/renderer/render_view_observer.h"
#include "v8.h"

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

  // RenderViewObserver:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  class Session;

  void OnAttach(int session_id);
  void OnDispatch(int session_id, const std::string& message);
  void OnDetach(int session_id);

  std::map<int, std::unique_ptr<Session>> sessions_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_DEVTOOLS_DEVTOOLS_AGENT_H_
