// A renderer's proxy question, on the IO thread: answered from the proxy
// service of the request context the renderer's loads go through.

#ifndef CONTENT_BROWSER_RENDERER_HOST_RESOLVE_PROXY_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_RENDERER_HOST_RESOLVE_PROXY_MESSAGE_FILTER_H_

#include <memory>
#include <string>

#include "content/public/browser/browser_message_filter.h"

class GURL;

namespace content {

class ResourceContext;

class ResolveProxyMessageFilter : public BrowserMessageFilter {
 public:
  // |resource_context| (not owned, may be null: nothing is found) lives
  // until the IO thread ends.
  ResolveProxyMessageFilter(int child_id, ResourceContext* resource_context);

  // BrowserMessageFilter:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  ~ResolveProxyMessageFilter() override;

  class PendingReply;

  void OnResolveProxy(const GURL& url, IPC::Message* reply);

  ResourceContext* const resource_context_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RESOLVE_PROXY_MESSAGE_FILTER_H_
