/*
 * Ties a site and its browser context to the renderer process that serves them. The process host
 * is made lazily by the first GetProcess call, or handed in through SetProcess, and the instance
 * observes the host it holds so that the raw pointer is cleared when that host is destroyed. The
 * next GetProcess then makes a fresh host.
 */
#include "content/browser/site_instance_impl.h"

#include "content/browser/renderer_host/render_process_host_impl.h"

namespace content {

namespace {
int32_t g_next_site_instance_id = 1;
}  // namespace

// static
scoped_refptr<SiteInstance> SiteInstance::Create(
    BrowserContext* browser_context) {
  return new SiteInstanceImpl(browser_context, GURL());
}

// static
scoped_refptr<SiteInstance> SiteInstance::CreateForURL(
    BrowserContext* browser_context,
    const GURL& url) {
  return new SiteInstanceImpl(browser_context, url.GetOrigin());
}

SiteInstanceImpl::SiteInstanceImpl(BrowserContext* browser_context,
                                   const GURL& site)
    : id_(g_next_site_instance_id++),
      browser_context_(browser_context),
      site_(site) {}

SiteInstanceImpl::~SiteInstanceImpl() {
  if (process_)
    process_->RemoveObserver(this);
}

int32_t SiteInstanceImpl::GetId() {
  return id_;
}

bool SiteInstanceImpl::HasProcess() const {
  return process_ != nullptr;
}

RenderProcessHost* SiteInstanceImpl::GetProcess() {
  if (!process_)
    SetProcess(new RenderProcessHostImpl(browser_context_, false));
  return process_;
}

void SiteInstanceImpl::SetProcess(RenderProcessHost* process) {
  if (process_ == process)
    return;
  // The registration moves together with the pointer, so the instance is registered with just the
  // host it holds. A null |process| simply lets the old one go.
  if (process_)
    process_->RemoveObserver(this);
  process_ = process;
  if (process_)
    process_->AddObserver(this);
}

BrowserContext* SiteInstanceImpl::GetBrowserContext() const {
  return browser_context_;
}

const GURL& SiteInstanceImpl::GetSiteURL() const {
  return site_;
}

void SiteInstanceImpl::RenderProcessHostDestroyed(RenderProcessHost* host) {
  if (host == process_) {
    process_->RemoveObserver(this);
    process_ = nullptr;
  }
}

}  // namespace content
