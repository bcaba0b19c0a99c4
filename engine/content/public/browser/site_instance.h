// A group of pages that share a renderer process: a web contents made with
// another's site instance (a window the page opened) joins its process
// unless the browser context or the browser client refuse.

#ifndef CONTENT_PUBLIC_BROWSER_SITE_INSTANCE_H_
#define CONTENT_PUBLIC_BROWSER_SITE_INSTANCE_H_

#include "base/memory/ref_counted.h"
#include "url/gurl.h"

namespace content {

class BrowserContext;
class RenderProcessHost;

class SiteInstance : public base::RefCounted<SiteInstance> {
 public:
  static scoped_refptr<SiteInstance> Create(BrowserContext* browser_context);
  static scoped_refptr<SiteInstance> CreateForURL(
      BrowserContext* browser_context,
      const GURL& url);

  virtual int32_t GetId() = 0;
  virtual bool HasProcess() const = 0;
  // The process of the group, made (not launched) when it has none.
  virtual RenderProcessHost* GetProcess() = 0;
  virtual BrowserContext* GetBrowserContext() const = 0;
  virtual const GURL& GetSiteURL() const = 0;

 protected:
  friend class base::RefCounted<SiteInstance>;
  SiteInstance() {}
  virtual ~SiteInstance() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_SITE_INSTANCE_H_
