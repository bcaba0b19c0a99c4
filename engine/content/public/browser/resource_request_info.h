// Who asked for a request the resource dispatcher host runs: the renderer
// process and the render view. Attached to the request as user data.

#ifndef CONTENT_PUBLIC_BROWSER_RESOURCE_REQUEST_INFO_H_
#define CONTENT_PUBLIC_BROWSER_RESOURCE_REQUEST_INFO_H_

#include "net/url_request/url_request.h"

namespace content {

class ResourceRequestInfo : public net::URLRequest::UserData {
 public:
  // The info of |request|, or null for a request the host did not start.
  static const ResourceRequestInfo* ForRequest(const net::URLRequest* request);
  // Attaches an info to |request| (the host does it for its requests).
  static ResourceRequestInfo* Attach(net::URLRequest* request,
                                     int child_id,
                                     int route_id);

  int GetChildID() const { return child_id_; }
  int GetRouteID() const { return route_id_; }
  // The renderer process id and render view routing id; false when
  // unknown.
  bool GetAssociatedRenderView(int* render_process_id,
                               int* render_view_id) const;

 private:
  ResourceRequestInfo(int child_id, int route_id)
      : child_id_(child_id), route_id_(route_id) {}

  const int child_id_;
  const int route_id_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RESOURCE_REQUEST_INFO_H_
