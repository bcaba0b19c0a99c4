/*
 * Runs plug-ins out of process and relays between them and the renderers that embed them. Each
 * plug-in library has one host object with a channel and a child process; the static functions
 * take a renderer's requests, find the host and check that the instance belongs to that renderer.
 * Messages from the child come in through OnMessageReceived(), and resource calls are answered in
 * the browser or sent on to the renderer. When the process ends or fails to start, Gone() tells
 * the renderers and schedules the host's deletion. The maps have no lock; CreateInstance() asserts
 * the UI thread.
 */
#include "content/browser/ppapi/ppapi_plugin_process_host.h"

#include <utility>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/plugin_service_impl.h"
#include "content/common/pepper_messages.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_message_macros.h"
#include "ppapi/proxy/serialized_message.h"

namespace content {

namespace {

// Counted in name and value pairs; CreateInstance() allows twice as many strings, 128.
constexpr size_t kMaxAttributes = 64;
constexpr size_t kMaxAttributeBytes = 4096;
// 1 MiB, applied to posted messages in both directions; one of exactly 1048576 bytes still passes.
constexpr size_t kMaxMessageBytes = 1 << 20;
// The most live instances one renderer may have.
constexpr size_t kMaxInstancesPerRenderer = 64;

// One process per plug-in library.
std::map<base::FilePath, PpapiPluginProcessHost*>& Hosts() {
  static auto* hosts = new std::map<base::FilePath, PpapiPluginProcessHost*>;
  return *hosts;
}

// Every live instance's process.
std::map<int, PpapiPluginProcessHost*>& InstanceHosts() {
  static auto* hosts = new std::map<int, PpapiPluginProcessHost*>;
  return *hosts;
}

// Counts across all hosts, so a number alone identifies an instance in InstanceHosts(). Starting
// at 1 keeps 0 free to mean failure in PepperMsg_InstanceCreated.
int g_next_instance = 1;

// Takes ownership of message: it goes to the renderer, or is deleted when that process no longer
// exists.
void SendToRenderer(int render_process_id, IPC::Message* message) {
  RenderProcessHost* renderer = RenderProcessHost::FromID(render_process_id);
  if (renderer)
    renderer->Send(message);
  else
    delete message;
}

}  // namespace

// static
void PpapiPluginProcessHost::CreateInstance(
    int render_process_id,
    int request_id,
    int view_routing_id,
    const std::string& mime_type,
    const GURL& document_url,
    const std::vector<std::string>& attributes) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  WebPluginInfo plugin;
  RenderProcessHost* renderer = RenderProcessHost::FromID(render_process_id);
  // A refusal is still answered, with instance 0, so the renderer can finish the request that
  // request_id names.
  if (!renderer || attributes.size() > kMaxAttributes * 2 ||
      !PluginServiceImpl::GetInstance()->GetPluginInfoByMimeType(mime_type,
                                                                 &plugin)) {
    SendToRenderer(render_process_id,
                   new PepperMsg_InstanceCreated(request_id, 0, std::string(),
                                                 std::string(), 0));
    return;
  }
  // Counts the renderer's instances over all plug-ins, including those not yet confirmed. With 64
  // present, the 65th is refused.
  size_t live = 0;
  for (const auto& entry : InstanceHosts()) {
    Instance* data = nullptr;
    if (HostOfRenderersInstance(render_process_id, entry.first, &data))
      ++live;
  }
  // The app's own plug-ins are the app's native code: pages that are not
  // the app's (nor Node pages) do not get to drive them.
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  const bool may_run = !plugin.is_app_plugin ||
                       policy->IsLocalScheme(document_url.scheme()) ||
                       policy->HasUniversalPermissions(render_process_id);
  if (!may_run || live >= kMaxInstancesPerRenderer) {
    LOG(WARNING) << "Refused an instance of " << plugin.path.value() << " for "
                 << document_url.possibly_invalid_spec()
                 << (may_run ? ": too many instances" : "");
    SendToRenderer(render_process_id,
                   new PepperMsg_InstanceCreated(request_id, 0, std::string(),
                                                 std::string(), 0));
    return;
  }
  std::vector<std::string> bounded;
  // Longer strings are cut to 4096 bytes, not refused.
  for (const std::string& attribute : attributes)
    bounded.push_back(attribute.substr(0, kMaxAttributeBytes));
  PpapiPluginProcessHost*& host = Hosts()[plugin.path];
  if (!host) {
    host = new PpapiPluginProcessHost(plugin);
    if (!host->Start()) {
      // Started, or already gone: Gone() answered the renderer.
    }
  }
  const int instance = g_next_instance++;
  host->AddInstance(
      instance, Instance{render_process_id, view_routing_id, request_id, false},
      bounded, document_url);
}

