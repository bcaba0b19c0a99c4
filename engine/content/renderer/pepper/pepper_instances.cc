/*
 * Tracks each plug-in element under two numbers: a handle that Create() gives out at once, and an
 * instance id that the browser's answer brings later. Calls from the element come with the handle,
 * later messages from the browser with the instance id, which ByInstance() looks up. An instance
 * id of 0 marks an entry that is still waiting or has crashed, and PostMessage() and Destroy()
 * then send nothing. The hosts are owned by a map of their own, and entries only point to them.
 */
#include "content/renderer/pepper/pepper_instances.h"

#include "base/logging.h"
#include "blink/public/web/web_pepper_instance.h"
#include "content/common/pepper_messages.h"
#include "content/public/renderer/render_frame_observer.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/renderer_ppapi_host.h"
#include "content/renderer/render_frame_impl.h"
#include "content/renderer/render_thread_impl.h"
#include "ipc/ipc_message_macros.h"
#include "ppapi/proxy/serialized_message.h"

namespace content {

// static
PepperInstances* PepperInstances::Get() {
  static PepperInstances* instances = new PepperInstances;
  return instances;
}

PepperInstances::PepperInstances() = default;
PepperInstances::~PepperInstances() = default;

int PepperInstances::Create(RenderFrameImpl* frame,
                            const std::string& mime_type,
                            const std::string& document_url,
                            const std::vector<std::string>& attributes,
                            blink::WebPepperInstanceClient* client) {
  RenderThreadImpl* thread = RenderThreadImpl::current();
  if (!thread || !frame || !frame->GetRenderView())
    return 0;
  // Registered on first use, and before the message below is sent, so that the answer has an
  // observer to reach.
  if (!registered_) {
    registered_ = true;
    thread->AddObserver(this);
  }
  const int handle = next_handle_++;
  entries_[handle] = Entry{frame, client, GURL(document_url)};
  thread->Send(new PepperHostMsg_CreateInstance(
      handle, frame->GetRenderView()->GetRoutingID(), mime_type, document_url,
      attributes));
  return handle;
}

void PepperInstances::PostMessage(int handle, const std::string& message) {
  auto it = entries_.find(handle);
  // Messages posted before the browser has answered, or after a crash, are dropped, not queued.
  if (it == entries_.end() || !it->second.instance)
    return;
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->Send(new PepperHostMsg_PostMessage(it->second.instance, message));
}

void PepperInstances::Destroy(int handle) {
  auto it = entries_.find(handle);
  if (it == entries_.end())
    return;
  // Copied because the entry is erased before the browser is told. If the creation is still under
  // way this is 0 and nothing is sent; OnInstanceCreated() then finds no entry and has the new
  // instance destroyed.
  const int instance = it->second.instance;
  if (it->second.host)
    it->second.host->DeleteInstance(instance);
  entries_.erase(it);
  if (instance) {
    if (RenderThreadImpl* thread = RenderThreadImpl::current())
      thread->Send(new PepperHostMsg_DestroyInstance(instance));
  }
}

void PepperInstances::FrameGone(RenderFrameImpl* frame) {
  // Handles are collected first because Destroy() erases from the map being walked. The hosts must
  // go last: Destroy() still calls them through the entries' pointers.
  std::vector<int> handles;
  for (const auto& entry : entries_) {
    if (entry.second.frame == frame)
      handles.push_back(entry.first);
  }
  for (int handle : handles)
    Destroy(handle);
  for (auto it = hosts_.begin(); it != hosts_.end();) {
    if (it->first.first == frame)
      it = hosts_.erase(it);
    else
      ++it;
  }
}

PepperInstances::Entry* PepperInstances::ByInstance(int instance, int* handle) {
  // Waiting and crashed entries all hold 0, so a search for it could return an unrelated one.
  if (!instance)
    return nullptr;
  for (auto& entry : entries_) {
    if (entry.second.instance == instance) {
      if (handle)
        *handle = entry.first;
      return &entry.second;
    }
  }
  return nullptr;
}

RendererPpapiHost* PepperInstances::HostFor(RenderFrameImpl* frame,
                                            const std::string& name,
                                            const std::string& path,
                                            uint32_t permissions) {
  // A new key makes an empty slot, filled just below. Later instances with the same frame and path
  // share the host, and their name and permissions are not used.
  std::unique_ptr<RendererPpapiHost>& host = hosts_[{frame, path}];
  if (!host) {
    host = std::make_unique<RendererPpapiHost>(
        frame, name, base::FilePath(path), permissions);
    frame->DidCreatePepperPlugin(host.get());
  }
  return host.get();
}

bool PepperInstances::OnControlMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PepperInstances, message)
  IPC_MESSAGE_HANDLER(PepperMsg_InstanceCreated, OnInstanceCreated)
  IPC_MESSAGE_HANDLER(PepperMsg_Message, OnMessage)
  IPC_MESSAGE_HANDLER(PepperMsg_InstanceCrashed, OnInstanceCrashed)
  IPC_MESSAGE_HANDLER(PepperMsg_ResourceCall, OnResourceCall)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void PepperInstances::OnInstanceCreated(int request_id,
                                        int instance,
                                        const std::string& name,
                                        const std::string& path,
                                        uint32_t permissions) {
  auto it = entries_.find(request_id);
  if (it == entries_.end()) {
    // The element went before the answer: the instance goes too.
    if (instance) {
      if (RenderThreadImpl* thread = RenderThreadImpl::current())
        thread->Send(new PepperHostMsg_DestroyInstance(instance));
    }
    return;
  }
  Entry& entry = it->second;
  if (!instance) {
    // Copied so that the entry can be erased before the call: a Destroy() from within didFail()
    // then finds nothing to do.
    blink::WebPepperInstanceClient* client = entry.client;
    entries_.erase(it);
    client->didFail();
    return;
  }
  // The entry is complete and the host knows the instance before didCreate() runs, so a message
  // the client posts from there is not dropped.
  entry.instance = instance;
  entry.host = HostFor(entry.frame, name, path, permissions);
  entry.host->AddInstance(instance, entry.document_url);
  entry.client->didCreate(name);
}

