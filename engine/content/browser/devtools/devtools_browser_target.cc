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
const int kServerError = -32000;

std::unique_ptr<base::DictionaryValue> TargetInfo(DevToolsAgentHost* host) {
  std::unique_ptr<base::DictionaryValue> info(new base::DictionaryValue());
  info->SetString("targetId", host->GetId());
  info->SetString("type", "page");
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

const char* const DevToolsBrowserTarget::kBrowserMethods[] = {"getVersion",
                                                              nullptr};
const char* const DevToolsBrowserTarget::kTargetMethods[] = {
    "getTargets",     "setDiscoverTargets", "getBrowserContexts",
    "createTarget",   "closeTarget",        "activateTarget",
    "attachToTarget", "detachFromTarget",   "setAutoAttach",
    nullptr};

// A flat session: one page's protocol on the browser connection, its
// messages tagged with the session's id.
class DevToolsBrowserTarget::Session : public DevToolsAgentHostClient {
 public:
  Session(DevToolsBrowserTarget* owner,
          const std::string& id,
          scoped_refptr<DevToolsAgentHost> host)
      : owner_(owner), id_(id), host_(std::move(host)) {}

  DevToolsAgentHost* host() const { return host_.get(); }

  void DispatchProtocolMessage(DevToolsAgentHost* agent_host,
                               const std::string& message) override {
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
    base::DictionaryValue* dict = nullptr;
    if (!parsed || !parsed->GetAsDictionary(&dict))
      return;
    dict->SetString("sessionId", id_);
    owner_->send_(ToJson(*dict));
  }

  void AgentHostClosed(DevToolsAgentHost* agent_host,
                       bool replaced_with_another_client) override {
    std::unique_ptr<base::DictionaryValue> params(new base::DictionaryValue());
    params->SetString("sessionId", id_);
    params->SetString("targetId", agent_host->GetId());
    owner_->SendEvent("Target.detachedFromTarget", std::move(params));
    owner_->SessionClosed(id_);  // Deletes this later.
  }

 private:
  DevToolsBrowserTarget* owner_;
  const std::string id_;
  scoped_refptr<DevToolsAgentHost> host_;
};

DevToolsBrowserTarget::DevToolsBrowserTarget(
    SendCallback send,
    DevToolsManagerDelegate* manager_delegate)
    : send_(std::move(send)), manager_delegate_(manager_delegate) {}

DevToolsBrowserTarget::~DevToolsBrowserTarget() {
  // The connection has gone: detaching says nothing more, and SessionClosed
  // finds nothing to delete while the sessions are taken out.
  send_ = [](const std::string&) {};
  std::map<std::string, std::unique_ptr<Session>> sessions;
  sessions.swap(sessions_);
  for (auto& entry : sessions)
    entry.second->host()->DetachClient(entry.second.get());
}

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
    std::unique_ptr<base::DictionaryValue> params) {
  base::DictionaryValue event;
  event.SetString("method", method);
  event.Set("params", std::move(params));
  send_(ToJson(event));
}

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
    command->Remove("sessionId", nullptr);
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
  if (method == "Target.getTargets") {
    std::unique_ptr<base::ListValue> infos(new base::ListValue());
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
    SendResult(id, nullptr);
    // The pages there are now; later ones are not announced.
    if (discover && !discover_targets_) {
      for (const auto& host : DevToolsAgentHost::GetOrCreateAll()) {
        std::unique_ptr<base::DictionaryValue> event(
            new base::DictionaryValue());
        event->Set("targetInfo", TargetInfo(host.get()));
        SendEvent("Target.targetCreated", std::move(event));
      }
    }
    discover_targets_ = discover;
    return;
  }
  if (method == "Target.getBrowserContexts") {
    result->Set("browserContextIds", std::make_unique<base::ListValue>());
    SendResult(id, std::move(result));
    return;
  }
  if (method == "Target.setAutoAttach") {
    // Pages run in their own renderers: there is nothing to auto-attach.
    SendResult(id, nullptr);
    return;
  }
  if (method == "Target.createTarget") {
    std::string url;
    params->GetString("url", &url);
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
    return;
  }
  std::string target_id;
  params->GetString("targetId", &target_id);
  if (method == "Target.closeTarget" || method == "Target.activateTarget" ||
      method == "Target.attachToTarget") {
    scoped_refptr<DevToolsAgentHost> host =
        DevToolsAgentHost::GetForId(target_id);
    if (!host || !host->GetWebContents()) {
      SendError(id, kInvalidParams, "No target with given id found");
      return;
    }
    if (method == "Target.closeTarget") {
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
      const std::string session_id = base::GenerateGUID();
      Session* session = new Session(this, session_id, host);
      sessions_[session_id].reset(session);
      host->AttachClient(session);
      result->SetString("sessionId", session_id);
      SendResult(id, std::move(result));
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
    // Tells the client through the session's AgentHostClosed.
    it->second->host()->DetachClient(it->second.get());
    return;
  }
  SendError(id, kMethodNotFound, "'" + method + "' wasn't found");
}

}  // namespace content
