#include "content/browser/renderer_host/render_view_host_delegate.h"

namespace content {

bool RenderViewHostDelegate::OnMessageReceived(RenderViewHost* render_view_host,
                                               const IPC::Message& message) {
  return false;
}

WebContents* RenderViewHostDelegate::GetAsWebContents() {
  return nullptr;
}

bool RenderViewHostDelegate::DidCommitNavigation(
    RenderViewHost* render_view_host,
    const ViewHostMsg_DidCommitNavigation_Params& params) {
  return true;
}

}  // namespace content
