// The embedder's say in the resource dispatcher host's requests. Every
// method has a default, so an embedder overrides only what it needs.
// Called on the IO thread.

#ifndef CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
#define CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_DELEGATE_H_

#include <string>

class GURL;

namespace net {
class AuthChallengeInfo;
class URLRequest;
}  // namespace net

namespace content {

class ResourceDispatcherHostLoginDelegate;

class ResourceDispatcherHostDelegate {
 public:
  virtual ~ResourceDispatcherHostDelegate() = default;

  // Whether a request may start at all (default: yes).
  virtual bool ShouldBeginRequest(int child_id,
                                  int route_id,
                                  const std::string& method,
                                  const GURL& url);

  // A URL whose scheme no job handles and that may belong to another
  // program ("mailto:", ...), from any child whatever its rights; the web's
  // own schemes (javascript, data, blob, about, file, filesystem) never come
  // here. |has_user_gesture|: a navigation within a user gesture, or one a
  // Node frame asked for in a child holding universal permissions (which
  // only a Node frame gets). True when the embedder took care of it (opened
  // it elsewhere); the request then ends as aborted instead of failing with
  // an unknown scheme. Default: false.
  virtual bool HandleExternalProtocol(const GURL& url,
                                      int child_id,
                                      int route_id,
                                      bool is_main_frame,
                                      bool has_user_gesture);

  // A server or proxy asks |request| for credentials. A delegate that will
  // answer later, or null: the authentication is then cancelled at once
  // (the 401/407 body is the response). Default: null.
  virtual ResourceDispatcherHostLoginDelegate* CreateLoginDelegate(
      net::AuthChallengeInfo* auth_info,
      net::URLRequest* request);
};

}  // namespace content

#endif  // CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_DELEGATE_H_