// static
PpapiPluginProcessHost* PpapiPluginProcessHost::HostOfRenderersInstance(
    int render_process_id,
    int instance,
    Instance** data) {
  auto it = InstanceHosts().find(instance);
  if (it == InstanceHosts().end())
    return nullptr;
  PpapiPluginProcessHost* host = it->second;
  auto found = host->instances_.find(instance);
  // An instance of another renderer is treated like an unknown one. On success *data points into
  // the host's map and is valid until that entry is erased.
  if (found == host->instances_.end() ||
      found->second.render_process_id != render_process_id) {
    return nullptr;
  }
  *data = &found->second;
  return host;
}

// static
void PpapiPluginProcessHost::PostMessageToPlugin(int render_process_id,
                                                 int instance,
                                                 const std::string& message) {
  Instance* data = nullptr;
  PpapiPluginProcessHost* host =
      HostOfRenderersInstance(render_process_id, instance, &data);
  // Messages sent before the plug-in confirmed the instance, or over the size limit, are dropped
  // without an answer.
  if (host && data->created && message.size() <= kMaxMessageBytes)
    host->Send(new PpapiMsg_HandleMessage(instance, message));
}

// static
void PpapiPluginProcessHost::DestroyInstance(int render_process_id,
                                             int instance) {
  Instance* data = nullptr;
  PpapiPluginProcessHost* host =
      HostOfRenderersInstance(render_process_id, instance, &data);
  if (!host)
    return;
  // data points into the erased entry and must not be used from here on. The host stays in Hosts()
  // even without instances, so the next instance of the library reuses it.
  host->instances_.erase(instance);
  InstanceHosts().erase(instance);
  host->host_.DeleteInstance(instance);
  host->Send(new PpapiMsg_DestroyInstance(instance));
}

// static
void PpapiPluginProcessHost::ResourceReplyFromRenderer(
    int render_process_id,
    int instance,
    int sequence,
    int32_t result,
    const std::string& reply) {
  Instance* data = nullptr;
  // The sequence number is the one OnResourceCall() sent along with the forwarded call, so the
  // plug-in can match the answer.
  if (PpapiPluginProcessHost* host =
          HostOfRenderersInstance(render_process_id, instance, &data)) {
    host->Send(new PpapiMsg_ResourceReply(instance, sequence, result, reply));
  }
}

// static
void PpapiPluginProcessHost::RenderProcessGone(int render_process_id) {
  // Collected first, because DestroyInstance() erases from InstanceHosts() and would invalidate
  // the iterator of a loop over it.
  std::vector<int> gone;
  for (const auto& entry : InstanceHosts()) {
    auto data = entry.second->instances_.find(entry.first);
    if (data != entry.second->instances_.end() &&
        data->second.render_process_id == render_process_id) {
      gone.push_back(entry.first);
    }
  }
  for (int instance : gone)
    DestroyInstance(render_process_id, instance);
}

PpapiPluginProcessHost::PpapiPluginProcessHost(const WebPluginInfo& plugin)
    : plugin_(plugin), host_(plugin.path, plugin.pepper_permissions) {
  ContentClient* client = GetContentClient();
  // host_ is a member, so the pointer given to the embedder is valid only as long as this object.
  if (client && client->browser())
    client->browser()->DidCreatePpapiPlugin(&host_);
}

PpapiPluginProcessHost::~PpapiPluginProcessHost() {
  auto it = Hosts().find(plugin_.path);
  // Gone() may have removed the entry already, and a new host for the same library may have taken
  // its place before this deletion ran; only an entry that is still this object may go.
  if (it != Hosts().end() && it->second == this)
    Hosts().erase(it);
  for (const auto& entry : instances_)
    InstanceHosts().erase(entry.first);
  channel_.reset();
  launcher_.reset();
}

