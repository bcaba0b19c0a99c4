#include "content/browser/renderer_host/render_process_host_impl.h"

#include <atomic>

#include "base/bind.h"
#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/browser/bad_message.h"
#include "content/browser/child_process_id.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/dom_storage/dom_storage_message_filter.h"
#include "content/browser/fileapi/file_read_message_filter.h"
#include "content/browser/loader/resource_message_filter.h"
#include "content/browser/notifications/notification_message_handler.h"
#include "content/browser/renderer_host/cookie_message_filter.h"
#include "content/browser/renderer_host/render_view_host_delegate.h"
#include "content/browser/renderer_host/render_view_host_impl.h"
#include "content/browser/renderer_host/render_widget_host_impl.h"
#include "content/browser/ppapi/pepper_message_filter.h"
#include "content/browser/renderer_host/plugin_message_filter.h"
#include "content/browser/renderer_host/resolve_proxy_message_filter.h"
#include "content/browser/websocket/websocket_message_handler.h"
#include "content/common/child_process_messages.h"
#include "content/common/view_messages.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_message_filter.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_process_host_observer.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "content/public/common/result_codes.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_channel.h"
#include "ipc/ipc_sync_message.h"
#include "url/gurl.h"

namespace content {

namespace {

// localStorage is kept in the context's data folder; an off-the-record
// context or none keeps it in memory.
DOMStorageContextImpl* StorageContextFor(BrowserContext* context) {
  return DOMStorageContextImpl::ForPath(context && !context->IsOffTheRecord()
                                            ? context->GetPath()
                                            : base::FilePath());
}

}  // namespace

namespace {

// How long a child whose channel broke may live before it is killed.
constexpr int kChannelErrorKillDelaySeconds = 5;

std::map<int, RenderProcessHost*>& AllHosts() {
  static auto* hosts = new std::map<int, RenderProcessHost*>();
  return *hosts;
}

std::atomic<int32_t> g_next_routing_id{1};

ContentBrowserClient* BrowserClient() {
  ContentClient* client = GetContentClient();
  return client ? client->browser() : nullptr;
}

void SendErrorReply(IPC::Sender* sender, const IPC::Message& message) {
  IPC::Message* reply = IPC::SyncMessage::GenerateReply(&message);
  reply->set_reply_error();
  sender->Send(reply);
}

}  // namespace

// RenderProcessHost statics -------------------------------------------------

RenderProcessHost::iterator::iterator()
    : it_(AllHosts().begin()), end_(AllHosts().end()) {}

bool RenderProcessHost::iterator::IsAtEnd() const {
  return it_ == end_;
}

RenderProcessHost* RenderProcessHost::iterator::GetCurrentValue() const {
  return it_->second;
}

void RenderProcessHost::iterator::Advance() {
  ++it_;
}

// static
RenderProcessHost* RenderProcessHost::FromID(int render_process_id) {
  auto it = AllHosts().find(render_process_id);
  return it == AllHosts().end() ? nullptr : it->second;
}

// static
RenderProcessHost::iterator RenderProcessHost::AllHostsIterator() {
  return iterator();
}

// static
size_t RenderProcessHost::GetCount() {
  return AllHosts().size();
}

// RenderProcessHostImpl -----------------------------------------------------

RenderProcessHostImpl::RenderProcessHostImpl(BrowserContext* browser_context,
                                             bool is_guest)
    : id_(GenerateChildProcessUniqueId()),
      browser_context_(browser_context),
      is_guest_(is_guest),
      notification_handler_(
          std::make_unique<NotificationMessageHandler>(this,
                                                       id_,
                                                       browser_context)),
      websocket_handler_(
          std::make_unique<WebSocketMessageHandler>(this,
                                                    id_,
                                                    browser_context)),
      weak_factory_(this) {
  AllHosts()[id_] = this;
  ChildProcessSecurityPolicyImpl::GetInstance()->Add(id_);
  if (NotificationService* service = NotificationService::Current()) {
    service->Notify(NOTIFICATION_RENDERER_PROCESS_CREATED,
                    Source<RenderProcessHost>(this),
                    NotificationService::NoDetails());
  }
}

RenderProcessHostImpl::~RenderProcessHostImpl() {
  if (!deleting_soon_) {
    // Deleted directly (tests, shutdown) rather than through MaybeCleanup.
    deleting_soon_ = true;
    FOR_EACH_OBSERVER(RenderProcessHostObserver, observers_,
                      RenderProcessHostDestroyed(this));
    AllHosts().erase(id_);
    ChildProcessSecurityPolicyImpl::GetInstance()->Remove(id_);
  }
  channel_.reset();
  launcher_.reset();
}

// static
int32_t RenderProcessHostImpl::GetNextRoutingID() {
  return g_next_routing_id.fetch_add(1);
}

// static
void RenderProcessHostImpl::ShutDownAllHosts() {
  std::vector<RenderProcessHostImpl*> hosts;
  for (auto& entry : AllHosts())
    hosts.push_back(static_cast<RenderProcessHostImpl*>(entry.second));
  for (RenderProcessHostImpl* host : hosts) {
    // The children see their channel close and end by themselves.
    host->channel_.reset();
    host->launcher_.reset();
    if (host->routes_.empty())
      delete host;
    else
      LOG(WARNING) << "Render process host " << host->GetID() << " still has "
                   << host->routes_.size() << " views at shutdown";
  }
}

std::unique_ptr<base::CommandLine> RenderProcessHostImpl::BuildCommandLine() {
  std::unique_ptr<base::CommandLine> command_line(
      new base::CommandLine(ChildProcessLauncher::GetChildPath()));
  command_line->AppendSwitchASCII(switches::kProcessType,
                                  switches::kRendererProcess);
  if (base::CommandLine::InitializedForCurrentProcess()) {
    command_line->CopySwitchesFrom(*base::CommandLine::ForCurrentProcess(),
                                   switches::kSwitchesCopiedToRenderer,
                                   switches::kNumSwitchesCopiedToRenderer);
  }
  ContentBrowserClient* client = BrowserClient();
  if (!command_line->HasSwitch(switches::kLang) && client) {
    const std::string locale = client->GetApplicationLocale();
    if (!locale.empty())
      command_line->AppendSwitchASCII(switches::kLang, locale);
  }
  if (client)
    client->AppendExtraCommandLineSwitches(command_line.get(), id_);
  return command_line;
}

bool RenderProcessHostImpl::Init() {
  if (deleting_soon_)
    return false;
  if (channel_ && launcher_ && !launcher_->HasExited())
    return true;  // Running or starting.

  scoped_refptr<base::MessageLoopProxy> io_runner =
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO);
  if (!io_runner) {
    LOG(ERROR) << "Cannot launch a renderer without the IO thread";
    return false;
  }
  int browser_fd = -1;
  int child_fd = -1;
  if (!IPC::Channel::CreateSocketPair(&browser_fd, &child_fd)) {
    PLOG(ERROR) << "Cannot make the renderer's socket pair";
    return false;
  }
  if (!resource_filter_added_) {
    resource_filter_added_ = true;
    AddFilter(new ResourceMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new CookieMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new ResolveProxyMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new PluginMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new PepperMessageFilter(id_));
    AddFilter(
        new DOMStorageMessageFilter(id_, StorageContextFor(browser_context_)));
    AddFilter(new FileReadMessageFilter(id_));
  }
  channel_error_ = false;
  shutdown_requested_ = false;
  fast_shutdown_started_ = false;
  channel_ = IPC::SyncChannel::Create(IPC::ChannelHandle(browser_fd),
                                      IPC::Channel::MODE_SERVER, this,
                                      io_runner, true);
  for (const scoped_refptr<BrowserMessageFilter>& filter : filters_) {
    scoped_refptr<IPC::MessageFilter> ipc_filter = filter->CreateIPCFilter();
    channel_->AddFilter(ipc_filter.get());
  }

