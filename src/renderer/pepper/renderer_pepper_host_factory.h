// Makes the renderer-side hosts of a plug-in's resources, by the creation
// message and the plug-in's permissions.

#ifndef QV_SRC_RENDERER_PEPPER_RENDERER_PEPPER_HOST_FACTORY_H_
#define QV_SRC_RENDERER_PEPPER_RENDERER_PEPPER_HOST_FACTORY_H_

#include <memory>

#include "ppapi/host/host_factory.h"

namespace content {
class RendererPpapiHost;
}

namespace qv {

class RendererPepperHostFactory : public ppapi::host::HostFactory {
 public:
  explicit RendererPepperHostFactory(content::RendererPpapiHost* host);
  ~RendererPepperHostFactory() override;

  std::unique_ptr<ppapi::host::ResourceHost> CreateResourceHost(
      ppapi::host::PpapiHost* host,
      PP_Instance instance,
      const IPC::Message& create) override;

 private:
  content::RendererPpapiHost* host_;
};

}  // namespace qv

#endif  // QV_SRC_RENDERER_PEPPER_RENDERER_PEPPER_HOST_FACTORY_H_
