// The embedder's renderer-process client.

#ifndef CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
#define CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_

namespace content {

class ContentRendererClient {
 public:
  virtual ~ContentRendererClient() {}

  virtual void RenderThreadStarted() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
