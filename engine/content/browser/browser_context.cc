#include "content/public/browser/browser_context.h"

#include <mutex>
#include <set>

#include "content/browser/download/download_manager_impl.h"
#include "content/public/browser/resource_context.h"

namespace content {

BrowserContext::BrowserContext() = default;
BrowserContext::~BrowserContext() {
  // Before the derived parts are gone nothing may reach the delegate.
  if (download_manager_)
    download_manager_->Shutdown();
}

DownloadManagerDelegate* BrowserContext::GetDownloadManagerDelegate() {
  return nullptr;
}

// static
DownloadManager* BrowserContext::GetDownloadManager(BrowserContext* context) {
  if (!context->download_manager_) {
    // Stored first: the delegate may ask for the manager while it is made.
    context->download_manager_.reset(new DownloadManagerImpl(context));
    context->download_manager_->SetDelegate(
        context->GetDownloadManagerDelegate());
  }
  return context->download_manager_.get();
}

net::URLRequestContextGetter* BrowserContext::GetRequestContextForRenderProcess(
    int renderer_child_id) {
  return GetRequestContext();
}

net::URLRequestContextGetter* BrowserContext::GetMediaRequestContext() {
  return GetRequestContext();
}

bool BrowserContext::ShouldCreateNewRenderer() const {
  return false;
}

namespace {

// Every live resource context. Made on the UI thread, used and deleted on
// the IO thread.
struct LiveResourceContexts {
  std::mutex lock;
  std::set<const ResourceContext*> contexts;
};

LiveResourceContexts& Live() {
  static LiveResourceContexts* live = new LiveResourceContexts();
  return *live;
}

}  // namespace

ResourceContext::ResourceContext() {
  std::lock_guard<std::mutex> hold(Live().lock);
  Live().contexts.insert(this);
}

ResourceContext::~ResourceContext() {
  std::lock_guard<std::mutex> hold(Live().lock);
  Live().contexts.erase(this);
}

// static
net::URLRequestContext* ResourceContext::LiveRequestContext(
    ResourceContext* context) {
  if (!context)
    return nullptr;
  {
    std::lock_guard<std::mutex> hold(Live().lock);
    if (!Live().contexts.count(context))
      return nullptr;
  }
  return context->GetRequestContext();
}

}  // namespace content
