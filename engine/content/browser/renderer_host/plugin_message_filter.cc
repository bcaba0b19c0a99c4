#include "content/browser/renderer_host/plugin_message_filter.h"

#include <vector>

#include "content/browser/plugin_service_impl.h"
#include "content/common/view_messages.h"
#include "ipc/ipc_message_macros.h"

namespace content {

PluginMessageFilter::PluginMessageFilter(int child_id,
                                         ResourceContext* resource_context)
    : BrowserMessageFilter(ViewMsgStart), resource_context_(resource_context) {
  set_render_process_id(child_id);
}

PluginMessageFilter::~PluginMessageFilter() = default;

bool PluginMessageFilter::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PluginMessageFilter, message)
  IPC_MESSAGE_HANDLER(ViewHostMsg_GetPlugins, OnGetPlugins)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void PluginMessageFilter::OnGetPlugins(bool refresh, std::string* plugins) {
  PluginServiceImpl* service = PluginServiceImpl::GetInstance();
  if (refresh)
    service->RefreshPlugins();
  std::vector<WebPluginInfo> list;
  if (service->IsContextRegistered(resource_context_))
    list = service->GetPlugins();
  *plugins = WebPluginInfo::ListToJson(list);
}

}  // namespace content
