#include "content/browser/renderer_host/resolve_proxy_message_filter.h"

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
  IPC_MESSAGE_HANDLER(ViewHostMsg_ResolveProxy, OnResolveProxy)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ResolveProxyMessageFilter::OnResolveProxy(const GURL& url,
                                               bool* found,
                                               std::string* proxy_list) {
  *found = false;
  net::URLRequestContext* context =
      ResourceContext::LiveRequestContext(resource_context_);
  net::ProxyService* service = context ? context->proxy_service() : nullptr;
  if (!url.is_valid() || !service)
    return;
  net::ProxyInfo info;
  if (service->ResolveProxy(url, net::LOAD_NORMAL, &info) != net::OK)
    return;
  *found = true;
  *proxy_list = info.ToPacString();
}

}  // namespace content
