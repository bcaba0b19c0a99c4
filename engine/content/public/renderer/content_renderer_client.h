// The embedder's renderer-process client.

#ifndef CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
#define CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_

#include "base/strings/string16.h"
#include "blink/public/web/web_navigation_policy.h"
#include "v8-forward.h"

namespace IPC {
class Message;
}

namespace blink {
class WebLocalFrame;
class WebString;
class WebURLRequest;
}  // namespace blink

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
  // A page in |frame| asks for a new window for |request|: the client may
  // change |policy| (Ignore: none; CurrentTab: the frame navigates) and
  // give the new window's manifest. |render_view| is the frame's view, or
  // null when the view is gone.
  virtual void GetNavigationPolicy(RenderView* render_view,
                                   blink::WebLocalFrame* frame,
                                   const blink::WebURLRequest& request,
                                   blink::WebNavigationPolicy* policy,
                                   blink::WebString* manifest) {}
  // Whether |message| (whatever its route) goes to the render-process
  // observers, where the embedder's extension dispatcher takes it.
  virtual bool ForwardToExtensionDispatcher(const IPC::Message& message) {
    return false;
  }
  // The URL that stands for a frame's document while its URL is empty.
  virtual void SetFallbackURL(const base::string16& url) {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_CONTENT_RENDERER_CLIENT_H_
