#include "src/browser/pepper/shell_browser_pepper_host_factory.h"

#include "content/public/browser/browser_ppapi_host.h"
#include "content/public/common/pepper_plugin_info.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "src/browser/pepper/pepper_browser_hosts.h"

namespace qv {

ShellBrowserPepperHostFactory::ShellBrowserPepperHostFactory(
    content::BrowserPpapiHost* host)
    : host_(host) {}

ShellBrowserPepperHostFactory::~ShellBrowserPepperHostFactory() = default;

std::unique_ptr<ppapi::host::ResourceHost>
ShellBrowserPepperHostFactory::CreateResourceHost(ppapi::host::PpapiHost* host,
                                                  PP_Instance instance,
                                                  const IPC::Message& create) {
  if (!host_->IsValidInstance(instance))
    return nullptr;
  const uint32_t permissions = host_->GetPermissions();
  const uint32_t type = create.type();
  if ((permissions & content::PERMISSION_PRIVATE) &&
      type == PpapiHostMsg_Broker_Create::ID) {
    return std::make_unique<PepperBrokerMessageFilter>(instance, host_);
  }
  if (permissions & content::PERMISSION_FLASH) {
    if (type == PpapiHostMsg_Flash_Create::ID)
      return std::make_unique<PepperFlashBrowserHost>(instance, host_);
    if (type == PpapiHostMsg_FlashClipboard_Create::ID)
      return std::make_unique<PepperFlashClipboardMessageFilter>();
  }
  if (type == PpapiHostMsg_FileSystem_Create::ID)
    return PepperIsolatedFileSystemMessageFilter::Create(instance, host_);
  return nullptr;
}

}  // namespace qv
