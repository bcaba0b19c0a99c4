/*
 * Presents a frame to the rest of the browser by forwarding most work to its render view host and
 * that host's process. Construction enters the frame in the process's routes and in a shared map
 * from process id and routing id to frame, which RenderFrameHost::FromID searches. Destruction
 * undoes both, so the view host and its process must still exist then.
 */
#include "content/browser/frame_host/render_frame_host_impl.h"

#include <map>
#include <utility>

#include "content/browser/renderer_host/render_view_host_delegate.h"
#include "content/browser/renderer_host/render_view_host_impl.h"
#include "content/public/browser/render_process_host.h"

namespace content {

namespace {

std::map<std::pair<int, int>, RenderFrameHostImpl*>& AllFrames() {
  // Allocated once and never deleted, so frames destroyed late in the program's exit can still
  // erase themselves.
  static auto* frames =
      new std::map<std::pair<int, int>, RenderFrameHostImpl*>();
  return *frames;
}

}  // namespace

// static
RenderFrameHost* RenderFrameHost::FromID(int render_process_id,
                                         int render_frame_id) {
  // A routing id alone is not enough: the key pairs it with the process id, so (1, 5) and (2, 5)
  // are different frames.
  auto it =
      AllFrames().find(std::make_pair(render_process_id, render_frame_id));
  return it == AllFrames().end() ? nullptr : it->second;
}

RenderFrameHostImpl::RenderFrameHostImpl(RenderViewHostImpl* render_view_host,
                                         int32_t routing_id)
    : render_view_host_(render_view_host), routing_id_(routing_id) {
  GetProcess()->AddRoute(routing_id_, this);
  AllFrames()[std::make_pair(GetProcess()->GetID(), routing_id_)] = this;
}

RenderFrameHostImpl::~RenderFrameHostImpl() {
  // Removed here so that FromID cannot return a pointer to a destroyed frame.
  AllFrames().erase(std::make_pair(GetProcess()->GetID(), routing_id_));
  GetProcess()->RemoveRoute(routing_id_);
}

int RenderFrameHostImpl::GetRoutingID() {
  return routing_id_;
}

RenderProcessHost* RenderFrameHostImpl::GetProcess() {
  return render_view_host_->GetProcess();
}

RenderViewHost* RenderFrameHostImpl::GetRenderViewHost() {
  return render_view_host_;
}

RenderFrameHost* RenderFrameHostImpl::GetParent() {
  // No frame reports a parent, so callers see each one as a top frame.
  return nullptr;
}

const GURL& RenderFrameHostImpl::GetLastCommittedURL() {
  return last_committed_url_;
}

bool RenderFrameHostImpl::IsRenderFrameLive() {
  return render_view_host_->IsRenderViewLive();
}

void RenderFrameHostImpl::ExecuteJavaScript(const base::string16& javascript) {
  render_view_host_->ExecuteJavascriptInMainFrame(javascript);
}

bool RenderFrameHostImpl::Send(IPC::Message* message) {
  return GetProcess()->Send(message);
}

bool RenderFrameHostImpl::OnMessageReceived(const IPC::Message& message) {
  return render_view_host_->GetDelegate()->OnMessageReceived(render_view_host_,
                                                             message);
}

}  // namespace content
