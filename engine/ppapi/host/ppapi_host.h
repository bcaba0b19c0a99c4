// The hosts of one plug-in on one side (renderer or browser): the factories
// the embedder added, and per instance the hosts made so far, one per
// creation message type.

#ifndef PPAPI_HOST_PPAPI_HOST_H_
#define PPAPI_HOST_PPAPI_HOST_H_

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ipc/ipc_message.h"
#include "ppapi/c/ppapi.h"
#include "ppapi/host/host_factory.h"
#include "ppapi/host/resource_host.h"

namespace ppapi {
namespace host {

class PpapiHost {
 public:
  PpapiHost();
  virtual ~PpapiHost();

  void AddHostFactoryFilter(std::unique_ptr<HostFactory> factory);

  // The result of |call| on the host |create| names for |instance|:
  // PP_ERROR_NOINTERFACE when no factory makes one.
  int32_t HandleResourceCall(PP_Instance instance,
                             const IPC::Message& create,
                             const IPC::Message& call,
                             IPC::Message* reply);
  // Whether some factory makes a host for |create| (made and kept now).
  bool HasHost(PP_Instance instance, const IPC::Message& create);
  void InstanceDeleted(PP_Instance instance);

 private:
  ResourceHost* GetHost(PP_Instance instance, const IPC::Message& create);

  std::vector<std::unique_ptr<HostFactory>> factories_;
  // (instance, creation type) to its host; null: none could be made.
  std::map<std::pair<PP_Instance, uint32_t>, std::unique_ptr<ResourceHost>>
      hosts_;
};

}  // namespace host
}  // namespace ppapi

#endif  // PPAPI_HOST_PPAPI_HOST_H_
