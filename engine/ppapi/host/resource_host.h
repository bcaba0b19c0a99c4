// A host answers one kind of resource of a plug-in instance: the calls of
// that resource, each answered with a pepper result code.

#ifndef PPAPI_HOST_RESOURCE_HOST_H_
#define PPAPI_HOST_RESOURCE_HOST_H_

#include <cstdint>

#include "ipc/ipc_message.h"
#include "ppapi/c/ppapi.h"

namespace ppapi {
namespace host {

class ResourceHost {
 public:
  virtual ~ResourceHost() = default;

  // The result of |call|: PP_ERROR_FAILED for a call this host does not
  // know or whose parameters do not read. A call that answers values sets
  // |*reply| to its reply message.
  virtual int32_t OnResourceMessageReceived(const IPC::Message& call,
                                            IPC::Message* reply) = 0;
};

}  // namespace host
}  // namespace ppapi

#endif  // PPAPI_HOST_RESOURCE_HOST_H_
