// The renderer's end of a page's devtools sessions: one V8 inspector for the
// whole renderer, every script context of a view in the view's context
// group, one inspector session per attached client.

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
