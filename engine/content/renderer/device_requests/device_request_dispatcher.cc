/*
 * Keeps a table from request number to page callback for as long as a device request is open.
 * Start files the callback before it sends, and replies find it by number alone. A reply marked
 * final or a Cancel removes the entry. A number with no entry is ignored, so a reply that arrives
 * after its request was cancelled does not reach the page.
 */
#include "content/renderer/device_requests/device_request_dispatcher.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "blink/public/platform/web_security_origin.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_local_frame.h"
#include "content/common/device_request_messages.h"
#include "content/public/renderer/render_view.h"
#include "content/renderer/render_thread_impl.h"
#include "ipc/ipc_message_macros.h"

namespace content {

namespace {
DeviceRequestDispatcher* g_dispatcher = nullptr;
}  // namespace

DeviceRequestDispatcher::DeviceRequestDispatcher() {
  g_dispatcher = this;
}

DeviceRequestDispatcher::~DeviceRequestDispatcher() {
  // Clears the pointer only if it still names this object, so destroying an older dispatcher
  // leaves a newer one current.
  if (g_dispatcher == this)
    g_dispatcher = nullptr;
}

// static
DeviceRequestDispatcher* DeviceRequestDispatcher::Current() {
  return g_dispatcher;
}

int DeviceRequestDispatcher::Start(blink::WebLocalFrame* frame,
                                   const std::string& service,
                                   const std::string& params_json,
                                   blink::WebDeviceReply reply) {
  RenderView* view = frame ? RenderView::FromWebView(frame->view()) : nullptr;
  std::unique_ptr<base::Value> value = base::JSONReader::Read(params_json);
  base::DictionaryValue* params = nullptr;
  if (!view || !value || !value->GetAsDictionary(&params))
    return 0;
  // A number is taken only after the checks pass, and 0 stays free to mean failure: a first call
  // with "[1]" returns 0, and the next valid call gets 1.
  const int id = next_id_++;
  pending_[id] = Pending{view->GetRoutingID(), std::move(reply)};
  GURL origin(frame->document().securityOrigin().toString().utf8());
  view->Send(new DeviceRequestHostMsg_Start(view->GetRoutingID(), id, service,
                                            origin, *params));
  return id;
}

void DeviceRequestDispatcher::Cancel(int request_id) {
  auto it = pending_.find(request_id);
  if (it == pending_.end())
    return;
  const int routing_id = it->second.routing_id;
  pending_.erase(it);
  if (RenderThreadImpl* thread = RenderThreadImpl::current())
    thread->Send(new DeviceRequestHostMsg_Cancel(routing_id, request_id));
}

bool DeviceRequestDispatcher::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(DeviceRequestDispatcher, message)
  IPC_MESSAGE_HANDLER(DeviceRequestMsg_Reply, OnReply)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void DeviceRequestDispatcher::OnReply(int request_id,
                                      const base::DictionaryValue& reply,
                                      bool final) {
  auto it = pending_.find(request_id);
  if (it == pending_.end())
    return;
  // Copied before the erase, which destroys the stored callback. The callback may also call Start
  // or Cancel and change pending_, so the iterator is not used after it runs.
  blink::WebDeviceReply callback = it->second.reply;
  if (final)
    pending_.erase(it);
  std::string json;
  base::JSONWriter::Write(reply, &json);
  callback(json, final);
}

}  // namespace content