  std::unique_ptr<base::CommandLine> command_line = BuildCommandLine();
  // Only such renderers may later be granted universal permissions, and
  // only when one of their Node frames asks (RenderViewHostImpl).
  launched_with_node_ = command_line->HasSwitch(switches::kNodeJs);
  if (ContentBrowserClient* client = BrowserClient())
    client->RenderProcessWillLaunch(this);
  launcher_.reset(
      new ChildProcessLauncher(std::move(command_line), child_fd, this));
  launcher_->SetTerminateOnShutdown(terminate_on_shutdown_);
  return true;
}

int RenderProcessHostImpl::GetID() const {
  return id_;
}

pid_t RenderProcessHostImpl::GetHandle() const {
  return launcher_ ? launcher_->GetHandle() : 0;
}

bool RenderProcessHostImpl::HasConnection() const {
  return channel_ != nullptr;
}

bool RenderProcessHostImpl::IsReady() const {
  return channel_ && launcher_ && !launcher_->HasExited() && !channel_error_;
}

void RenderProcessHostImpl::AddRoute(int32_t routing_id,
                                     IPC::Listener* listener) {
  if (routes_.count(routing_id)) {
    LOG(ERROR) << "Route " << routing_id << " added twice to process " << id_;
  }
  routes_[routing_id] = listener;
  owned_routes_.insert(routing_id);
}