void PepperInstances::OnMessage(int instance, const std::string& message) {
  if (Entry* entry = ByInstance(instance, nullptr))
    entry->client->didReceiveMessage(message);
}

void PepperInstances::OnInstanceCrashed(int instance) {
  int handle = 0;
  Entry* entry = ByInstance(instance, &handle);
  if (!entry)
    return;
  blink::WebPepperInstanceClient* client = entry->client;
  if (entry->host)
    entry->host->DeleteInstance(instance);
  // The entry stays until Destroy(), which then has no instance to end. It is cleared before
  // didCrash(), since the client may destroy the handle from there.
  entry->instance = 0;
  entry->host = nullptr;
  client->didCrash();
}

void PepperInstances::OnResourceCall(int instance,
                                     int sequence,
                                     const std::string& create,
                                     const std::string& call) {
  // The result when the call cannot reach a host: an unknown instance or bytes that do not parse
  // still get a reply under their sequence number.
  int32_t result = PP_ERROR_BADARGUMENT;
  IPC::Message reply;
  Entry* entry = ByInstance(instance, nullptr);
  IPC::Message create_message, call_message;
  if (entry && entry->host &&
      ppapi::DeserializeMessage(create, &create_message) &&
      ppapi::DeserializeMessage(call, &call_message)) {
    result = entry->host->HandleResourceCall(instance, create_message,
                                             call_message, &reply);
  }
  // A reply whose type is 0 was not filled in and goes out as an empty string.
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->Send(new PepperHostMsg_ResourceReply(
        instance, sequence, result,
        reply.type() ? ppapi::SerializeMessage(reply) : std::string()));
}

}  // namespace content
