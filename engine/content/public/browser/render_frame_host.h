// The browser's side of one frame in a renderer (the stand-in engine has
// only main frames). Messages the renderer sends to the frame's routing id
// reach the web contents' observers first.

#ifndef CONTENT_PUBLIC_BROWSER_RENDER_FRAME_HOST_H_
#define CONTENT_PUBLIC_BROWSER_RENDER_FRAME_HOST_H_

#include "base/strings/string16.h"
#include "ipc/ipc_listener.h"
#include "ipc/ipc_sender.h"
#include "url/gurl.h"

namespace content {

class RenderProcessHost;
class RenderViewHost;

class RenderFrameHost : public IPC::Listener, public IPC::Sender {
 public:
  static RenderFrameHost* FromID(int render_process_id, int render_frame_id);

  ~RenderFrameHost() override {}

  virtual int GetRoutingID() = 0;
  virtual RenderProcessHost* GetProcess() = 0;
  virtual RenderViewHost* GetRenderViewHost() = 0;
  // Null for a main frame.
  virtual RenderFrameHost* GetParent() = 0;
  virtual const GURL& GetLastCommittedURL() = 0;
  virtual bool IsRenderFrameLive() = 0;
  // Runs |javascript| in the frame (recorded by the stand-in renderer until
  // pages run scripts).
  virtual void ExecuteJavaScript(const base::string16& javascript) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RENDER_FRAME_HOST_H_
