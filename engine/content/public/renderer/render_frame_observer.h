// Watches one render frame; owned by it like view observers by their view.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_FRAME_OBSERVER_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_FRAME_OBSERVER_H_

#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"
#include "v8-forward.h"

namespace content {

class RenderFrame;
class RendererPpapiHost;
class RenderFrameImpl;

class RenderFrameObserver : public IPC::Listener, public IPC::Sender {
 public:
  // The frame is going away. Default: delete this.
  virtual void OnDestruct();

  virtual void DidCreateDocumentElement() {}
  virtual void DidCommitProvisionalLoad(bool is_new_navigation) {}
  virtual void DidFinishDocumentLoad() {}
  virtual void DidFinishLoad() {}
  // A script context of the frame is about to go (before the client hears
  // of it).
  virtual void WillReleaseScriptContext(v8::Local<v8::Context> context,
                                        int world_id) {}
  // A plug-in got its hosts in this frame; observers may add factories.
  virtual void DidCreatePepperPlugin(RendererPpapiHost* host) {}

  bool OnMessageReceived(const IPC::Message& message) override;
  bool Send(IPC::Message* message) override;

  RenderFrame* render_frame() const;
  int routing_id() const { return routing_id_; }

 protected:
  explicit RenderFrameObserver(RenderFrame* render_frame);
  ~RenderFrameObserver() override;

 private:
  friend class RenderFrameImpl;

  void RenderFrameGone();

  RenderFrameImpl* render_frame_;
  int routing_id_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_FRAME_OBSERVER_H_
