/*
 * Supplies the fallback answers for a delegate that overrides none of these: messages go on to the
 * host, commits are accepted and script dialogs are answered at once.
 */
#include "content/browser/renderer_host/render_view_host_delegate.h"

#include "content/common/view_messages.h"
#include "content/public/browser/render_view_host.h"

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
  // False would make RenderViewHostImpl report the renderer for a bad message.
  return true;
}

void RenderViewHostDelegate::RunJavaScriptMessage(
    RenderViewHost* render_view_host,
    const base::string16& message,
    const base::string16& default_prompt,
    const GURL& frame_url,
    JavaScriptMessageType type,
    IPC::Message* reply_msg) {
  // The page's script waits for this reply, so it is sent although no dialog appears.
  ViewHostMsg_RunJavaScriptMessage::WriteReplyParams(reply_msg, false,
                                                     base::string16());
  render_view_host->Send(reply_msg);
}

}  // namespace content
