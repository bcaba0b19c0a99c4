#include "content/renderer/devtools/devtools_agent.h"

#include <utility>

#include "base/strings/string16.h"
#include "base/strings/utf_string_conversions.h"
#include "content/common/devtools_messages.h"
#include "ipc/ipc_message_macros.h"
#include "v8-inspector.h"

namespace content {

namespace {

// The renderer's one inspector, made with the first script context.
class RendererInspector : public v8_inspector::V8InspectorClient {
 public:
  static RendererInspector* Get() {
    static RendererInspector* inspector = new RendererInspector();
    return inspector;
  }

  v8_inspector::V8Inspector* inspector() const { return inspector_.get(); }

  v8_inspector::V8Inspector* EnsureFor(v8::Isolate* isolate) {
    if (!inspector_) {
      isolate_ = isolate;
      inspector_ = v8_inspector::V8Inspector::create(isolate, this);
    }
    return inspector_.get();
  }

  v8::Isolate* isolate() const { return isolate_; }

  // Each group's main-frame context: where an evaluation without a context
  // id runs.
  void SetDefaultContext(int group_id, v8::Local<v8::Context> context) {
    default_contexts_[group_id].Reset(isolate_, context);
  }
  void ForgetContext(v8::Local<v8::Context> context) {
    for (auto it = default_contexts_.begin(); it != default_contexts_.end();) {
      if (it->second == context)
        it = default_contexts_.erase(it);
      else
        ++it;
    }
  }

  // V8InspectorClient:
  v8::Local<v8::Context> ensureDefaultContextInGroup(int group_id) override {
    auto it = default_contexts_.find(group_id);
    if (it == default_contexts_.end())
      return v8::Local<v8::Context>();
    return it->second.Get(isolate_);
  }

 private:
  std::map<int, v8::Global<v8::Context>> default_contexts_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<v8_inspector::V8Inspector> inspector_;
};

std::string ToUTF8(const v8_inspector::StringView& view) {
  if (view.is8Bit()) {
    // Latin-1.
    std::string out;
    out.reserve(view.length());
    for (size_t i = 0; i < view.length(); ++i) {
      const uint8_t c = view.characters8()[i];
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }
  return base::UTF16ToUTF8(
      base::string16(reinterpret_cast<const base::char16*>(view.characters16()),
                     view.length()));
}

}  // namespace

// One client's inspector session.
class DevToolsAgent::Session : public v8_inspector::V8Inspector::Channel {
 public:
  Session(DevToolsAgent* agent, int session_id)
      : agent_(agent), session_id_(session_id) {}

  void Connect(v8_inspector::V8Inspector* inspector, int group_id) {
    session_ = inspector->connect(group_id, this, v8_inspector::StringView());
  }

  void Dispatch(const std::string& message) {
    if (!session_)
      return;
    const base::string16 text = base::UTF8ToUTF16(message);
    v8::HandleScope scope(RendererInspector::Get()->isolate());
    session_->dispatchProtocolMessage(v8_inspector::StringView(
        reinterpret_cast<const uint16_t*>(text.data()), text.size()));
  }

  // V8Inspector::Channel:
  void sendResponse(
      int call_id,
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    Send(std::move(message));
  }
  void sendNotification(
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    Send(std::move(message));
  }
  void flushProtocolNotifications() override {}

 private:
  void Send(std::unique_ptr<v8_inspector::StringBuffer> message) {
    agent_->Send(new DevToolsAgentHostMsg_Message(
        agent_->routing_id(), session_id_, ToUTF8(message->string())));
  }

  DevToolsAgent* agent_;
  const int session_id_;
  std::unique_ptr<v8_inspector::V8InspectorSession> session_;
};

DevToolsAgent::DevToolsAgent(RenderView* render_view)
    : RenderViewObserver(render_view) {}

DevToolsAgent::~DevToolsAgent() = default;

// static
void DevToolsAgent::ContextCreated(int view_routing_id,
                                   v8::Local<v8::Context> context,
                                   bool main_frame) {
  v8_inspector::V8Inspector* inspector =
      RendererInspector::Get()->EnsureFor(context->GetIsolate());
  const std::string name = main_frame ? "main" : "frame";
  const std::string aux = std::string("{\"isDefault\":") +
                          (main_frame ? "true" : "false") +
                          ",\"type\":\"default\",\"frameId\":\"" +
                          std::to_string(view_routing_id) + "\"}";
  v8_inspector::V8ContextInfo info(
      context, view_routing_id,
      v8_inspector::StringView(reinterpret_cast<const uint8_t*>(name.data()),
                               name.size()));
  info.auxData = v8_inspector::StringView(
      reinterpret_cast<const uint8_t*>(aux.data()), aux.size());
  inspector->contextCreated(info);
  if (main_frame)
    RendererInspector::Get()->SetDefaultContext(view_routing_id, context);
}

// static
void DevToolsAgent::ContextDestroyed(v8::Local<v8::Context> context) {
  if (v8_inspector::V8Inspector* inspector =
          RendererInspector::Get()->inspector()) {
    RendererInspector::Get()->ForgetContext(context);
    inspector->contextDestroyed(context);
  }
}

bool DevToolsAgent::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(DevToolsAgent, message)
  IPC_MESSAGE_HANDLER(DevToolsAgentMsg_Attach, OnAttach)
  IPC_MESSAGE_HANDLER(DevToolsAgentMsg_Dispatch, OnDispatch)
  IPC_MESSAGE_HANDLER(DevToolsAgentMsg_Detach, OnDetach)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void DevToolsAgent::OnAttach(int session_id) {
  if (sessions_.count(session_id))
    return;
  RendererInspector* renderer = RendererInspector::Get();
  if (!renderer->inspector()) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (!isolate)
      return;
    renderer->EnsureFor(isolate);
  }
  std::unique_ptr<Session> session(new Session(this, session_id));
  session->Connect(renderer->inspector(), routing_id());
  sessions_[session_id] = std::move(session);
}

void DevToolsAgent::OnDispatch(int session_id, const std::string& message) {
  auto it = sessions_.find(session_id);
  if (it != sessions_.end())
    it->second->Dispatch(message);
}

void DevToolsAgent::OnDetach(int session_id) {
  sessions_.erase(session_id);
}

}  // namespace content
