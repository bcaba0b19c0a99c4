// The embedder's renderer-process client.

#ifndef CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
#define CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_

namespace content {

class RenderFrame;
class RenderView;

class ContentRendererClient {
 public:
  virtual ~ContentRendererClient() {}

  // The render thread is up (its channel connected, before any view).
  virtual void RenderThreadStarted() {}
  // A frame was made, before the view it belongs to is reported.
  virtual void RenderFrameCreated(RenderFrame* render_frame) {}
  virtual void RenderViewCreated(RenderView* render_view) {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
