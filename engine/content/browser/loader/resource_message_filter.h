// The resource messages of one renderer's channel, on the IO thread: hands
// them to the resource dispatcher host with the renderer's request context,
// and ends the renderer's requests when its channel closes.

#ifndef CONTENT_BROWSER_LOADER_RESOURCE_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_LOADER_RESOURCE_MESSAGE_FILTER_H_

#include <stdint.h>

#include "content/common/resource_messages.h"
#include "content/public/browser/browser_message_filter.h"

namespace content {

class ResourceContext;

class ResourceMessageFilter : public BrowserMessageFilter {
 public:
  // |resource_context| (not owned) lives until the IO thread ends.
  ResourceMessageFilter(int child_id, ResourceContext* resource_context);

  // BrowserMessageFilter:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelClosing() override;
  void OnFilterRemoved() override;

 private:
  ~ResourceMessageFilter() override;

  void OnRequestResource(int32_t request_id,
                         const ResourceHostMsg_Request& params);
  void OnSyncLoad(int32_t request_id,
                  const ResourceHostMsg_Request& params,
                  IPC::Message* reply);
  void OnCancelRequest(int32_t request_id);
  void OnDataReceivedACK(int32_t request_id);
  void CancelRequests();

  const int child_id_;
  ResourceContext* const resource_context_;
  int current_route_id_ = 0;
};

}  // namespace content

#endif  // CONTENT_BROWSER_LOADER_RESOURCE_MESSAGE_FILTER_H_
