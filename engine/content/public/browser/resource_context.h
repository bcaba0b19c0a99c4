// The IO-thread half of a browser context: what network work needs of it.
// Made and deleted by its browser context; used on the IO thread.

#ifndef CONTENT_PUBLIC_BROWSER_RESOURCE_CONTEXT_H_
#define CONTENT_PUBLIC_BROWSER_RESOURCE_CONTEXT_H_

namespace net {
class HostResolver;
class URLRequestContext;
}  // namespace net

namespace content {

class ResourceContext {
 public:
  ResourceContext();
  virtual ~ResourceContext();
  ResourceContext(const ResourceContext&) = delete;
  ResourceContext& operator=(const ResourceContext&) = delete;

  virtual net::HostResolver* GetHostResolver() = 0;
  virtual net::URLRequestContext* GetRequestContext() = 0;

  // The request context of |context| while that resource context is alive;
  // null for null or one already deleted (holders such as a renderer's
  // message filters may outlive it while the browser shuts down).
  static net::URLRequestContext* LiveRequestContext(ResourceContext* context);
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RESOURCE_CONTEXT_H_
