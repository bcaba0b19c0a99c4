// The renderer's resource loader: every load asks the browser, which checks
// the process's rights and runs the request in its network context.
// Asynchronous loads go through the render thread's ResourceDispatcher and
// report to their client from tasks of the main thread.

#ifndef CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_
#define CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_

#include <stdint.h>

#include "blink/public/platform/web_url_loader.h"
#include "content/renderer/loader/resource_dispatcher.h"

namespace content {

class WebURLLoaderImpl : public blink::WebURLLoader,
                         private ResourceDispatcher::Peer {
 public:
  // Requests go through |dispatcher| (not owned; the render thread's when
  // null) on |routing_id| (the frame's view).
  WebURLLoaderImpl(ResourceDispatcher* dispatcher, int routing_id);
  explicit WebURLLoaderImpl(int routing_id);
  ~WebURLLoaderImpl() override;

  // The request as the browser gets it.
  static ResourceHostMsg_Request MakeRequest(
      const blink::WebURLRequest& request);
  // MakeRequest() with what SetNavigationRequester() gave.
  ResourceHostMsg_Request MakeNavigationRequest(
      const blink::WebURLRequest& request) const;
  static void FillResponse(const ResourceResponseHead& head,
                           blink::WebURLResponse* response);

  // blink::WebURLLoader:
  void loadSynchronously(const blink::WebURLRequest& request,
                         blink::WebURLResponse& response,
                         blink::WebURLError& error,
                         std::string& data) override;
  void loadAsynchronously(const blink::WebURLRequest& request,
                          blink::WebURLLoaderClient* client) override;
  void cancel() override;

  // For a navigation: whether it runs within a user gesture and whether a
  // Node frame asked for it (what the browser needs to hand a URL of an
  // external scheme to another program).
  void SetNavigationRequester(bool has_user_gesture, bool from_node_frame) {
    has_user_gesture_ = has_user_gesture;
    from_node_frame_ = from_node_frame;
  }

 private:
  // ResourceDispatcher::Peer:
  void OnReceivedRedirect(const GURL& new_url, int status_code) override;
  void OnReceivedResponse(const ResourceResponseHead& head) override;
  void OnReceivedData(const std::string& data) override;
  void OnReceivedSharedData(scoped_refptr<base::SharedBody> body) override;
  void OnCompletedRequest(int error_code) override;

  ResourceDispatcher* dispatcher_;
  const int routing_id_;
  blink::WebURLLoaderClient* client_ = nullptr;
  GURL url_;
  int request_id_ = 0;
  int64_t total_bytes_ = 0;
  bool has_user_gesture_ = false;
  bool from_node_frame_ = false;
  // The load's id in the debugger's Network domain; 0 when not shown.
  int devtools_id_ = 0;
};

}  // namespace content

#endif  // CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_
