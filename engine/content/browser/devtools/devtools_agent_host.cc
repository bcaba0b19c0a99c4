/*
 * Keeps one agent host for a page's contents and carries protocol messages between its attached
 * clients and the renderer. A client's command goes through DispatchProtocolMessage, which answers
 * it in the browser or sends it on under the client's session number; the renderer's answer
 * returns through ContentsObserver and OnRendererMessage, which finds the client by that number.
 * Two static maps find hosts by contents and by id. A host holds a reference to itself from its
 * constructor until ContentsDestroyed, so its id outlives the clients that come and go. Commands
 * are taken only from a client that has gone through AttachClient.
 */
#include "content/public/browser/devtools_agent_host.h"

#include <algorithm>
#include <map>

#include "base/bind.h"
#include "base/guid.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/common/devtools_messages.h"
#include "content/public/browser/devtools_agent_host_client.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/browser/web_contents_observer.h"

namespace content {

namespace {

// JSON-RPC codes.
const int kInvalidRequest = -32600;
const int kMethodNotFound = -32601;

// Live hosts by contents; a host leaves when it is destroyed, and forgets
// its contents (and so this entry) when the contents goes.
std::map<WebContents*, DevToolsAgentHost*>& HostsByContents() {
  // Allocated once and never freed, so hosts that go late in shutdown can still erase their
  // entries.
  static auto* hosts = new std::map<WebContents*, DevToolsAgentHost*>();
  return *hosts;
}

// Every live host, also those whose contents has gone.
std::map<std::string, DevToolsAgentHost*>& HostsById() {
  static auto* hosts = new std::map<std::string, DevToolsAgentHost*>();
  return *hosts;
}

}  // namespace

// Turns the contents' notifications into calls on the host. The host owns this observer through
// observer_ and drops it in ContentsDestroyed, so host_ is a plain pointer.
class DevToolsAgentHost::ContentsObserver : public WebContentsObserver {
 public:
  ContentsObserver(DevToolsAgentHost* host, WebContents* contents)
      : WebContentsObserver(contents), host_(host) {}

  // The call deletes this observer, so nothing here may touch a member after it.
  void WebContentsDestroyed() override { host_->ContentsDestroyed(); }
  void DidStartLoading(RenderViewHost* render_view_host) override {
    host_->OnLoadStarted();
  }
  void DidCommitProvisionalLoadForFrame(int64_t frame_id,
                                        bool is_main_frame,
                                        const GURL& url) override {
    // Commits in subframes are left out: the host follows the page's main document only.
    if (is_main_frame)
      host_->OnCommitted();
  }
  void DidNavigateMainFrame() override { host_->OnNavigated(); }
  void DocumentLoadedInFrame(int64_t frame_id,
                             RenderViewHost* render_view_host) override {
    host_->OnDocumentLoaded();
  }
  void DidFinishLoad(int64_t frame_id,
                     const GURL& validated_url,
                     bool is_main_frame) override {
    if (is_main_frame)
      host_->OnLoadFinished();
  }
  void DidStopLoading(RenderViewHost* render_view_host) override {
    host_->OnLoadStopped();
  }
  void TitleWasSet(NavigationEntry* entry, bool explicit_set) override {
    host_->OnTitleChanged();
  }
  void RenderViewCreated(RenderViewHost* render_view_host) override {
    host_->OnRenderViewCreated(render_view_host);
  }
  void RenderProcessGone(base::TerminationStatus status) override {
    host_->OnRendererGone(status);
  }

  bool OnMessageReceived(const IPC::Message& message) override {
    // Other messages return false so that further handlers can have them. The agent's own message
    // is consumed even when its parameters can't be read; it is then dropped.
    if (message.type() != DevToolsAgentHostMsg_Message::ID)
      return false;
    DevToolsAgentHostMsg_Message::Param param;
    if (DevToolsAgentHostMsg_Message::Read(&message, &param))
      host_->OnRendererMessage(std::get<0>(param), std::get<1>(param));
    return true;
  }

