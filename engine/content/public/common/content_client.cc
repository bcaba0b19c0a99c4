#include "content/public/common/content_client.h"

namespace content {

namespace {
ContentClient* g_client = nullptr;
}  // namespace

void SetContentClient(ContentClient* client) {
  g_client = client;
}

ContentClient* GetContentClient() {
  return g_client;
}

ContentBrowserClient* SetBrowserClientForTesting(ContentBrowserClient* b) {
  ContentBrowserClient* old = g_client->browser_;
  g_client->browser_ = b;
  return old;
}

ContentRendererClient* SetRendererClientForTesting(ContentRendererClient* r) {
  ContentRendererClient* old = g_client->renderer_;
  g_client->renderer_ = r;
  return old;
}

ContentUtilityClient* SetUtilityClientForTesting(ContentUtilityClient* u) {
  ContentUtilityClient* old = g_client->utility_;
  g_client->utility_ = u;
  return old;
}

ContentClient::ContentClient() = default;
ContentClient::~ContentClient() = default;

std::string ContentClient::GetProduct() const {
  return std::string();
}

std::string ContentClient::GetUserAgent() const {
  return std::string();
}

}  // namespace content
