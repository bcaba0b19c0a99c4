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

ContentClient::ContentClient() = default;
ContentClient::~ContentClient() = default;

std::string ContentClient::GetProduct() const {
  return std::string();
}

std::string ContentClient::GetUserAgent() const {
  return std::string();
}

}  // namespace content
