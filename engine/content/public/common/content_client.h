// The embedder's client that every process role shares, plus the role
// clients it carries.

#ifndef CONTENT_PUBLIC_COMMON_CONTENT_CLIENT_H_
#define CONTENT_PUBLIC_COMMON_CONTENT_CLIENT_H_

#include <string>
#include <vector>

#include "base/memory/ref_counted_memory.h"
#include "base/strings/string16.h"
#include "base/strings/string_piece.h"
#include "ui/base/layout.h"

namespace gfx {
class Image;
}

namespace IPC {
class Message;
}

namespace content {

class ContentBrowserClient;
class ContentClient;
class ContentPluginClient;
class ContentRendererClient;
class ContentUtilityClient;
struct PepperPluginInfo;

// Installs the process's content client (not owned). Set once, early.
void SetContentClient(ContentClient* client);
ContentClient* GetContentClient();

// For tests: replace a role client of the installed content client (which
// must exist); returns the previous one.
ContentBrowserClient* SetBrowserClientForTesting(ContentBrowserClient* b);
ContentRendererClient* SetRendererClientForTesting(ContentRendererClient* r);
ContentUtilityClient* SetUtilityClientForTesting(ContentUtilityClient* u);

class ContentClient {
 public:
  ContentClient();
  virtual ~ContentClient();

  ContentBrowserClient* browser() { return browser_; }
  ContentPluginClient* plugin() { return plugin_; }
  ContentRendererClient* renderer() { return renderer_; }
  ContentUtilityClient* utility() { return utility_; }

  // Schemes with host and path ("standard") and schemes whose pages can be
  // saved, added to the engine's own.
  virtual void AddAdditionalSchemes(std::vector<std::string>* standard_schemes,
                                    std::vector<std::string>* savable_schemes) {
  }

  // Pepper plug-ins the embedder offers besides the ones found on disk.
  virtual void AddPepperPlugins(std::vector<PepperPluginInfo>* plugins) {}

  // Whether |message| may be sent while its view is swapped out.
  virtual bool CanSendWhileSwappedOut(const IPC::Message* message);

  // The product token of the user agent, e.g. "Chrome/41.0.2272.76".
  virtual std::string GetProduct() const;
  virtual std::string GetUserAgent() const;

  // Resources of the embedder's resource pack.
  virtual base::string16 GetLocalizedString(int message_id) const;
  virtual base::StringPiece GetDataResource(int resource_id,
                                            ui::ScaleFactor scale_factor) const;
  virtual base::RefCountedStaticMemory* GetDataResourceBytes(
      int resource_id) const;
  virtual gfx::Image& GetNativeImageNamed(int resource_id) const;

 private:
  friend class ContentClientInitializer;
  friend ContentBrowserClient* SetBrowserClientForTesting(
      ContentBrowserClient* b);
  friend ContentRendererClient* SetRendererClientForTesting(
      ContentRendererClient* r);
  friend ContentUtilityClient* SetUtilityClientForTesting(
      ContentUtilityClient* u);

  ContentBrowserClient* browser_ = nullptr;
  ContentPluginClient* plugin_ = nullptr;
  ContentRendererClient* renderer_ = nullptr;
  ContentUtilityClient* utility_ = nullptr;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_CONTENT_CLIENT_H_
