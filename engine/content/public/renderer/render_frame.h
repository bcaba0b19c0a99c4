// One frame of a view in the renderer (the stand-in has only main frames).

#ifndef CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_
#define CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_

#include "ipc/ipc_sender.h"

namespace content {

class RenderView;

class RenderFrame : public IPC::Sender {
 public:
  static RenderFrame* FromRoutingID(int routing_id);

  ~RenderFrame() override {}

  virtual int GetRoutingID() = 0;
  virtual RenderView* GetRenderView() = 0;
  virtual bool IsMainFrame() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_RENDER_FRAME_H_