 private:
  DevToolsAgentHost* host_;
};

// static
scoped_refptr<DevToolsAgentHost> DevToolsAgentHost::GetOrCreateFor(
    WebContents* web_contents) {
  if (!web_contents)
    return nullptr;
  auto it = HostsByContents().find(web_contents);
  if (it != HostsByContents().end())
    return it->second;
  // The constructor enters the new host in both maps and takes the page's reference; the caller
  // gets one more. Dropping the returned pointer therefore doesn't end the host.
  return new DevToolsAgentHost(web_contents);
}

// static
bool DevToolsAgentHost::HasFor(WebContents* web_contents) {
  return HostsByContents().count(web_contents) != 0;
}

// static
scoped_refptr<DevToolsAgentHost> DevToolsAgentHost::GetForId(
    const std::string& id) {
  // Also finds a host whose contents has gone while someone still holds it, so callers that need
  // the page must check GetWebContents().
  auto it = HostsById().find(id);
  return it == HostsById().end() ? nullptr : it->second;
}

// static
std::vector<scoped_refptr<DevToolsAgentHost>>
DevToolsAgentHost::GetOrCreateAll() {
  std::vector<scoped_refptr<DevToolsAgentHost>> hosts;
  for (WebContents* contents : WebContents::GetAllWebContents())
    hosts.push_back(GetOrCreateFor(contents));
  return hosts;
}

// static
void DevToolsAgentHost::DetachAllClients() {
  // Detaching may drop the last reference of a host elsewhere; hold them.
  std::vector<scoped_refptr<DevToolsAgentHost>> hosts;
  // The references are collected first because a detaching client can cause hosts to be destroyed,
  // which erases from HostsById() and would break a loop over the map itself.
  for (const auto& entry : HostsById())
    hosts.push_back(entry.second);
  for (const auto& host : hosts)
    host->DetachClient();
}

// static
std::vector<DevToolsAgentHost::Observer*>& DevToolsAgentHost::ObserverList() {
  static auto* observers = new std::vector<Observer*>();
  return *observers;
}

// static
void DevToolsAgentHost::WebContentsCreated(WebContents* web_contents) {
  // Posted rather than called at once, so a caller that is still creating the contents can make
  // its host and announce it first. With nobody observing there is nothing to tell.
  if (ObserverList().empty() || !base::MessageLoop::current())
    return;
  base::MessageLoop::current()->task_runner()->PostTask(
      FROM_HERE,
      base::Bind(
          [](WebContents* contents) {
            // Still there, and not announced another way.
            const std::vector<WebContents*> all =
                WebContents::GetAllWebContents();
            // The pointer may be stale by now, so it is only compared with the live contents until
            // it is found there. An existing host means that someone else has already made the
            // target known, as Target.createTarget does.
            if (std::find(all.begin(), all.end(), contents) == all.end() ||
                HasFor(contents)) {
              return;
            }
            scoped_refptr<DevToolsAgentHost> host = GetOrCreateFor(contents);
            // Iterates over a copy, since an observer may add or remove observers while it is
            // told.
            for (Observer* observer : std::vector<Observer*>(ObserverList()))
              observer->TargetCreated(host.get());
          },
          web_contents));
}

// static
void DevToolsAgentHost::AddObserver(Observer* observer) {
  ObserverList().push_back(observer);
}

// static
void DevToolsAgentHost::RemoveObserver(Observer* observer) {
  ObserverList().erase(
      std::remove(ObserverList().begin(), ObserverList().end(), observer),
      ObserverList().end());
}

// static
size_t DevToolsAgentHost::GetLiveCountForTesting() {
  return HostsById().size();
}

// The AddRef below is balanced by the Release at the end of ContentsDestroyed. Without it, the
// host would die with its last client and the page would get a new id the next time.
DevToolsAgentHost::DevToolsAgentHost(WebContents* web_contents)
    : id_(base::GenerateGUID()),
      web_contents_(web_contents),
      observer_(new ContentsObserver(this, web_contents)) {
  HostsByContents()[web_contents] = this;
  HostsById()[id_] = this;
  // A page's target id stays the same while the page lives.
  AddRef();
}

DevToolsAgentHost::~DevToolsAgentHost() {
  // Clients still attached hear that the agent is gone.
  DetachClient();
  // Null after ContentsDestroyed, which has erased the entry already.
  if (web_contents_)
    HostsByContents().erase(web_contents_);
  HostsById().erase(id_);
}

// The order matters: web_contents_ is cleared before anyone is told, so detaching during the
// notifications sends nothing to the dying contents. Observers hear first, and the clients they
// detach are no longer in clients_ when Inspector.detached goes out to the rest. The local
// reference keeps the host alive past the Release until the method returns.
void DevToolsAgentHost::ContentsDestroyed() {
  scoped_refptr<DevToolsAgentHost> protect(this);
  HostsByContents().erase(web_contents_);
  web_contents_ = nullptr;
  observer_.reset();
  attached_process_id_ = 0;
  attached_routing_id_ = 0;
  for (Observer* observer : std::vector<Observer*>(ObserverList()))
    observer->TargetDestroyed(this);
  // The page's sessions end with it.
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("reason", "target_closed");
    SendEvent(client, "Inspector.detached", std::move(params));
  }
  DetachClient();
  Release();  // The page's own reference; others may remain.
}