void RenderProcessHostImpl::RemoveRoute(int32_t routing_id) {
  routes_.erase(routing_id);
  MaybeCleanup();
}

bool RenderProcessHostImpl::OwnsRoute(int32_t routing_id) const {
  return owned_routes_.count(routing_id) != 0;
}

void RenderProcessHostImpl::AddObserver(RenderProcessHostObserver* observer) {
  observers_.AddObserver(observer);
}

void RenderProcessHostImpl::RemoveObserver(
    RenderProcessHostObserver* observer) {
  observers_.RemoveObserver(observer);
}

bool RenderProcessHostImpl::FastShutdownIfPossible() {
  if (!IsReady() || GetHandle() <= 0)
    return false;
  fast_shutdown_started_ = true;
  return Shutdown(RESULT_CODE_NORMAL_EXIT, false);
}

bool RenderProcessHostImpl::FastShutdownStarted() const {
  return fast_shutdown_started_;
}

bool RenderProcessHostImpl::Shutdown(int exit_code, bool wait) {
  if (!launcher_ || launcher_->GetHandle() <= 0)
    return false;
  shutdown_requested_ = true;
  shutdown_exit_code_ = exit_code;
  if (!launcher_->Kill())
    return false;
  if (wait)
    launcher_->WaitForExit(base::TimeDelta::FromSeconds(10));
  return true;
}

BrowserContext* RenderProcessHostImpl::GetBrowserContext() const {
  return browser_context_;
}

bool RenderProcessHostImpl::InSameStoragePartition(
    BrowserContext* context) const {
  return context == browser_context_;
}

bool RenderProcessHostImpl::IsIsolatedGuest() const {
  return is_guest_;
}

bool RenderProcessHostImpl::IsGuest() const {
  return is_guest_;
}

void RenderProcessHostImpl::SetIsGuest(bool is_guest) {
  is_guest_ = is_guest;
}

IPC::ChannelProxy* RenderProcessHostImpl::GetChannel() {
  return channel_.get();
}

void RenderProcessHostImpl::AddFilter(BrowserMessageFilter* filter) {
  filter->set_render_process_id(id_);
  filters_.push_back(filter);
  if (channel_) {
    scoped_refptr<IPC::MessageFilter> ipc_filter = filter->CreateIPCFilter();
    channel_->AddFilter(ipc_filter.get());
  }
}

size_t RenderProcessHostImpl::GetActiveViewCount() const {
  // Frames have routes of their own; only widgets count.
  size_t count = 0;
  for (const auto& route : routes_) {
    if (dynamic_cast<RenderWidgetHostImpl*>(route.second))
      ++count;
  }
  return count;
}

bool RenderProcessHostImpl::IsSuitableForURL(const GURL& site_url) {
  if (deleting_soon_ || fast_shutdown_started_)
    return false;
  ContentBrowserClient* client = BrowserClient();
  return !client || client->IsSuitableHost(this, site_url);
}

