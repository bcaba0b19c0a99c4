/*
 * Serves one browser-level protocol connection and runs many page sessions over it. HandleMessage
 * reads each incoming command: one with a sessionId goes to that session's page or, for a tab
 * session, to HandleTabMessage, and the others are answered here. Page answers come back through
 * Session, which adds its id before they leave by send_. As an observer of agent hosts, the object
 * also announces and attaches pages that appear later. sessions_ owns the sessions; SessionClosed
 * takes them out at once but deletes them later, since they are often still on the call stack.
 */
#include "content/browser/devtools/devtools_browser_target.h"

#include <utility>
#include <vector>

#include "base/guid.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/message_loop/message_loop.h"
#include "base/values.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_agent_host_client.h"
#include "content/public/browser/devtools_manager_delegate.h"
#include "content/public/browser/devtools_target.h"
#include "content/public/common/content_client.h"
#include "url/gurl.h"

namespace content {

namespace {

// JSON-RPC error codes the protocol uses.
const int kInvalidRequest = -32600;
const int kMethodNotFound = -32601;
const int kInvalidParams = -32602;
// For well-formed commands that can't be carried out: an unknown session id on a message, or a new
// page that couldn't be opened.
const int kServerError = -32000;

// Each page also stands as a tab target: what clients that model tabs
// attach to first, the page being its child.
const char kTabSuffix[] = ":tab";

// Describes a page, or the tab that stands for it. The tab has no host of its own: a page with id
// X gives a tab with id X:tab and the same title, URL and attached state.
std::unique_ptr<base::DictionaryValue> TargetInfo(DevToolsAgentHost* host,
                                                  bool tab = false) {
  std::unique_ptr<base::DictionaryValue> info(new base::DictionaryValue());
  info->SetString("targetId", host->GetId() + (tab ? kTabSuffix : ""));
  info->SetString("type", tab ? "tab" : "page");
  info->SetString("title", host->GetTitle());
  info->SetString("url", host->GetURL().spec());
  info->SetBoolean("attached", host->IsAttached());
  info->SetBoolean("canAccessOpener", false);
  return info;
}

std::string ToJson(const base::Value& value) {
  std::string json;
  base::JSONWriter::Write(value, &json);
  return json;
}

}  // namespace

// A flat session: one page's protocol on the browser connection, its
// messages tagged with the session's id. A tab session carries no page
// protocol: it only attaches its page as a child session.
class DevToolsBrowserTarget::Session : public DevToolsAgentHostClient {
 public:
  // Only stores its arguments. For a page session the creator must enter it in sessions_ and then
  // call AttachClient; a tab session is never attached as a client, so AgentHostClosed doesn't
  // come for it and whoever ends it must send the event and call SessionClosed.
  Session(DevToolsBrowserTarget* owner,
          const std::string& id,
          scoped_refptr<DevToolsAgentHost> host,
          bool tab,
          const std::string& parent_id)
      : owner_(owner),
        id_(id),
        host_(std::move(host)),
        tab_(tab),
        parent_id_(parent_id) {}

  DevToolsAgentHost* host() const { return host_.get(); }
  const std::string& id() const { return id_; }
  bool tab() const { return tab_; }
  const std::string& parent_id() const { return parent_id_; }

  void DispatchProtocolMessage(DevToolsAgentHost* agent_host,
                               const std::string& message) override {
    // Parsed and written again only to add the sessionId, by which the other end tells this page's
    // answers and events from those of other sessions. Text that isn't a JSON object is dropped.
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
    base::DictionaryValue* dict = nullptr;
    if (!parsed || !parsed->GetAsDictionary(&dict))
      return;
    dict->SetString("sessionId", id_);
    owner_->send_(ToJson(*dict));
  }

  void AgentHostClosed(DevToolsAgentHost* agent_host,
                       bool replaced_with_another_client) override {
    // The event goes to the parent session, or to the connection itself when there is no parent.
    // It is sent before SessionClosed takes the session out.
    std::unique_ptr<base::DictionaryValue> params(new base::DictionaryValue());
    params->SetString("sessionId", id_);
    params->SetString("targetId", agent_host->GetId());
    owner_->SendEvent("Target.detachedFromTarget", std::move(params),
                      parent_id_);
    owner_->SessionClosed(id_);  // Deletes this later.
  }

