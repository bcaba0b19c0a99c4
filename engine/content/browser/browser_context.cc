#include "content/public/browser/browser_context.h"

#include "content/public/browser/resource_context.h"

namespace content {

BrowserContext::BrowserContext() = default;
BrowserContext::~BrowserContext() = default;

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

ResourceContext::ResourceContext() = default;
ResourceContext::~ResourceContext() = default;

}  // namespace content
