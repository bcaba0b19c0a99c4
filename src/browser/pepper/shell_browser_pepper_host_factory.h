// Makes the browser-side hosts of a plug-in's resources, by the creation
// message and the plug-in's permissions.

#ifndef QV_SRC_BROWSER_PEPPER_SHELL_BROWSER_PEPPER_HOST_FACTORY_H_
#define QV_SRC_BROWSER_PEPPER_SHELL_BROWSER_PEPPER_HOST_FACTORY_H_

#include <memory>

#include "ppapi/host/host_factory.h"

namespace content {
class BrowserPpapiHost;
}

namespace qv {

class ShellBrowserPepperHostFactory : public ppapi::host::HostFactory {
 public:
  explicit ShellBrowserPepperHostFactory(content::BrowserPpapiHost* host);
  ~ShellBrowserPepperHostFactory() override;

  std::unique_ptr<ppapi::host::ResourceHost> CreateResourceHost(
      ppapi::host::PpapiHost* host,
      PP_Instance instance,
      const IPC::Message& create) override;

 private:
  content::BrowserPpapiHost* host_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_PEPPER_SHELL_BROWSER_PEPPER_HOST_FACTORY_H_
