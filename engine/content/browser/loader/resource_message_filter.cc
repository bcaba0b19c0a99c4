/*
 * Unpacks a renderer's resource messages and passes each to the dispatcher host, adding the child
 * and route it came from. Requests with and without a synchronous reply both go to BeginRequest(),
 * where the reply argument tells them apart. When there is no host, a new request is answered with
 * ERR_ABORTED, while acknowledgements and cancels are dropped. Closing the channel, removing the
 * filter and destroying it on the IO thread each end the child's requests.
 */
#include "content/browser/loader/resource_message_filter.h"

#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/resource_context.h"
#include "net/base/net_errors.h"

namespace content {

ResourceMessageFilter::ResourceMessageFilter(int child_id,
                                             ResourceContext* resource_context)
    : BrowserMessageFilter(ResourceMsgStart),
      child_id_(child_id),
      resource_context_(resource_context) {
  set_render_process_id(child_id);
}

ResourceMessageFilter::~ResourceMessageFilter() {
  // The channel normally ends the requests first (they hold this sender);
  // the host is only touched on its own thread.
  if (BrowserThread::CurrentlyOn(BrowserThread::IO))
    CancelRequests();
}

void ResourceMessageFilter::CancelRequests() {
  if (ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get())
    host->CancelRequestsForProcess(child_id_);
}

bool ResourceMessageFilter::OnMessageReceived(const IPC::Message& message) {
  // The handlers receive only the message's parameters, so the route is kept here for them. It
  // holds only until the next message arrives.
  current_route_id_ = message.routing_id();
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ResourceMessageFilter, message)
  IPC_MESSAGE_HANDLER(ResourceHostMsg_RequestResource, OnRequestResource)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(ResourceHostMsg_SyncLoad, OnSyncLoad)
  IPC_MESSAGE_HANDLER(ResourceHostMsg_CancelRequest, OnCancelRequest)
  IPC_MESSAGE_HANDLER(ResourceHostMsg_DataReceived_ACK, OnDataReceivedACK)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ResourceMessageFilter::OnChannelClosing() {
  // May run again from OnFilterRemoved() and the destructor; each call asks the host to cancel
  // whatever the child still has.
  CancelRequests();
}

void ResourceMessageFilter::OnFilterRemoved() {
  CancelRequests();
}

void ResourceMessageFilter::OnRequestResource(
    int32_t request_id,
    const ResourceHostMsg_Request& params) {
  ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get();
  if (!host) {
    // Answered even without a host, since the renderer would otherwise wait for a completion that
    // never comes.
    Send(new ResourceMsg_RequestComplete(current_route_id_, request_id,
                                         net::ERR_ABORTED));
    return;
  }
  // The null reply makes the loader stream its response as messages.
  host->BeginRequest(this, child_id_, current_route_id_, request_id, params,
                     ResourceContext::LiveRequestContext(resource_context_),
                     nullptr);
}

void ResourceMessageFilter::OnSyncLoad(int32_t request_id,
                                       const ResourceHostMsg_Request& params,
                                       IPC::Message* reply) {
  ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get();
  if (!host) {
    // The renderer blocks until this reply arrives, so it has to be sent on this path too.
    SyncLoadResult result;
    result.error_code = net::ERR_ABORTED;
    ResourceHostMsg_SyncLoad::WriteReplyParams(reply, result);
    Send(reply);
    return;
  }
  // The reply travels with the request and is sent when the load ends, long after this handler has
  // returned.
  host->BeginRequest(this, child_id_, current_route_id_, request_id, params,
                     ResourceContext::LiveRequestContext(resource_context_),
                     reply);
}

void ResourceMessageFilter::OnDataReceivedACK(int32_t request_id) {
  // The child's id comes from this filter and not from the message, so a renderer can only name
  // requests of its own.
  if (ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get())
    host->OnDataAck(child_id_, request_id);
}

void ResourceMessageFilter::OnCancelRequest(int32_t request_id) {
  if (ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get())
    host->CancelRequest(child_id_, request_id);
}

}  // namespace content