void DevToolsAgentHost::AttachClient(DevToolsAgentHostClient* client) {
  // Attaching twice changes nothing: the client keeps its first session number.
  if (HasClient(client))
    return;
  clients_.push_back(client);
  // Shared by all hosts and counted up before use, so the first session is 1 and no two
  // attachments share a number, even on different pages.
  static int next_session_id = 0;
  sessions_[client].session_id = ++next_session_id;
  SendAttach(client);
}

void DevToolsAgentHost::SendAttach(DevToolsAgentHostClient* client) {
  if (!web_contents_)
    return;
  RenderViewHost* view = web_contents_->GetRenderViewHost();
  // Remembers which renderer the agent was attached in; 0 stands for no view or no process.
  attached_process_id_ =
      view && view->GetProcess() ? view->GetProcess()->GetID() : 0;
  attached_routing_id_ = view ? view->GetRoutingID() : 0;
  web_contents_->Send(new DevToolsAgentMsg_Attach(
      web_contents_->GetRoutingID(), sessions_[client].session_id));
}

void DevToolsAgentHost::SendDetach(DevToolsAgentHostClient* client) {
  auto it = sessions_.find(client);
  if (it == sessions_.end())
    return;
  // Without contents there is no renderer to tell, but the session entry still has to go.
  if (web_contents_) {
    web_contents_->Send(new DevToolsAgentMsg_Detach(
        web_contents_->GetRoutingID(), it->second.session_id));
  }
  sessions_.erase(it);
}

void DevToolsAgentHost::OnRendererMessage(int session_id,
                                          const std::string& message) {
  // Answers to what was said again to a new renderer carry the id -1:
  // their clients had their answers before.
  static const char kReplayed[] = "{\"id\":-1";
  // The character after the prefix must end the number. {"id":-1,"result":{}} is dropped, while
  // {"id":-12,"result":{}} goes on to its client.
  if (message.compare(0, sizeof(kReplayed) - 1, kReplayed) == 0 &&
      message.size() > sizeof(kReplayed) - 1 &&
      (message[sizeof(kReplayed) - 1] == ',' ||
       message[sizeof(kReplayed) - 1] == '}')) {
    return;
  }
  for (const auto& entry : sessions_) {
    // Returns straight after the dispatch, because the client may detach while it handles the
    // message and so erase the entry the loop stands on. A message for a session that has ended
    // matches nothing and is dropped.
    if (entry.second.session_id == session_id) {
      entry.first->DispatchProtocolMessage(this, message);
      return;
    }
  }
}

bool DevToolsAgentHost::HasClient(DevToolsAgentHostClient* client) const {
  return std::find(clients_.begin(), clients_.end(), client) != clients_.end();
}