void RenderProcessHostImpl::SetTerminateOnShutdown(bool terminate) {
  terminate_on_shutdown_ = terminate;
  if (launcher_)
    launcher_->SetTerminateOnShutdown(terminate);
}

bool RenderProcessHostImpl::Send(IPC::Message* message) {
  std::unique_ptr<IPC::Message> owned(message);
  if (!channel_ || channel_error_) {
    VLOG(1) << "Dropped " << message->ToDebugString() << " to renderer " << id_
            << ": no channel";
    return false;
  }
  return channel_->Send(owned.release());
}

bool RenderProcessHostImpl::OnMessageReceived(const IPC::Message& message) {
  // Nothing from a child that is being shut down counts any more.
  if (deleting_soon_ || fast_shutdown_started_ || shutdown_requested_) {
    if (message.is_sync())
      SendErrorReply(this, message);
    return true;
  }

  if (message.routing_id() == IPC::MSG_ROUTING_CONTROL) {
    // Parameters that do not read come back through OnBadMessageReceived.
    if (!OnControlMessageReceived(message) && message.is_sync() &&
        !message.dispatch_error())
      SendErrorReply(this, message);
    return true;
  }

  auto it = routes_.find(message.routing_id());
  if (it == routes_.end()) {
    if (owned_routes_.count(message.routing_id())) {
      // A view of this process that the browser just closed: the message
      // crossed the close on the wire.
      if (message.is_sync())
        SendErrorReply(this, message);
      return true;
    }
    bad_message::ReceivedBadMessage(this, bad_message::RPH_UNKNOWN_ROUTING_ID,
                                    message.type());
    return true;
  }

  base::WeakPtr<RenderProcessHostImpl> self = weak_factory_.GetWeakPtr();
  const bool handled = it->second->OnMessageReceived(message);
  if (!self)
    return true;
  if (!handled && message.is_sync() && !message.dispatch_error())
    SendErrorReply(this, message);
  return true;
}

bool RenderProcessHostImpl::OnControlMessageReceived(
    const IPC::Message& message) {
  if (notification_handler_->OnMessageReceived(message))
    return true;
  if (websocket_handler_->OnMessageReceived(message))
    return true;
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(RenderProcessHostImpl, message)
  IPC_MESSAGE_HANDLER(ChildProcessHostMsg_ShutdownRequest, OnShutdownRequest)
  IPC_MESSAGE_HANDLER(ViewHostMsg_CreateWindow, OnCreateWindow)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  if (!handled) {
    VLOG(1) << "Unhandled control message " << message.ToDebugString()
            << " from renderer " << id_;
  }
  return handled;
}

void RenderProcessHostImpl::OnShutdownRequest() {
  // Only an idle child may go; one with views keeps running.
  if (routes_.empty())
    Send(new ChildProcessMsg_Shutdown());
}

void RenderProcessHostImpl::OnCreateWindow(
    const ViewHostMsg_CreateWindow_Params& params,
    int32_t* route_id,
    int32_t* main_frame_route_id) {
  *route_id = IPC::MSG_ROUTING_NONE;
  *main_frame_route_id = IPC::MSG_ROUTING_NONE;
  // The opener must be a live view of this very process.
  RenderViewHostImpl* opener =
      routes_.count(params.opener_id)
          ? RenderViewHostImpl::FromID(id_, params.opener_id)
          : nullptr;
  if (!opener) {
    bad_message::ReceivedBadMessage(this, bad_message::RVH_UNOWNED_OBJECT,
                                    ViewHostMsg_CreateWindow::ID);
    return;
  }
  opener->GetDelegate()->CreateNewWindow(params, route_id, main_frame_route_id);
}

void RenderProcessHostImpl::OnChannelConnected(int32_t peer_pid) {
  VLOG(1) << "Renderer " << id_ << " connected, pid " << peer_pid;
}

