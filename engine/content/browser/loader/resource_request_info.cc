/*
 * Ties a child and route id to a URL request through its user data, so that code holding only the
 * request can find which renderer asked for it.
 */
#include "content/public/browser/resource_request_info.h"

namespace content {

namespace {
// The user-data key: this variable's address.
const char kUserDataKey = 0;
}  // namespace

// static
const ResourceRequestInfo* ResourceRequestInfo::ForRequest(
    const net::URLRequest* request) {
  if (!request)
    return nullptr;
  // Gives null for a request that nothing was attached to, so callers must check the result.
  return static_cast<const ResourceRequestInfo*>(
      request->GetUserData(&kUserDataKey));
}

// static
ResourceRequestInfo* ResourceRequestInfo::Attach(net::URLRequest* request,
                                                 int child_id,
                                                 int route_id) {
  ResourceRequestInfo* info = new ResourceRequestInfo(child_id, route_id);
  request->SetUserData(&kUserDataKey, info);
  return info;
}

bool ResourceRequestInfo::GetAssociatedRenderView(int* render_process_id,
                                                  int* render_view_id) const {
  // A negative id means there is no view to name; both outputs are then left untouched.
  if (child_id_ < 0 || route_id_ < 0)
    return false;
  *render_process_id = child_id_;
  *render_view_id = route_id_;
  return true;
}

}  // namespace content
