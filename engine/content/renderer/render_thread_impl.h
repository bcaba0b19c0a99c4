/*
 * Declares the one object per process that ties the renderer to the browser's IPC channel. It
 * joins the RenderThread interface that embedders use with the ChildThreadImpl machinery that
 * sends and routes messages, and it owns the process-wide helpers its getters lend out. Init()
 * must succeed before messages flow; afterwards incoming ones pass through the two handlers
 * declared here, which offer them to helpers and observers in a fixed order.
 */
#ifndef CONTENT_RENDERER_RENDER_THREAD_IMPL_H_
#define CONTENT_RENDERER_RENDER_THREAD_IMPL_H_

#include <memory>
#include <string>
#include <vector>

#include "base/observer_list.h"
#include "content/child/child_thread_impl.h"
#include "content/public/renderer/render_thread.h"
#include "content/renderer/idle_memory_reducer.h"

struct ViewMsg_New_Params;

namespace content {

class DeviceRequestDispatcher;

class NotificationManager;
class WebSocketDispatcher;
class ResourceDispatcher;
class RendererWebFileHost;
class RendererWebStorageHost;

class RenderThreadImpl : public RenderThread, public ChildThreadImpl {
 public:
  // Null before the thread object is built and after it is destroyed, so callers that may run
  // without one must check.
  static RenderThreadImpl* current();

  RenderThreadImpl();
  // The default constructor delegates here with default options, so the setup is written once.
  explicit RenderThreadImpl(const ChildThreadImpl::Options& options);
  ~RenderThreadImpl() override;

  // Connects the channel and tells the renderer client the thread started.
  bool Init();

  // RenderThread:
  base::MessageLoop* GetMessageLoop() override;
  IPC::SyncChannel* GetChannel() override;
  bool Send(IPC::Message* message) override;
  void AddRoute(int32_t routing_id, IPC::Listener* listener) override;
  void RemoveRoute(int32_t routing_id) override;
  void AddFilter(IPC::MessageFilter* filter) override;
  void RemoveFilter(IPC::MessageFilter* filter) override;
  void AddObserver(RenderProcessObserver* observer) override;
  void RemoveObserver(RenderProcessObserver* observer) override;
  void RegisterExtension(v8::Extension* extension) override;
  // Lists the extensions the script controller accepted, in the order they were registered.
  const std::vector<v8::Extension*>& GetRegisteredExtensions() const override;
  bool ResolveProxy(const GURL& url, std::string* proxy_list) override;

  // IPC::Listener: resource replies go to the dispatcher first.
  bool OnMessageReceived(const IPC::Message& message) override;

  // The resource loads of this process.
  ResourceDispatcher* resource_dispatcher() {
    return resource_dispatcher_.get();
  }

  // The page notifications of this process.
  WebSocketDispatcher* websocket_dispatcher() {
    return websocket_dispatcher_.get();
  }
  DeviceRequestDispatcher* device_requests() { return device_requests_.get(); }
  NotificationManager* notification_manager() {
    return notification_manager_.get();
  }
  IdleMemoryReducer* idle_memory_reducer() { return &idle_memory_reducer_; }

 protected:
  // ChildThreadImpl:
  bool OnControlMessageReceived(const IPC::Message& message) override;

 private:
  // Tells every observer, once, that the page engine is up; the client's
  // RenderThreadStarted() initialises it, before any view exists.
  void WebKitInitialized();
  void OnCreateNewView(const ViewMsg_New_Params& params);
  // The result is the reply to a synchronous message, and is written after the observers have run.
  void OnWillQuit(int* result);

  base::ObserverList<RenderProcessObserver> observers_;
  // Holds plain pointers and deletes none of them.
  std::vector<v8::Extension*> extensions_;
  bool webkit_initialized_ = false;
  // These helpers are built in this order and destroyed in reverse, before the ChildThreadImpl
  // base whose pointer most of them were given.
  std::unique_ptr<NotificationManager> notification_manager_;
  std::unique_ptr<WebSocketDispatcher> websocket_dispatcher_;
  std::unique_ptr<ResourceDispatcher> resource_dispatcher_;
  std::unique_ptr<RendererWebStorageHost> storage_host_;
  std::unique_ptr<RendererWebFileHost> file_host_;
  std::unique_ptr<DeviceRequestDispatcher> device_requests_;
  IdleMemoryReducer idle_memory_reducer_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_RENDER_THREAD_IMPL_H_
