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

// The renderer's reply, sent once: with the answer, or as an error reply
// when the answer never comes (the proxy service went away first).
class ResolveProxyMessageFilter::PendingReply {
 public:
  PendingReply(scoped_refptr<ResolveProxyMessageFilter> filter,
               IPC::Message* reply)
      : filter_(filter), reply_(reply) {}
  ~PendingReply() {
    if (!reply_)
      return;
    reply_->set_reply_error();
    filter_->Send(reply_.release());
  }
  void Send(bool found, const std::string& proxy_list) {
    if (!reply_)
      return;
    ViewHostMsg_ResolveProxy::WriteReplyParams(reply_.get(), found, proxy_list);
    filter_->Send(reply_.release());
  }

 private:
  scoped_refptr<ResolveProxyMessageFilter> filter_;
  std::unique_ptr<IPC::Message> reply_;
};

void ResolveProxyMessageFilter::OnResolveProxy(const GURL& url,
                                               IPC::Message* reply) {
  auto pending = std::make_shared<PendingReply>(this, reply);
  net::URLRequestContext* context =
      ResourceContext::LiveRequestContext(resource_context_);
  net::ProxyService* service = context ? context->proxy_service() : nullptr;
  if (!url.is_valid() || !service) {
    pending->Send(false, std::string());
    return;
  }
  // A PAC script answers later: the renderer waits, the IO thread does not.
  net::ProxyInfo info;
  int rv = service->ResolveProxy(
      url, net::LOAD_NORMAL, &info,
      base::Bind(
          [](std::shared_ptr<PendingReply> pending, int result,
             const net::ProxyInfo& info) {
            pending->Send(result == net::OK, info.ToPacString());
          },
          pending));
  if (rv != net::ERR_IO_PENDING)
    pending->Send(rv == net::OK, info.ToPacString());
}

}  // namespace content
