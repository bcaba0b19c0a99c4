/*
 * Runs the renderer process's end of the IPC channel and owns the helpers that serve loads,
 * notifications, sockets, storage, files and device requests. An incoming message is offered to
 * one taker after another until one accepts it: OnMessageReceived() tries loads, device requests
 * and the embedder's extension messages, and OnControlMessageReceived() tries the remaining
 * helpers, the process observers and finally this class's own handlers. One global pointer names
 * the thread object from the end of its constructor to the end of its destructor, and views rely
 * on it to send messages and to add or remove their routes.
 */
#include "content/renderer/render_thread_impl.h"

#include "blink/public/web/web_storage_events.h"
#include "content/renderer/dom_storage/renderer_web_storage_host.h"

#include "base/logging.h"
#include "blink/public/web/web_script_controller.h"
#include "content/common/view_messages.h"
#include "content/renderer/fileapi/renderer_web_file_host.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_process_observer.h"
#include "content/renderer/device_requests/device_request_dispatcher.h"
#include "content/renderer/loader/resource_dispatcher.h"
#include "content/renderer/notifications/notification_manager.h"
#include "content/renderer/render_view_impl.h"
#include "content/renderer/websocket/websocket_dispatcher.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_channel.h"

namespace content {

namespace {
// A plain, non-owning pointer, null outside the thread object's life. Code that can run without a
// render thread, such as RenderViewImpl::Send(), tests it first.
RenderThreadImpl* g_render_thread = nullptr;
}  // namespace

// static
RenderThread* RenderThread::Get() {
  return g_render_thread;
}

// static
RenderThreadImpl* RenderThreadImpl::current() {
  return g_render_thread;
}

// The default declines the message, so an observer that does not override this leaves it to the
// next one.
bool RenderProcessObserver::OnControlMessageReceived(
    const IPC::Message& message) {
  return false;
}

RenderThreadImpl::RenderThreadImpl()
    : RenderThreadImpl(ChildThreadImpl::Options()) {}

// The helpers get a pointer to an object still under construction, and g_render_thread is not set
// yet, so their constructors cannot reach this thread through current(). The casts name the
// ChildThreadImpl base outright, since the class has two bases.
RenderThreadImpl::RenderThreadImpl(const ChildThreadImpl::Options& options)
    : ChildThreadImpl(options),
      notification_manager_(std::make_unique<NotificationManager>(
          static_cast<ChildThreadImpl*>(this))),
      websocket_dispatcher_(std::make_unique<WebSocketDispatcher>(
          static_cast<ChildThreadImpl*>(this))),
      resource_dispatcher_(std::make_unique<ResourceDispatcher>(
          static_cast<ChildThreadImpl*>(this))),
      storage_host_(std::make_unique<RendererWebStorageHost>(
          static_cast<ChildThreadImpl*>(this))),
      file_host_(std::make_unique<RendererWebFileHost>(
          static_cast<ChildThreadImpl*>(this))),
      device_requests_(std::make_unique<DeviceRequestDispatcher>()) {
  // Fatal if a second thread object is built while the first one lives, because the assignment
  // below would silently take over its place.
  CHECK(!g_render_thread) << "one render thread per process";
  g_render_thread = this;
  // The engine borrows these raw pointers; the members keep ownership, and the destructor has to
  // withdraw both.
  blink::WebStorageEvents::SetHost(storage_host_.get());
  blink::WebFileHost::SetHost(file_host_.get());
}

RenderThreadImpl::~RenderThreadImpl() {
  // Members are destroyed after this body has run, so the engine must forget both hosts here or it
  // would be left with dangling pointers.
  blink::WebStorageEvents::SetHost(nullptr);
  blink::WebFileHost::SetHost(nullptr);
  // The views go while g_render_thread is still set, because ~RenderViewImpl() looks the thread up
  // to remove its route. With the pointer cleared first, the lookup would give null and the routes
  // would stay registered to deleted views.
  RenderViewImpl::DestroyAll();
  g_render_thread = nullptr;
}

bool RenderThreadImpl::Init() {
  if (!ChildThreadImpl::Init())
    return false;
  // Has to follow ChildThreadImpl::Init(), which connects the channel that the filter is added to.
  channel()->AddFilter(resource_dispatcher_->sync_body_filter());
  ContentClient* client = GetContentClient();
  if (client && client->renderer())
    client->renderer()->RenderThreadStarted();
  // Comes after the client's RenderThreadStarted(), so the engine is up by now, and an observer
  // the client added during that call is told as well.
  WebKitInitialized();
  return true;
}

void RenderThreadImpl::WebKitInitialized() {
  if (webkit_initialized_)
    return;
  // Set before the loop, so a call made again from inside an observer returns at once. An observer
  // added after this point is not told.
  webkit_initialized_ = true;
  FOR_EACH_OBSERVER(RenderProcessObserver, observers_, WebKitInitialized());
}

base::MessageLoop* RenderThreadImpl::GetMessageLoop() {
  return message_loop();
}

IPC::SyncChannel* RenderThreadImpl::GetChannel() {
  return channel();
}

bool RenderThreadImpl::OnMessageReceived(const IPC::Message& message) {
  if (resource_dispatcher_->OnMessageReceived(message))
    return true;
  if (device_requests_ && device_requests_->OnMessageReceived(message))
    return true;
  // The embedder's extension dispatcher takes its messages whatever their
  // route, as a process observer.
  ContentClient* client = GetContentClient();
  // Messages on the control route skip this branch and take the usual path through the base class.
  if (message.routing_id() != IPC::MSG_ROUTING_CONTROL && client &&
      client->renderer() &&
      client->renderer()->ForwardToExtensionDispatcher(message)) {
    // Iterated by hand rather than with FOR_EACH_OBSERVER, because the loop has to end at the
    // first observer that takes the message.
    base::ObserverListBase<RenderProcessObserver>::Iterator it(&observers_);
    while (RenderProcessObserver* observer = it.GetNext()) {
      if (observer->OnControlMessageReceived(message))
        return true;
    }
    // Counts as handled even when no observer took it, so a message meant for the extension
    // dispatcher does not go on to the listener on its route.
    return true;
  }
  return ChildThreadImpl::OnMessageReceived(message);
}

bool RenderThreadImpl::Send(IPC::Message* message) {
  return ChildThreadImpl::Send(message);
}

void RenderThreadImpl::AddRoute(int32_t routing_id, IPC::Listener* listener) {
  ChildThreadImpl::AddRoute(routing_id, listener);
}

void RenderThreadImpl::RemoveRoute(int32_t routing_id) {
  ChildThreadImpl::RemoveRoute(routing_id);
}

void RenderThreadImpl::AddFilter(IPC::MessageFilter* filter) {
  // Without a channel the filter is dropped, not remembered for later, so filters have to be added
  // once Init() has connected it.
  if (channel())
    channel()->AddFilter(filter);
}

void RenderThreadImpl::RemoveFilter(IPC::MessageFilter* filter) {
  if (channel())
    channel()->RemoveFilter(filter);
}

void RenderThreadImpl::AddObserver(RenderProcessObserver* observer) {
  observers_.AddObserver(observer);
}

void RenderThreadImpl::RemoveObserver(RenderProcessObserver* observer) {
  observers_.RemoveObserver(observer);
}

void RenderThreadImpl::RegisterExtension(v8::Extension* extension) {
  if (!extension)
    return;
  // A refused duplicate is deleted there, so it is not listed.
  const size_t before =
      blink::WebScriptController::registeredExtensionNames().size();
  blink::WebScriptController::registerExtension(extension);
  // The name count tells whether the extension was accepted. Going from 3 names to 4 lists the
  // pointer; staying at 3 means it was refused and already deleted, so it must not be touched
  // again.
  if (blink::WebScriptController::registeredExtensionNames().size() > before)
    extensions_.push_back(extension);
}

const std::vector<v8::Extension*>& RenderThreadImpl::GetRegisteredExtensions()
    const {
  return extensions_;
}

bool RenderThreadImpl::ResolveProxy(const GURL& url, std::string* proxy_list) {
  bool found = false;
  std::string result;
  // A synchronous message: the browser's answer is written into the two locals before Send()
  // returns. The caller's string is assigned on success only and otherwise keeps its old value.
  if (!Send(new ViewHostMsg_ResolveProxy(url, &found, &result)) || !found)
    return false;
  *proxy_list = result;
  return true;
}

bool RenderThreadImpl::OnControlMessageReceived(const IPC::Message& message) {
  // The built-in helpers come before the observers, so an observer does not see a control message
  // that one of these three has taken.
  if (notification_manager_->OnMessageReceived(message))
    return true;
  if (websocket_dispatcher_->OnMessageReceived(message))
    return true;
  if (storage_host_->OnMessageReceived(message))
    return true;
  {
    base::ObserverListBase<RenderProcessObserver>::Iterator it(&observers_);
    while (RenderProcessObserver* observer = it.GetNext()) {
      if (observer->OnControlMessageReceived(message))
        return true;
    }
  }
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RenderThreadImpl, message)
  IPC_MESSAGE_HANDLER(ViewMsg_New, OnCreateNewView)
  IPC_MESSAGE_HANDLER(ViewMsg_WillQuit, OnWillQuit)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Create() returns null and logs when it refuses the routing ids. The result can be ignored
// because a view that was made enters itself in the map of views, which keeps track of it.
void RenderThreadImpl::OnCreateNewView(const ViewMsg_New_Params& params) {
  RenderViewImpl::Create(params);
}

void RenderThreadImpl::OnWillQuit(int* result) {
  // Every observer, in registration order, before the reply leaves.
  FOR_EACH_OBSERVER(RenderProcessObserver, observers_,
                    OnRenderProcessShutdown());
  *result = 0;
}

}  // namespace content