 private:
  // Not owned. The owner's destructor detaches and deletes the remaining sessions before the owner
  // goes.
  DevToolsBrowserTarget* owner_;
  const std::string id_;
  // Keeps the host alive for as long as the session, also after the page has closed.
  scoped_refptr<DevToolsAgentHost> host_;
  const bool tab_;
  // The tab session this page session is the child of, or empty.
  const std::string parent_id_;
};

DevToolsBrowserTarget::DevToolsBrowserTarget(
    SendCallback send,
    DevToolsManagerDelegate* manager_delegate)
    : send_(std::move(send)), manager_delegate_(manager_delegate) {
  DevToolsAgentHost::AddObserver(this);
}

DevToolsBrowserTarget::~DevToolsBrowserTarget() {
  DevToolsAgentHost::RemoveObserver(this);
  // The connection has gone: detaching says nothing more, and SessionClosed
  // finds nothing to delete while the sessions are taken out.
  send_ = [](const std::string&) {};
  // The sessions move to a local map, which deletes them when the destructor ends. Left in
  // sessions_, they would be handed to DeleteSoon and outlive the owner they point to.
  std::map<std::string, std::unique_ptr<Session>> sessions;
  sessions.swap(sessions_);
  for (auto& entry : sessions) {
    // Tab sessions were never attached to the host, so there is nothing to detach.
    if (!entry.second->tab())
      entry.second->host()->DetachClient(entry.second.get());
  }
}

// Reached from the task that DevToolsAgentHost::WebContentsCreated posts. Discovery and
// auto-attach are separate switches, so a client may get either event without the other; with both
// on, targetCreated goes first.
void DevToolsBrowserTarget::TargetCreated(DevToolsAgentHost* host) {
  if (discover_targets_) {
    auto params = std::make_unique<base::DictionaryValue>();
    params->Set("targetInfo", TargetInfo(host));
    SendEvent("Target.targetCreated", std::move(params));
  }
  if (auto_attach_)
    AutoAttach(host);
}

void DevToolsBrowserTarget::TargetInfoChanged(DevToolsAgentHost* host) {
  if (!discover_targets_)
    return;
  auto params = std::make_unique<base::DictionaryValue>();
  params->Set("targetInfo", TargetInfo(host));
  SendEvent("Target.targetInfoChanged", std::move(params));
}

void DevToolsBrowserTarget::TargetDestroyed(DevToolsAgentHost* host) {
  // The page's sessions first, then its tab's, then the targets.
  std::vector<Session*> pages;
  // Collected before anything is ended, because both ways of ending a session erase from sessions_
  // and would break the loop. The page pointers stay good during the detaching, since
  // SessionClosed only schedules the deletion.
  std::vector<std::string> tabs;
  for (const auto& entry : sessions_) {
    if (entry.second->host() != host)
      continue;
    if (entry.second->tab())
      tabs.push_back(entry.first);
    else
      pages.push_back(entry.second.get());
  }
  for (Session* page : pages)
    host->DetachClient(page);
  for (const std::string& tab : tabs) {
    // A tab session gets no AgentHostClosed, so its detach event is sent here by hand. By now its
    // child page session has sent its own event, which carries the tab's session id.
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("sessionId", tab);
    params->SetString("targetId", host->GetId() + kTabSuffix);
    SendEvent("Target.detachedFromTarget", std::move(params));
    SessionClosed(tab);
  }
  if (discover_targets_) {
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("targetId", host->GetId());
    SendEvent("Target.targetDestroyed", std::move(params));
  }
}

// Makes the session, then announces it; a tab session skips AttachClient. The session is in
// sessions_ before AttachClient, so a close at any later point can find it. The map owns the
// returned pointer. An empty parent_id sends the event to the connection itself.
DevToolsBrowserTarget::Session* DevToolsBrowserTarget::Attach(
    scoped_refptr<DevToolsAgentHost> host,
    bool tab,
    const std::string& parent_id) {
  const std::string session_id = base::GenerateGUID();
  Session* session = new Session(this, session_id, host, tab, parent_id);
  sessions_[session_id].reset(session);
  if (!tab)
    host->AttachClient(session);
  std::unique_ptr<base::DictionaryValue> event(new base::DictionaryValue());
  event->SetString("sessionId", session_id);
  event->Set("targetInfo", TargetInfo(host.get(), tab));
  event->SetBoolean("waitingForDebugger", false);
  SendEvent("Target.attachedToTarget", std::move(event), parent_id);
  return session;
}

void DevToolsBrowserTarget::AutoAttach(scoped_refptr<DevToolsAgentHost> host) {
  // A page that already has a session of the wanted kind is left alone, however that session came
  // about. This makes repeated setAutoAttach commands harmless. A page session doesn't stand in
  // the way of a tab session, or the reverse.
  for (const auto& entry : sessions_) {
    if (entry.second->host() == host.get() &&
        entry.second->tab() == auto_attach_tabs_) {
      return;
    }
  }
  Attach(host, auto_attach_tabs_, std::string());
}

// Answers the few methods a tab session knows. Target.setAutoAttach with autoAttach true also
// attaches the tab's page as a child session, once; with false it is only acknowledged, and a
// child that is attached stays.
void DevToolsBrowserTarget::HandleTabMessage(
    Session* tab,
    int id,
    const std::string& method,
    const base::DictionaryValue& params) {
  base::DictionaryValue reply;
  reply.SetInteger("id", id);
  reply.SetString("sessionId", tab->id());
  if (method == "Target.setAutoAttach" ||
      method == "Runtime.runIfWaitingForDebugger") {
    reply.Set("result", std::make_unique<base::DictionaryValue>());
    // The answer goes out before the child's attachedToTarget event, unlike in the connection's
    // own setAutoAttach, where the events go first.
    send_(ToJson(reply));
    bool auto_attach = false;
    params.GetBoolean("autoAttach", &auto_attach);
    if (method != "Target.setAutoAttach" || !auto_attach)
      return;
    for (const auto& entry : sessions_) {
      if (entry.second->parent_id() == tab->id())
        return;  // Its page is attached already.
    }
    // The tab session may hold a host whose page has gone; there is then nothing to attach.
    if (tab->host()->GetWebContents())
      Attach(tab->host(), false, tab->id());
    return;
  }
  auto error = std::make_unique<base::DictionaryValue>();
  error->SetInteger("code", kMethodNotFound);
  error->SetString("message", "'" + method + "' wasn't found");
  reply.Set("error", std::move(error));
  send_(ToJson(reply));
}

// Safe to call for an id that is already out. The entry goes at once, so later messages with this
// id get an error, but the object is deleted from the message loop because the caller is often the
// session's own AgentHostClosed.
void DevToolsBrowserTarget::SessionClosed(const std::string& session_id) {
  auto it = sessions_.find(session_id);
  if (it == sessions_.end())
    return;
  base::MessageLoop::current()->DeleteSoon(FROM_HERE, it->second.release());
  sessions_.erase(it);
}

void DevToolsBrowserTarget::SendResult(
    int id,
    std::unique_ptr<base::DictionaryValue> result) {
  base::DictionaryValue reply;
  reply.SetInteger("id", id);
  // A null result becomes an empty object, so the reply has a result member either way.
  reply.Set("result", result ? std::move(result)
                             : std::make_unique<base::DictionaryValue>());
  send_(ToJson(reply));
}

void DevToolsBrowserTarget::SendError(int id,
                                      int code,
                                      const std::string& message) {
  base::DictionaryValue reply;
  reply.SetInteger("id", id);
  std::unique_ptr<base::DictionaryValue> error(new base::DictionaryValue());
  error->SetInteger("code", code);
  error->SetString("message", message);
  reply.Set("error", std::move(error));
  send_(ToJson(reply));
}

void DevToolsBrowserTarget::SendEvent(
    const std::string& method,
    std::unique_ptr<base::DictionaryValue> params,
    const std::string& session_id) {
  base::DictionaryValue event;
  event.SetString("method", method);
  event.Set("params", std::move(params));
  // Events for the connection itself carry no sessionId; with one, the client takes the event as
  // belonging to that session.
  if (!session_id.empty())
    event.SetString("sessionId", session_id);
  send_(ToJson(event));
}

// Handles one message from the connection. A message with a sessionId is routed and nothing below
// that block sees it; otherwise the method name is compared with those served here, and an unknown
// one ends in the error at the bottom. A command without a readable id is refused with id 0.
void DevToolsBrowserTarget::HandleMessage(const std::string& message) {
  std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
  base::DictionaryValue* command = nullptr;
  int id = 0;
  std::string method;
  if (!parsed || !parsed->GetAsDictionary(&command) ||
      !command->GetInteger("id", &id) ||
      !command->GetString("method", &method)) {
    SendError(id, kInvalidRequest,
              "Message must be an object with a number id and a method");
    return;
  }
  std::string session_id;
  if (command->GetString("sessionId", &session_id)) {
    auto it = sessions_.find(session_id);
    if (it == sessions_.end()) {
      SendError(id, kServerError, "No session with given id");
      return;
    }
    // The id is this connection's own routing mark, so it comes off before the command reaches the
    // page; Session puts it back on the answers.
    command->Remove("sessionId", nullptr);
    if (it->second->tab()) {
      base::DictionaryValue empty;
      base::DictionaryValue* params = &empty;
      command->GetDictionary("params", &params);
      HandleTabMessage(it->second.get(), id, method, *params);
      return;
    }
    // The command may end the session, which makes the iterator invalid, so nothing may use it
    // after this call.
    it->second->host()->DispatchProtocolMessage(it->second.get(),
                                                ToJson(*command));
    return;
  }
  base::DictionaryValue empty;
  base::DictionaryValue* params = &empty;
  command->GetDictionary("params", &params);
  std::unique_ptr<base::DictionaryValue> result(new base::DictionaryValue());

  if (method == "Browser.getVersion") {
    result->SetString("protocolVersion", "1.3");
    // Without a content client, product and userAgent are empty strings, but the members are still
    // there.
    result->SetString("product", GetContentClient()
                                     ? GetContentClient()->GetProduct()
                                     : std::string());
    result->SetString("revision", std::string());
    result->SetString("userAgent", GetContentClient()
                                       ? GetContentClient()->GetUserAgent()
                                       : std::string());
    result->SetString("jsVersion", std::string());
    SendResult(id, std::move(result));
    return;
  }
  if (method == "Browser.close") {
    // Each page's window closes, as its user closing it would; the app
    // ends when the last one has.
    SendResult(id, nullptr);
    // The answer is already out at this point, since closing the pages can end the app and the
    // connection with it.
    for (const auto& host : DevToolsAgentHost::GetOrCreateAll())
      host->Close();
    return;
  }
  if (method == "Target.getTargets") {
    std::unique_ptr<base::ListValue> infos(new base::ListValue());
    // Lists pages only: the tab targets and the browser's own target aren't in the answer. Pages
    // without a host get one here, so that each has an id.
    for (const auto& host : DevToolsAgentHost::GetOrCreateAll())
      infos->Append(TargetInfo(host.get()));
    result->Set("targetInfos", std::move(infos));
    SendResult(id, std::move(result));
    return;
  }
  if (method == "Target.setDiscoverTargets") {
    bool discover = false;
    if (!params->GetBoolean("discover", &discover)) {
      SendError(id, kInvalidParams, "discover: boolean value expected");
      return;
    }
    // The pages there are now, before the answer; later ones are
    // announced when the protocol opens them.
    if (discover && !discover_targets_) {
      // This connection's own target, attached already.
      auto browser = std::make_unique<base::DictionaryValue>();
      browser->SetString("targetId", "browser");
      browser->SetString("type", "browser");
      browser->SetString("title", std::string());
      browser->SetString("url", std::string());
      browser->SetBoolean("attached", true);
      browser->SetBoolean("canAccessOpener", false);
      auto event = std::make_unique<base::DictionaryValue>();
      event->Set("targetInfo", std::move(browser));
      SendEvent("Target.targetCreated", std::move(event));
      // GetOrCreateAll gives hosts to pages whose creation task is still waiting, and that task
      // then finds the host and stays silent, so this connection doesn't hear of such a page
      // twice.
      for (const auto& host : DevToolsAgentHost::GetOrCreateAll()) {
        std::unique_ptr<base::DictionaryValue> event(
            new base::DictionaryValue());
        event->Set("targetInfo", TargetInfo(host.get()));
        SendEvent("Target.targetCreated", std::move(event));
      }
    }
    // Set after the loop. Asking again with discover true announces nothing anew; turning it off
    // and on again repeats the whole list.
    discover_targets_ = discover;
    SendResult(id, nullptr);
    return;
  }
  if (method == "Target.getBrowserContexts") {
    result->Set("browserContextIds", std::make_unique<base::ListValue>());
    SendResult(id, std::move(result));
    return;
  }
  if (method == "Target.setAutoAttach") {
    bool auto_attach = false;
    bool flatten = false;
    params->GetBoolean("autoAttach", &auto_attach);
    params->GetBoolean("flatten", &flatten);
    // flatten matters only when attaching is switched on; a command that switches it off passes
    // without it.
    if (auto_attach && !flatten) {
      SendError(id, kInvalidParams,
                "Only flat sessions are served: pass flatten: true");
      return;
    }
    // A filter that leaves pages out asks for their tabs.
    auto_attach_tabs_ = false;
    base::ListValue* filter = nullptr;
    base::DictionaryValue* first = nullptr;
    std::string type;
    bool exclude = false;
    // Only the first filter entry counts. [{"type":"page","exclude":true},{}] selects tabs, while
    // the same entry in second place leaves auto_attach_tabs_ false and pages are attached
    // directly.
    if (params->GetList("filter", &filter) &&
        filter->GetDictionary(0, &first) && first->GetString("type", &type) &&
        type == "page" && first->GetBoolean("exclude", &exclude) && exclude) {
      auto_attach_tabs_ = true;
    }
    // Switching this off affects only pages that come later; sessions that are attached already
    // stay.
    auto_attach_ = auto_attach;
    // The pages there are are attached before the answer, as clients that
    // wait for them expect.
    if (auto_attach_) {
      for (const auto& host : DevToolsAgentHost::GetOrCreateAll())
        AutoAttach(host);
    }
    SendResult(id, nullptr);
    return;
  }
  if (method == "Target.createTarget") {
    std::string url;
    params->GetString("url", &url);
    // A missing or empty url opens about:blank. An invalid one never reaches the delegate and gets
    // the same error as a failed creation.
    GURL gurl(url.empty() ? "about:blank" : url);
    std::unique_ptr<DevToolsTarget> target =
        manager_delegate_ && gurl.is_valid()
            ? manager_delegate_->CreateNewTarget(gurl)
            : nullptr;
    if (!target) {
      SendError(id, kServerError, "Failed to open a new tab");
      return;
    }
    result->SetString("targetId", target->GetId());
    SendResult(id, std::move(result));
    // When the new page has its host already, the task posted by WebContentsCreated stays silent
    // about it, so the events are sent here, after the answer that gives the client the target's
    // id.
    scoped_refptr<DevToolsAgentHost> host =
        DevToolsAgentHost::GetForId(target->GetId());
    if (host && discover_targets_) {
      std::unique_ptr<base::DictionaryValue> event(new base::DictionaryValue());
      event->Set("targetInfo", TargetInfo(host.get()));
      SendEvent("Target.targetCreated", std::move(event));
    }
    if (host && auto_attach_)
      AutoAttach(host);
    return;
  }
  std::string target_id;
  params->GetString("targetId", &target_id);
  if (method == "Target.closeTarget" || method == "Target.activateTarget" ||
      method == "Target.attachToTarget") {
    scoped_refptr<DevToolsAgentHost> host =
        DevToolsAgentHost::GetForId(target_id);
    // GetForId may return a host that is only kept alive by a reference while its page has gone;
    // for the client that is the same as no target.
    if (!host || !host->GetWebContents()) {
      SendError(id, kInvalidParams, "No target with given id found");
      return;
    }
    if (method == "Target.closeTarget") {
      // success reports that the page was asked to close. Its end is announced later through
      // TargetDestroyed.
      result->SetBoolean("success", host->Close());
      SendResult(id, std::move(result));
    } else if (method == "Target.activateTarget") {
      host->Activate();
      SendResult(id, nullptr);
    } else {
      bool flatten = false;
      params->GetBoolean("flatten", &flatten);
      if (!flatten) {
        SendError(id, kInvalidParams,
                  "Only flat sessions are served: pass flatten: true");
        return;
      }
      // The answer goes before the event, as clients expect; the session
      // is ready for messages once the answer is read.
      const std::string session_id = base::GenerateGUID();
      result->SetString("sessionId", session_id);
      SendResult(id, std::move(result));
      Session* session =
          new Session(this, session_id, host, false, std::string());
      // In the map before AttachClient, so that SessionClosed finds the session if the page
      // detaches it.
      sessions_[session_id].reset(session);
      host->AttachClient(session);
      std::unique_ptr<base::DictionaryValue> event(new base::DictionaryValue());
      event->SetString("sessionId", session_id);
      event->Set("targetInfo", TargetInfo(host.get()));
      event->SetBoolean("waitingForDebugger", false);
      SendEvent("Target.attachedToTarget", std::move(event));
    }
    return;
  }
  if (method == "Target.detachFromTarget") {
    std::string session_id;
    params->GetString("sessionId", &session_id);
    auto it = sessions_.find(session_id);
    if (it == sessions_.end()) {
      SendError(id, kInvalidParams, "No session with given id");
      return;
    }
    SendResult(id, nullptr);
    // A tab session isn't a client of the host, so its event and removal are done here. For a page
    // session, DetachClient leads to AgentHostClosed, which does both and erases the entry, so the
    // iterator is dead afterwards.
    if (it->second->tab()) {
      auto event = std::make_unique<base::DictionaryValue>();
      event->SetString("sessionId", session_id);
      event->SetString("targetId", it->second->host()->GetId() + kTabSuffix);
      SendEvent("Target.detachedFromTarget", std::move(event));
      SessionClosed(session_id);
      return;
    }
    // Tells the client through the session's AgentHostClosed.
    it->second->host()->DetachClient(it->second.get());
    return;
  }
  SendError(id, kMethodNotFound, "'" + method + "' wasn't found");
}

}  // namespace content