// The client is out of clients_ and sessions_ before it hears AgentHostClosed, so a second detach
// from inside that call finds nothing to do. The extra reference covers a client that gives up its
// own one there.
void DevToolsAgentHost::DetachClient(DevToolsAgentHostClient* client) {
  auto it = std::find(clients_.begin(), clients_.end(), client);
  if (it == clients_.end())
    return;
  clients_.erase(it);
  SendDetach(client);
  scoped_refptr<DevToolsAgentHost> protect(this);
  client->AgentHostClosed(this, false);
}

void DevToolsAgentHost::DetachClient() {
  // A client may detach others or itself while it hears the news.
  while (!clients_.empty()) {
    // Taking one client off the end each time, instead of iterating, stays valid however the list
    // changes during AgentHostClosed.
    DevToolsAgentHostClient* client = clients_.back();
    clients_.pop_back();
    SendDetach(client);
    client->AgentHostClosed(this, false);
  }
}

// False only means that the client isn't attached. Malformed commands and commands to a page that
// has gone return true, because the client gets an error reply for them.
bool DevToolsAgentHost::DispatchProtocolMessage(DevToolsAgentHostClient* client,
                                                const std::string& message) {
  if (!HasClient(client))
    return false;
  if (!web_contents_) {
    client->DispatchProtocolMessage(this, NotSupportedReply(message));
    return true;
  }
  std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
  base::DictionaryValue* command = nullptr;
  int id = 0;
  std::string method;
  // The id is read before the method, so {"id":7} is refused with id 7, while text that isn't JSON
  // is refused with id 0.
  if (!parsed || !parsed->GetAsDictionary(&command) ||
      !command->GetInteger("id", &id) ||
      !command->GetString("method", &method)) {
    SendError(client, id, kInvalidRequest,
              "Message must be an object with a number id and a method");
    return true;
  }
  base::DictionaryValue empty;
  const base::DictionaryValue* params = &empty;
  command->GetDictionary("params", &params);
  SessionState* state = &sessions_[client];
  if (HandleInBrowser(client, state, id, method, *params))
    return true;
  // Handling the command may have closed the page or detached the client, and detaching erases the
  // entry state points to. Both are checked again before state is used.
  if (!web_contents_ || !HasClient(client))
    return true;
  NoteForReplay(state, method, *command);
  // The renderer gets the client's text unchanged; the parsed copy serves only the checks here and
  // the replay record.
  web_contents_->Send(new DevToolsAgentMsg_Dispatch(
      web_contents_->GetRoutingID(), state->session_id, message));
  return true;
}

// static
std::string DevToolsAgentHost::NotSupportedReply(const std::string& message) {
  // Builds an error reply with the command's id. When no id can be read, the reply has no id
  // member at all.
  base::DictionaryValue reply;
  std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
  base::DictionaryValue* command = nullptr;
  int id = 0;
  if (parsed && parsed->GetAsDictionary(&command) &&
      command->GetInteger("id", &id)) {
    reply.SetInteger("id", id);
  }
  std::unique_ptr<base::DictionaryValue> error(new base::DictionaryValue());
  error->SetInteger("code", kMethodNotFound);
  error->SetString("message", "not supported");
  reply.Set("error", std::move(error));
  std::string json;
  base::JSONWriter::Write(reply, &json);
  return json;
}

std::string DevToolsAgentHost::GetTitle() const {
  return web_contents_ ? base::UTF16ToUTF8(web_contents_->GetTitle())
                       : std::string();
}

GURL DevToolsAgentHost::GetURL() const {
  return web_contents_ ? web_contents_->GetURL() : GURL();
}

bool DevToolsAgentHost::Activate() {
  if (!web_contents_)
    return false;
  // Without a delegate nothing is brought forward, yet the result is still true: it tells only
  // that the page exists.
  if (WebContentsDelegate* delegate = web_contents_->GetDelegate())
    delegate->ActivateContents(web_contents_);
  return true;
}

bool DevToolsAgentHost::Close() {
  if (!web_contents_)
    return false;
  // True means that closing was asked for; the host learns of the actual end through
  // ContentsDestroyed.
  web_contents_->ClosePage();
  return true;
}

}  // namespace content
