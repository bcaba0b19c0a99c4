// The system's content client, installed in every process: its URL schemes,
// the Flash plug-in when one is configured, the user agent's product token,
// the page messages that pass while a page is swapped out, and resources
// from the pack.

#ifndef QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_
#define QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_

#include <string>
#include <vector>

#include "content/public/common/content_client.h"
#include "content/public/common/pepper_plugin_info.h"

namespace content {

// The app's own schemes besides "file" (the package, the built-in pages,
// the extension pages; pages of all of them may get Node): their URLs may be
// loaded, navigated to or opened only by documents of a local scheme (the
// browser's security policy and the page engine both register them).
extern const char* const kAppLocalSchemes[];
extern const size_t kAppLocalSchemesCount;

class ShellContentClient : public ContentClient {
 public:
  ShellContentClient();
  ~ShellContentClient() override;

  void AddPepperPlugins(std::vector<PepperPluginInfo>* plugins) override;
  void AddAdditionalSchemes(std::vector<std::string>* standard_schemes,
                            std::vector<std::string>* savable_schemes) override;
  bool CanSendWhileSwappedOut(const IPC::Message* message) override;
  std::string GetProduct() const override;
  std::string GetUserAgent() const override;
  base::string16 GetLocalizedString(int message_id) const override;
  base::StringPiece GetDataResource(
      int resource_id,
      ui::ScaleFactor scale_factor) const override;
  base::RefCountedStaticMemory* GetDataResourceBytes(
      int resource_id) const override;
  gfx::Image& GetNativeImageNamed(int resource_id) const override;

  // The Flash entry for a plug-in at |path| of |version| ("" for unknown).
  static PepperPluginInfo CreatePepperFlashInfo(const base::FilePath& path,
                                                const std::string& version);
};

}  // namespace content

#endif  // QV_SRC_COMMON_SHELL_CONTENT_CLIENT_H_
