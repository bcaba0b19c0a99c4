/*
 * Routes a plug-in's resource calls to hosts that are made on first use and then kept. Both public
 * lookups go through one cache, so a host keeps its state from call to call until its instance is
 * deleted. Factories are asked in the order they were added, and the first host made wins.
 */
#include "ppapi/host/ppapi_host.h"

namespace ppapi {
namespace host {

PpapiHost::PpapiHost() = default;
PpapiHost::~PpapiHost() = default;

void PpapiHost::AddHostFactoryFilter(std::unique_ptr<HostFactory> factory) {
  factories_.push_back(std::move(factory));
}

ResourceHost* PpapiHost::GetHost(PP_Instance instance,
                                 const IPC::Message& create) {
  // Only the type counts: a later creation message with other parameters gets the host already
  // made.
  const auto key = std::make_pair(instance, create.type());
  auto it = hosts_.find(key);
  if (it != hosts_.end())
    return it->second.get();
  std::unique_ptr<ResourceHost> made;
  for (const std::unique_ptr<HostFactory>& factory : factories_) {
    made = factory->CreateResourceHost(this, instance, create);
    if (made)
      break;
  }
  ResourceHost* host = made.get();
  // A null result is stored too, so a factory added later is not asked for this key.
  hosts_[key] = std::move(made);
  return host;
}

bool PpapiHost::HasHost(PP_Instance instance, const IPC::Message& create) {
  return GetHost(instance, create) != nullptr;
}

int32_t PpapiHost::HandleResourceCall(PP_Instance instance,
                                      const IPC::Message& create,
                                      const IPC::Message& call,
                                      IPC::Message* reply) {
  ResourceHost* host = GetHost(instance, create);
  return host ? host->OnResourceMessageReceived(call, reply)
              : PP_ERROR_NOINTERFACE;
}

void PpapiHost::InstanceDeleted(PP_Instance instance) {
  for (auto it = hosts_.begin(); it != hosts_.end();) {
    if (it->first.first == instance)
      it = hosts_.erase(it);
    else
      ++it;
  }
}

}  // namespace host
}  // namespace ppapi
