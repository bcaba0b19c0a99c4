// Hears of process-wide renderer events, in registration order.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_PROCESS_OBSERVER_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_PROCESS_OBSERVER_H_

namespace IPC {
class Message;
}

namespace content {

class RenderProcessObserver {
 public:
  RenderProcessObserver() {}
  virtual ~RenderProcessObserver() {}
  RenderProcessObserver(const RenderProcessObserver&) = delete;
  RenderProcessObserver& operator=(const RenderProcessObserver&) = delete;

  // Control messages from the browser, before the render thread's own
  // handlers; true when handled.
  virtual bool OnControlMessageReceived(const IPC::Message& message);

  // The application is quitting (the browser's will-quit message); the
  // browser waits until every observer returned.
  virtual void OnRenderProcessShutdown() {}

  virtual void WebKitInitialized() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_PROCESS_OBSERVER_H_
