#ifndef CONTENT_RENDERER_RENDER_FRAME_IMPL_H_
#define CONTENT_RENDERER_RENDER_FRAME_IMPL_H_

#include "base/observer_list.h"
#include "content/public/renderer/render_frame.h"
#include "ipc/ipc_listener.h"

namespace content {

class RenderFrameObserver;
class RenderViewImpl;

class RenderFrameImpl : public RenderFrame, public IPC::Listener {
 public:
  // Registers the route |routing_id| with the render thread.
  RenderFrameImpl(RenderViewImpl* render_view, int routing_id);
  ~RenderFrameImpl() override;
  RenderFrameImpl(const RenderFrameImpl&) = delete;
  RenderFrameImpl& operator=(const RenderFrameImpl&) = delete;

  // RenderFrame:
  int GetRoutingID() override;
  RenderView* GetRenderView() override;
  bool IsMainFrame() override;

  // IPC::Sender:
  bool Send(IPC::Message* message) override;
  // IPC::Listener: observers first.
  bool OnMessageReceived(const IPC::Message& message) override;

  void AddObserver(RenderFrameObserver* observer);
  void RemoveObserver(RenderFrameObserver* observer);

  // Load events, told to the observers.
  void DidCreateDocumentElement();
  void DidCommitProvisionalLoad(bool is_new_navigation);
  void DidFinishDocumentLoad();
  void DidFinishLoad();

 private:
  RenderViewImpl* render_view_;
  const int routing_id_;
  base::ObserverList<RenderFrameObserver> observers_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_RENDER_FRAME_IMPL_H_
