// The embedder's renderer-process client.

#ifndef CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
#define CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_

#include "base/strings/string16.h"
#include "v8-forward.h"

namespace blink {
class WebLocalFrame;
}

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

  // A page's new script context, after it got its security token.
  virtual void DidCreateScriptContext(blink::WebLocalFrame* frame,
                                      v8::Local<v8::Context> context,
                                      int extension_group,
                                      int world_id) {}
  // A page's script context goes away (its document is replaced or its
  // frame closes).
  virtual void WillReleaseScriptContext(blink::WebLocalFrame* frame,
                                        v8::Local<v8::Context> context,
                                        int world_id) {}
  // A page's new script context is given its token; the client may give
  // it another one. Runs before DidCreateScriptContext.
  virtual void WillSetSecurityToken(blink::WebLocalFrame* frame,
                                    v8::Local<v8::Context> context) {}
  // The URL that stands for a frame's document while its URL is empty.
  virtual void SetFallbackURL(const base::string16& url) {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
