// The engine's RenderProcessHost: one renderer child process, its sync IPC
// channel (on the IO thread) and the routes of the views it hosts.

#ifndef CONTENT_BROWSER_RENDERER_HOST_RENDER_PROCESS_HOST_IMPL_H_
#define CONTENT_BROWSER_RENDERER_HOST_RENDER_PROCESS_HOST_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "content/browser/child_process_launcher.h"
#include "content/public/browser/render_process_host.h"

struct ViewHostMsg_CreateWindow_Params;

namespace base {
class CommandLine;
}

namespace IPC {
class SyncChannel;
}

namespace content {

class NotificationMessageHandler;
class WebSocketMessageHandler;

class RenderProcessHostImpl : public RenderProcessHost,
                              public ChildProcessLauncher::Client {
 public:
  RenderProcessHostImpl(BrowserContext* browser_context, bool is_guest);
  ~RenderProcessHostImpl() override;
  RenderProcessHostImpl(const RenderProcessHostImpl&) = delete;
  RenderProcessHostImpl& operator=(const RenderProcessHostImpl&) = delete;

  // Routing ids are unique across the browser process.
  static int32_t GetNextRoutingID();

  // Closes every host's channel and child (browser shutdown).
  static void ShutDownAllHosts();

  // RenderProcessHost:
  bool Init() override;
  int GetID() const override;
  pid_t GetHandle() const override;
  bool HasConnection() const override;
  bool IsReady() const override;
  void AddRoute(int32_t routing_id, IPC::Listener* listener) override;
  void RemoveRoute(int32_t routing_id) override;
  void AddObserver(RenderProcessHostObserver* observer) override;
  void RemoveObserver(RenderProcessHostObserver* observer) override;
  bool FastShutdownIfPossible() override;
  bool FastShutdownStarted() const override;
  bool Shutdown(int exit_code, bool wait) override;
  BrowserContext* GetBrowserContext() const override;
  bool InSameStoragePartition(BrowserContext* context) const override;
  bool IsIsolatedGuest() const override;
  bool IsGuest() const override;
  void SetIsGuest(bool is_guest) override;
  IPC::ChannelProxy* GetChannel() override;
  void AddFilter(BrowserMessageFilter* filter) override;
  size_t GetActiveViewCount() const override;
  bool IsSuitableForURL(const GURL& site_url) override;

  // IPC::Sender:
  bool Send(IPC::Message* message) override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelConnected(int32_t peer_pid) override;
  void OnChannelError() override;
  void OnBadMessageReceived(const IPC::Message& message) override;

  // ChildProcessLauncher::Client:
  void OnProcessLaunched() override;
  void OnProcessLaunchFailed() override;
  void OnProcessExited(base::TerminationStatus status, int exit_code) override;

  // Whether |routing_id| was ever given to this process.
  bool OwnsRoute(int32_t routing_id) const;
  // Whether the running child was launched with "nodejs" (the only
  // renderers that may hold universal permissions).
  bool launched_with_node() const { return launched_with_node_; }

  // Kills the child when the launcher is destroyed (reload in a new
  // process).
  void SetTerminateOnShutdown(bool terminate);

  // The command line a child of this host gets; exposed for tests.
  std::unique_ptr<base::CommandLine> BuildCommandLine();

 private:
  bool OnControlMessageReceived(const IPC::Message& message);
  void OnShutdownRequest();
  void OnCreateWindow(const ViewHostMsg_CreateWindow_Params& params,
                      int32_t* route_id,
                      int32_t* main_frame_route_id);
  // The child is gone: observers, notification 19, views.
  void ProcessDied(base::TerminationStatus status, int exit_code);
  // Deletes the host soon when nothing uses it any more.
  void MaybeCleanup();
  void KillIfStillRunning();

  const int id_;
  BrowserContext* const browser_context_;
  bool is_guest_;

  std::unique_ptr<IPC::SyncChannel> channel_;
  std::unique_ptr<NotificationMessageHandler> notification_handler_;
  std::unique_ptr<WebSocketMessageHandler> websocket_handler_;
  std::vector<scoped_refptr<BrowserMessageFilter>> filters_;
  std::unique_ptr<ChildProcessLauncher> launcher_;
  bool terminate_on_shutdown_ = false;
  bool launched_with_node_ = false;
  // The resource filter is attached once, at the first launch.
  bool resource_filter_added_ = false;

  std::map<int32_t, IPC::Listener*> routes_;
  std::set<int32_t> owned_routes_;
  base::ObserverList<RenderProcessHostObserver> observers_;

  // Set when the browser ended the child; reported instead of the signal.
  bool shutdown_requested_ = false;
  int shutdown_exit_code_ = 0;
  bool fast_shutdown_started_ = false;
  bool channel_error_ = false;
  bool deleting_soon_ = false;

  base::WeakPtrFactory<RenderProcessHostImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RENDER_PROCESS_HOST_IMPL_H_
