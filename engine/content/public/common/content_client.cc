#include "content/public/common/content_client.h"

#include "ui/gfx/image/image.h"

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

bool ContentClient::CanSendWhileSwappedOut(const IPC::Message* message) {
  return false;
}

base::string16 ContentClient::GetLocalizedString(int message_id) const {
  return base::string16();
}

base::StringPiece ContentClient::GetDataResource(
    int resource_id,
    ui::ScaleFactor scale_factor) const {
  return base::StringPiece();
}

base::RefCountedStaticMemory* ContentClient::GetDataResourceBytes(
    int resource_id) const {
  return nullptr;
}

gfx::Image& ContentClient::GetNativeImageNamed(int resource_id) const {
  static gfx::Image* empty = new gfx::Image();
  return *empty;
}

std::string ContentClient::GetProduct() const {
  return std::string();
}

std::string ContentClient::GetUserAgent() const {
  return std::string();
}

}  // namespace content
