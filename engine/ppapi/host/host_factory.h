// Makes the host a creation message names, for one instance.

#ifndef PPAPI_HOST_HOST_FACTORY_H_
#define PPAPI_HOST_HOST_FACTORY_H_

#include <memory>

#include "ipc/ipc_message.h"
#include "ppapi/c/ppapi.h"

namespace ppapi {
namespace host {

class PpapiHost;
class ResourceHost;

class HostFactory {
 public:
  virtual ~HostFactory() = default;

  // Null: this factory makes no host for |create|.
  virtual std::unique_ptr<ResourceHost> CreateResourceHost(
      PpapiHost* host,
      PP_Instance instance,
      const IPC::Message& create) = 0;
};

}  // namespace host
}  // namespace ppapi

#endif  // PPAPI_HOST_HOST_FACTORY_H_