void RenderProcessHostImpl::OnChannelError() {
  if (channel_error_)
    return;
  channel_error_ = true;
  if (!launcher_ || launcher_->HasExited())
    return;
  // The death is reported when the child is reaped; a child that keeps
  // running without its channel is ended.
  base::MessageLoop::current()->PostDelayedTask(
      FROM_HERE,
      base::Bind(&RenderProcessHostImpl::KillIfStillRunning,
                 weak_factory_.GetWeakPtr()),
      base::TimeDelta::FromSeconds(kChannelErrorKillDelaySeconds));
}

void RenderProcessHostImpl::KillIfStillRunning() {
  if (channel_error_ && launcher_ && !launcher_->HasExited()) {
    LOG(WARNING) << "Renderer " << id_
                 << " still runs after its channel broke; killing it";
    launcher_->Kill();
  }
}

void RenderProcessHostImpl::OnBadMessageReceived(const IPC::Message& message) {
  bad_message::ReceivedBadMessage(this, bad_message::RPH_DESERIALIZATION_FAILED,
                                  message.type());
}

void RenderProcessHostImpl::OnProcessLaunched() {
  VLOG(1) << "Renderer " << id_ << " runs as pid " << GetHandle();
  MaybeCleanup();
}

void RenderProcessHostImpl::OnProcessLaunchFailed() {
  LOG(ERROR) << "Renderer " << id_ << " could not be launched";
  ProcessDied(base::TERMINATION_STATUS_LAUNCH_FAILED, RESULT_CODE_KILLED);
}

void RenderProcessHostImpl::OnProcessExited(base::TerminationStatus status,
                                            int exit_code) {
  if (shutdown_requested_) {
    status = base::TERMINATION_STATUS_PROCESS_WAS_KILLED;
    exit_code = shutdown_exit_code_;
  }
  ProcessDied(status, exit_code);
}

void RenderProcessHostImpl::ProcessDied(base::TerminationStatus status,
                                        int exit_code) {
  VLOG(1) << "Renderer " << id_
          << " ended: " << base::TerminationStatusToString(status) << ", code "
          << exit_code;
  // Observers may launch a new child right away.
  websocket_handler_->DropAll();
  channel_.reset();
  launcher_.reset();
  if (!resource_filter_added_) {
    resource_filter_added_ = true;
    AddFilter(new ResourceMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new CookieMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new ResolveProxyMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new PluginMessageFilter(
        id_,
        browser_context_ ? browser_context_->GetResourceContext() : nullptr));
    AddFilter(new PepperMessageFilter(id_));
    AddFilter(
        new DOMStorageMessageFilter(id_, StorageContextFor(browser_context_)));
    AddFilter(new FileReadMessageFilter(id_));
  }
  channel_error_ = false;
  shutdown_requested_ = false;

  RendererClosedDetails details(status, exit_code);
  if (NotificationService* service = NotificationService::Current()) {
    service->Notify(NOTIFICATION_RENDERER_PROCESS_CLOSED,
                    Source<RenderProcessHost>(this),
                    Details<RendererClosedDetails>(&details));
  }
  FOR_EACH_OBSERVER(RenderProcessHostObserver, observers_,
                    RenderProcessExited(this, status, exit_code));
  MaybeCleanup();
}

void RenderProcessHostImpl::MaybeCleanup() {
  if (deleting_soon_ || !routes_.empty())
    return;
  // Keep a host whose child is still starting: views are about to come.
  if (launcher_ && launcher_->IsStarting() && !channel_error_)
    return;
  deleting_soon_ = true;
  if (NotificationService* service = NotificationService::Current()) {
    service->Notify(NOTIFICATION_RENDERER_PROCESS_TERMINATED,
                    Source<RenderProcessHost>(this),
                    NotificationService::NoDetails());
  }
  FOR_EACH_OBSERVER(RenderProcessHostObserver, observers_,
                    RenderProcessHostDestroyed(this));
  AllHosts().erase(id_);
  ChildProcessSecurityPolicyImpl::GetInstance()->Remove(id_);
  channel_.reset();
  launcher_.reset();
  base::MessageLoop::current()->DeleteSoon(FROM_HERE, this);
}

}  // namespace content
