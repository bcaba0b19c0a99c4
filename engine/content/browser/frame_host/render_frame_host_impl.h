/*
 * Declares the frame object that ties a routing id to a render view host. It keeps little state of
 * its own: the committed URL is set from outside, and the process and liveness are asked of the
 * view host.
 */
#ifndef CONTENT_BROWSER_FRAME_HOST_RENDER_FRAME_HOST_IMPL_H_
#define CONTENT_BROWSER_FRAME_HOST_RENDER_FRAME_HOST_IMPL_H_

#include <stdint.h>

#include "content/public/browser/render_frame_host.h"

namespace content {

class RenderViewHostImpl;

class RenderFrameHostImpl : public RenderFrameHost {
 public:
  // Registers the route |routing_id| with the view's process.
  RenderFrameHostImpl(RenderViewHostImpl* render_view_host, int32_t routing_id);
  ~RenderFrameHostImpl() override;
  // A copy would share the routing id, and destroying either one would remove the registration of
  // the other.
  RenderFrameHostImpl(const RenderFrameHostImpl&) = delete;
  RenderFrameHostImpl& operator=(const RenderFrameHostImpl&) = delete;

  // RenderFrameHost:
  int GetRoutingID() override;
  RenderProcessHost* GetProcess() override;
  RenderViewHost* GetRenderViewHost() override;
  RenderFrameHost* GetParent() override;
  const GURL& GetLastCommittedURL() override;
  bool IsRenderFrameLive() override;
  void ExecuteJavaScript(const base::string16& javascript) override;

  // IPC::Sender:
  bool Send(IPC::Message* message) override;
  // IPC::Listener: to the contents' observers.
  bool OnMessageReceived(const IPC::Message& message) override;

  void set_last_committed_url(const GURL& url) { last_committed_url_ = url; }

 private:
  // Not deleted by this class; it must outlive the frame, whose destructor reaches the process
  // through it.
  RenderViewHostImpl* const render_view_host_;
  const int32_t routing_id_;
  // Stays an empty URL until set_last_committed_url is called.
  GURL last_committed_url_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_FRAME_HOST_RENDER_FRAME_HOST_IMPL_H_
