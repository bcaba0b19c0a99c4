/*
 * Chooses the host object for a plug-in's resource from the type of the creation message and the
 * plug-in's permission bits. Flash and PDF resources get a host that refuses their calls,
 * histogram resources get a PepperUMAHost, and everything else gets null. The permission groups
 * are tried one after another, so a type not matched in one block falls through to the next.
 */
#include "src/renderer/pepper/renderer_pepper_host_factory.h"

#include <string>
#include <tuple>

#include "content/public/common/pepper_plugin_info.h"
#include "content/public/renderer/renderer_ppapi_host.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "src/renderer/pepper/pepper_uma_host.h"
#include "src/renderer/pepper/unsupported_pepper_host.h"

namespace qv {

// The host is borrowed, not owned, and must outlive this factory.
RendererPepperHostFactory::RendererPepperHostFactory(
    content::RendererPpapiHost* host)
    : host_(host) {}

RendererPepperHostFactory::~RendererPepperHostFactory() = default;

std::unique_ptr<ppapi::host::ResourceHost>
RendererPepperHostFactory::CreateResourceHost(ppapi::host::PpapiHost* host,
                                              PP_Instance instance,
                                              const IPC::Message& create) {
  // Tested first, so an instance unknown to the host gets no resource, whatever the message type.
  if (!host_->IsValidInstance(instance))
    return nullptr;
  const uint32_t permissions = host_->GetPermissions();
  const bool flash = permissions & content::PERMISSION_FLASH;
  const bool is_private = permissions & content::PERMISSION_PRIVATE;
  const uint32_t type = create.type();

  if (flash) {
    switch (type) {
      case PpapiHostMsg_Flash_Create::ID:
        return std::make_unique<UnsupportedPepperHost>("Flash");
      case PpapiHostMsg_FlashFullscreen_Create::ID:
        return std::make_unique<UnsupportedPepperHost>("Flash full screen");
      case PpapiHostMsg_FlashMenu_Create::ID: {
        std::tuple<std::string> menu;
        // The menu's content is not used. It is read to check that the message is well formed; if
        // it is not, the code falls through to the final null.
        if (PpapiHostMsg_FlashMenu_Create::Read(&create, &menu))
          return std::make_unique<UnsupportedPepperHost>("Flash menu");
        break;
      }
    }
  }
  // Either permission is enough for these two types, unlike the block above, which needs the Flash
  // one.
  if (flash || is_private) {
    switch (type) {
      case PpapiHostMsg_FlashDRM_Create::ID:
        return std::make_unique<UnsupportedPepperHost>("Flash DRM");
      case PpapiHostMsg_FlashFontFile_Create::ID: {
        std::tuple<std::string, int32_t> font;
        if (PpapiHostMsg_FlashFontFile_Create::Read(&create, &font))
          return std::make_unique<UnsupportedPepperHost>("Flash font file");
        break;
      }
    }
  }
  if (is_private && type == PpapiHostMsg_PDF_Create::ID)
    return std::make_unique<UnsupportedPepperHost>("PDF");
  // Creating this host needs no permission bit, because PepperUMAHost checks each histogram as it
  // arrives.
  if (type == PpapiHostMsg_UMA_Create::ID)
    return std::make_unique<PepperUMAHost>(host_, instance);
  return nullptr;
}

}  // namespace qv
