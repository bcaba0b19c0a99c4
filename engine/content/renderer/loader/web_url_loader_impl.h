// The renderer's resource loader: every load asks the browser, which checks
// the process's rights and runs the request in its network context.

#ifndef CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_
#define CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_

#include "blink/public/platform/web_url_loader.h"

namespace IPC {
class Sender;
}

namespace content {

class WebURLLoaderImpl : public blink::WebURLLoader {
 public:
  // |sender| carries the synchronous request (the render thread); the
  // answer is routed to |routing_id| (the frame's view).
  WebURLLoaderImpl(IPC::Sender* sender, int routing_id);
  ~WebURLLoaderImpl() override;
  WebURLLoaderImpl(const WebURLLoaderImpl&) = delete;
  WebURLLoaderImpl& operator=(const WebURLLoaderImpl&) = delete;

  void loadSynchronously(const blink::WebURLRequest& request,
                         blink::WebURLResponse& response,
                         blink::WebURLError& error,
                         std::string& data) override;

  // For a navigation: whether it runs within a user gesture and whether a
  // Node frame asked for it (what the browser needs to hand a URL of an
  // external scheme to another program).
  void SetNavigationRequester(bool has_user_gesture, bool from_node_frame) {
    has_user_gesture_ = has_user_gesture;
    from_node_frame_ = from_node_frame;
  }

 private:
  IPC::Sender* sender_;
  const int routing_id_;
  bool has_user_gesture_ = false;
  bool from_node_frame_ = false;
};

}  // namespace content

#endif  // CONTENT_RENDERER_LOADER_WEB_URL_LOADER_IMPL_H_