bool PpapiPluginProcessHost::Start() {
  scoped_refptr<base::MessageLoopProxy> io_runner =
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO);
  int browser_fd = -1;
  int child_fd = -1;
  // Without an IO thread loop or a socket pair there is no launch; OnProcessLaunchFailed() runs
  // Gone(), which schedules this object's deletion.
  if (!io_runner || !IPC::Channel::CreateSocketPair(&browser_fd, &child_fd)) {
    LOG(ERROR) << "Cannot make the plug-in process's channel";
    OnProcessLaunchFailed();
    return false;
  }
  // The browser keeps one end of the pair as the server, and the launcher below gets the other for
  // the child. The channel is made first, so Send() takes messages without waiting for the launch.
  channel_ =
      IPC::ChannelProxy::Create(IPC::ChannelHandle(browser_fd),
                                IPC::Channel::MODE_SERVER, this, io_runner);
  std::unique_ptr<base::CommandLine> command_line(
      new base::CommandLine(ChildProcessLauncher::GetChildPath()));
  command_line->AppendSwitchASCII(switches::kProcessType,
                                  switches::kPpapiPluginProcess);
  command_line->AppendSwitchPath(switches::kPpapiPluginPath, plugin_.path);
  if (base::CommandLine::InitializedForCurrentProcess()) {
    command_line->CopySwitchesFrom(*base::CommandLine::ForCurrentProcess(),
                                   switches::kSwitchesCopiedToUtility,
                                   switches::kNumSwitchesCopiedToUtility);
  }
  launcher_.reset(
      new ChildProcessLauncher(std::move(command_line), child_fd, this));
  return true;
}

void PpapiPluginProcessHost::AddInstance(
    int instance,
    const Instance& data,
    const std::vector<std::string>& attributes,
    const GURL& document_url) {
  // After Gone() the object lives on until its deletion task runs; it takes no new instance and
  // answers with 0.
  if (gone_) {
    SendToRenderer(data.render_process_id,
                   new PepperMsg_InstanceCreated(
                       data.request_id, 0, std::string(), std::string(), 0));
    return;
  }
  // Entered in both maps before the create message goes out, so that OnInstanceCreated() finds the
  // instance and the renderer can already destroy it.
  instances_[instance] = data;
  InstanceHosts()[instance] = this;
  host_.AddInstance(instance, data.render_process_id, data.view_routing_id,
                    document_url);
  std::vector<std::string> names, values;
  // Names and values alternate: {a, 1, b, 2, c} gives a=1 and b=2, and the unpaired c is dropped.
  for (size_t i = 0; i + 1 < attributes.size(); i += 2) {
    names.push_back(attributes[i]);
    values.push_back(attributes[i + 1]);
  }
  Send(new PpapiMsg_CreateInstance(instance, names, values));
}

// Takes ownership of message, which is deleted when there is no channel or the process has gone.
void PpapiPluginProcessHost::Send(IPC::Message* message) {
  if (channel_ && !gone_)
    channel_->Send(message);
  else
    delete message;
}

bool PpapiPluginProcessHost::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PpapiPluginProcessHost, message)
  IPC_MESSAGE_HANDLER(PpapiHostMsg_InstanceCreated, OnInstanceCreated)
  IPC_MESSAGE_HANDLER(PpapiHostMsg_PostMessage, OnPostMessage)
  IPC_MESSAGE_HANDLER(PpapiHostMsg_ResourceCall, OnResourceCall)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  if (!handled || message.dispatch_error())
    LOG(ERROR) << "Bad message from the plug-in process of "
               << plugin_.path.value() << ": " << message.ToDebugString();
  // True in all cases: a message that is unknown or cannot be read is logged here and goes no
  // further.
  return true;
}

