// One frame of a view in the renderer (the stand-in has only main frames),
// hosting the page engine's frame.

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_

#include "ipc/ipc_sender.h"

namespace blink {
class WebLocalFrame;
}

namespace content {

class RenderView;

class RenderFrame : public IPC::Sender {
 public:
  static RenderFrame* FromRoutingID(int routing_id);
  // The render frame hosting |web_frame|, or null.
  static RenderFrame* FromWebFrame(blink::WebLocalFrame* web_frame);

  ~RenderFrame() override {}

  virtual int GetRoutingID() = 0;
  virtual RenderView* GetRenderView() = 0;
  virtual bool IsMainFrame() = 0;
  // The page engine's frame; null once it is gone.
  virtual blink::WebLocalFrame* GetWebFrame() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_
