#include "content/browser/renderer_host/resolve_proxy_message_filter.h"

#include "base/bind.h"
#include "content/common/view_messages.h"
#include "content/public/browser/resource_context.h"
#include "ipc/ipc_message_macros.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/proxy/proxy_service.h"
#include "net/url_request/url_request_context.h"
#include "url/gurl.h"

namespace content {

ResolveProxyMessageFilter::ResolveProxyMessageFilter(
    int child_id,
    ResourceContext* resource_context)
    : BrowserMessageFilter(ViewMsgStart), resource_context_(resource_context) {
  set_render_process_id(child_id);
}

ResolveProxyMessageFilter::~ResolveProxyMessageFilter() = default;

bool ResolveProxyMessageFilter::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ResolveProxyMessageFilter, message)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(ViewHostMsg_ResolveProxy, OnResolveProxy)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ResolveProxyMessageFilter::OnResolveProxy(const GURL& url,
                                               IPC::Message* reply) {
  std::shared_ptr<IPC::Message> owned(reply);
  net::URLRequestContext* context =
      ResourceContext::LiveRequestContext(resource_context_);
  net::ProxyService* service = context ? context->proxy_service() : nullptr;
  if (!url.is_valid() || !service) {
    SendReply(owned, false, std::string());
    return;
  }
  // A PAC script answers later: the renderer waits, the IO thread does not.
  scoped_refptr<ResolveProxyMessageFilter> self(this);
  net::ProxyInfo info;
  int rv = service->ResolveProxy(
      url, net::LOAD_NORMAL, &info,
      base::Bind(
          [](scoped_refptr<ResolveProxyMessageFilter> self,
             std::shared_ptr<IPC::Message> reply, int result,
             const net::ProxyInfo& info) {
            self->SendReply(reply, result == net::OK, info.ToPacString());
          },
          self, owned));
  if (rv != net::ERR_IO_PENDING)
    SendReply(owned, rv == net::OK, info.ToPacString());
}

void ResolveProxyMessageFilter::SendReply(std::shared_ptr<IPC::Message> reply,
                                          bool found,
                                          const std::string& proxy_list) {
  if (!reply)
    return;
  ViewHostMsg_ResolveProxy::WriteReplyParams(reply.get(), found, proxy_list);
  Send(new IPC::Message(*reply));
}

}  // namespace content