void PpapiPluginProcessHost::OnInstanceCreated(int instance, bool ok) {
  auto it = instances_.find(instance);
  // A second confirmation is ignored, so the renderer gets one answer per request.
  if (it == instances_.end() || it->second.created)
    return;
  it->second.created = ok;
  SendToRenderer(it->second.render_process_id,
                 new PepperMsg_InstanceCreated(
                     it->second.request_id, ok ? instance : 0, plugin_.name,
                     plugin_.path.value(), plugin_.pepper_permissions));
  // AddInstance() had entered the instance, so a failed one is taken out again. This comes after
  // the answer, which still reads the entry that DestroyInstance() erases.
  if (!ok) {
    const int render_process_id = it->second.render_process_id;
    DestroyInstance(render_process_id, instance);
  }
}

void PpapiPluginProcessHost::OnPostMessage(int instance,
                                           const std::string& message) {
  auto it = instances_.find(instance);
  if (it == instances_.end() || !it->second.created ||
      message.size() > kMaxMessageBytes) {
    return;
  }
  SendToRenderer(it->second.render_process_id,
                 new PepperMsg_Message(instance, message));
}

void PpapiPluginProcessHost::OnResourceCall(int instance,
                                            int sequence,
                                            const std::string& create,
                                            const std::string& call) {
  auto it = instances_.find(instance);
  // Calls for unknown instances or with unreadable parts get an error reply under the same
  // sequence number, so the plug-in is not left without an answer.
  if (it == instances_.end()) {
    Send(new PpapiMsg_ResourceReply(instance, sequence, PP_ERROR_BADARGUMENT,
                                    std::string()));
    return;
  }
  IPC::Message create_message, call_message;
  if (!ppapi::DeserializeMessage(create, &create_message) ||
      !ppapi::DeserializeMessage(call, &call_message)) {
    Send(new PpapiMsg_ResourceReply(instance, sequence, PP_ERROR_BADARGUMENT,
                                    std::string()));
    return;
  }
  // The create message decides where the call runs: in the browser if host_ has a host for it,
  // otherwise in the renderer, which gets both messages still serialized and answers through
  // ResourceReplyFromRenderer().
  if (host_.HasHost(instance, create_message)) {
    IPC::Message reply;
    const int32_t result = host_.HandleResourceCall(instance, create_message,
                                                    call_message, &reply);
    // A reply of type 0 carries no message, so the result code goes out with an empty string.
    Send(new PpapiMsg_ResourceReply(
        instance, sequence, result,
        reply.type() ? ppapi::SerializeMessage(reply) : std::string()));
    return;
  }
  SendToRenderer(it->second.render_process_id,
                 new PepperMsg_ResourceCall(instance, sequence, create, call));
}

void PpapiPluginProcessHost::OnChannelError() {
  // The end is reported when the child is reaped.
}

void PpapiPluginProcessHost::OnProcessLaunched() {}

void PpapiPluginProcessHost::OnProcessLaunchFailed() {
  LOG(ERROR) << "The plug-in process of " << plugin_.path.value()
             << " did not start";
  Gone();
}

void PpapiPluginProcessHost::OnProcessExited(base::TerminationStatus status,
                                             int exit_code) {
  LOG(WARNING) << "The plug-in process of " << plugin_.path.value()
               << " ended (code " << exit_code << ")";
  Gone();
}

void PpapiPluginProcessHost::Gone() {
  // Launch failure and exit both lead here, and the deletion below must be scheduled only once.
  if (gone_)
    return;
  gone_ = true;
  for (const auto& entry : instances_) {
    // A confirmed instance is reported as crashed; one still waiting gets the failed answer to its
    // creation request.
    if (entry.second.created) {
      SendToRenderer(entry.second.render_process_id,
                     new PepperMsg_InstanceCrashed(entry.first));
    } else {
      SendToRenderer(
          entry.second.render_process_id,
          new PepperMsg_InstanceCreated(entry.second.request_id, 0,
                                        std::string(), std::string(), 0));
    }
    InstanceHosts().erase(entry.first);
  }
  instances_.clear();
  auto it = Hosts().find(plugin_.path);
  // With the entry gone, the next CreateInstance() for this library starts a new process.
  if (it != Hosts().end() && it->second == this)
    Hosts().erase(it);
  // Deleted later and not here, because callers such as Start() are still running code of this
  // object further up the stack.
  base::MessageLoop::current()->DeleteSoon(FROM_HERE, this);
}

}  // namespace content
