/*
 * Receives one renderer's plug-in instance messages and passes them to PpapiPluginProcessHost,
 * adding the process id given at construction. OverrideThreadForMessage() moves every message to
 * the UI thread, where the process hosts keep their unlocked instance tables. When the channel
 * closes, a task on that thread destroys the renderer's remaining instances.
 */
#include "content/browser/ppapi/pepper_message_filter.h"

#include "base/bind.h"
#include "content/browser/ppapi/ppapi_plugin_process_host.h"
#include "content/common/pepper_messages.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

namespace content {

PepperMessageFilter::PepperMessageFilter(int render_process_id)
    : BrowserMessageFilter(PpapiMsgStart) {
  set_render_process_id(render_process_id);
}

PepperMessageFilter::~PepperMessageFilter() = default;

void PepperMessageFilter::OverrideThreadForMessage(const IPC::Message& message,
                                                   BrowserThread::ID* thread) {
  *thread = BrowserThread::UI;
}

// Returning false tells the caller that the message was not one of these four.
bool PepperMessageFilter::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PepperMessageFilter, message)
  IPC_MESSAGE_HANDLER(PepperHostMsg_CreateInstance, OnCreateInstance)
  IPC_MESSAGE_HANDLER(PepperHostMsg_DestroyInstance, OnDestroyInstance)
  IPC_MESSAGE_HANDLER(PepperHostMsg_PostMessage, OnPostMessage)
  IPC_MESSAGE_HANDLER(PepperHostMsg_ResourceReply, OnResourceReply)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void PepperMessageFilter::OnChannelClosing() {
  const int id = render_process_id();
  // Posted because this call does not go through OverrideThreadForMessage(). The lambda copies the
  // id and not this, so the task does not depend on the filter still being there.
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE, base::Bind([id]() {
                            PpapiPluginProcessHost::RenderProcessGone(id);
                          }));
}

void PepperMessageFilter::OnCreateInstance(
    int request_id,
    int view_routing_id,
    const std::string& mime_type,
    const std::string& document_url,
    const std::vector<std::string>& attributes) {
  PpapiPluginProcessHost::CreateInstance(render_process_id(), request_id,
                                         view_routing_id, mime_type,
                                         GURL(document_url), attributes);
}

// The process id comes from the filter, not from the message, so a renderer can name only its own
// instances; another's number finds nothing.
void PepperMessageFilter::OnDestroyInstance(int instance) {
  PpapiPluginProcessHost::DestroyInstance(render_process_id(), instance);
}

void PepperMessageFilter::OnPostMessage(int instance,
                                        const std::string& message) {
  PpapiPluginProcessHost::PostMessageToPlugin(render_process_id(), instance,
                                              message);
}

void PepperMessageFilter::OnResourceReply(int instance,
                                          int sequence,
                                          int32_t result,
                                          const std::string& reply) {
  PpapiPluginProcessHost::ResourceReplyFromRenderer(
      render_process_id(), instance, sequence, result, reply);
}

}  // namespace content
