/*
 * Declares a reference-counted site instance that holds a fixed id, context and site, plus a
 * changeable link to a renderer process host. It observes that host itself, which is what keeps
 * the link from dangling.
 */
#ifndef CONTENT_BROWSER_SITE_INSTANCE_IMPL_H_
#define CONTENT_BROWSER_SITE_INSTANCE_IMPL_H_

#include "content/public/browser/render_process_host_observer.h"
#include "content/public/browser/site_instance.h"

namespace content {

class SiteInstanceImpl : public SiteInstance, public RenderProcessHostObserver {
 public:
  SiteInstanceImpl(BrowserContext* browser_context, const GURL& site);

  // SiteInstance:
  int32_t GetId() override;
  bool HasProcess() const override;
  RenderProcessHost* GetProcess() override;
  BrowserContext* GetBrowserContext() const override;
  const GURL& GetSiteURL() const override;

  // Makes the instance use |process| (the caller checked it may).
  void SetProcess(RenderProcessHost* process);

 private:
  ~SiteInstanceImpl() override;

  // RenderProcessHostObserver:
  void RenderProcessHostDestroyed(RenderProcessHost* host) override;

  const int32_t id_;
  BrowserContext* const browser_context_;
  const GURL site_;
  // Not owned. Null until GetProcess or SetProcess fills it, and again after the host is
  // destroyed.
  RenderProcessHost* process_ = nullptr;
};

}  // namespace content

#endif  // CONTENT_BROWSER_SITE_INSTANCE_IMPL_H_
