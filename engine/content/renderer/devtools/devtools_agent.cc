#include "content/renderer/devtools/devtools_agent.h"

#include <chrono>
#include <utility>
#include <vector>

#include "base/base64.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string16.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_view.h"
#include "content/common/devtools_messages.h"
#include "content/public/common/content_client.h"
#include "content/public/renderer/content_renderer_client.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "content/renderer/devtools/devtools_message_queue.h"
#include "ipc/ipc_message_macros.h"
#include "ui/gfx/codec/jpeg_codec.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "v8-inspector.h"

namespace content {

namespace {

// JSON-RPC codes of the protocol.
const int kMethodNotFound = -32601;
const int kServerError = -32000;

// How long the paused loop waits for a message before it looks again
// whether anyone is still there to resume it.
const int kPausedWaitMs = 100;

std::map<int, DevToolsAgent*>& Agents() {
  static auto* agents = new std::map<int, DevToolsAgent*>();
  return *agents;
}

v8_inspector::StringView View(const std::string& text) {
  return v8_inspector::StringView(reinterpret_cast<const uint8_t*>(text.data()),
                                  text.size());
}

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

std::string ContextAux(bool is_default, const char* type, int frame_id) {
  return std::string("{\"isDefault\":") + (is_default ? "true" : "false") +
         ",\"type\":\"" + type + "\",\"frameId\":\"" +
         std::to_string(frame_id) + "\"}";
}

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

  // The embedder's context goes in the group of one live view: the first
  // that makes a main-frame context, then another when that view goes.
  void ShowEmbedderContextIn(int group_id) {
    if (embedder_group_ || !inspector_)
      return;
    ContentRendererClient* client =
        GetContentClient() ? GetContentClient()->renderer() : nullptr;
    if (!client)
      return;
    v8::HandleScope scope(isolate_);
    std::string name;
    v8::Local<v8::Context> context =
        client->GetInspectableContext(isolate_, &name);
    if (context.IsEmpty())
      return;
    const std::string aux = ContextAux(false, "node", group_id);
    v8_inspector::V8ContextInfo info(context, group_id, View(name));
    info.auxData = View(aux);
    inspector_->contextCreated(info);
    embedder_context_.Reset(isolate_, context);
    embedder_group_ = group_id;
  }
  void ViewGone(int group_id) {
    if (embedder_group_ != group_id || embedder_context_.IsEmpty())
      return;
    v8::HandleScope scope(isolate_);
    inspector_->contextDestroyed(embedder_context_.Get(isolate_));
    embedder_context_.Reset();
    embedder_group_ = 0;
    for (const auto& entry : Agents()) {
      if (entry.first != group_id) {
        ShowEmbedderContextIn(entry.first);
        break;
      }
    }
  }

  // V8InspectorClient:
  v8::Local<v8::Context> ensureDefaultContextInGroup(int group_id) override {
    auto it = default_contexts_.find(group_id);
    if (it == default_contexts_.end())
      return v8::Local<v8::Context>();
    return it->second.Get(isolate_);
  }

  // Script is paused: only the sessions' messages are served, until a
  // session resumes, the last session of the page goes or the browser does.
  void runMessageLoopOnPause(int group_id) override {
    if (paused_)
      return;
    paused_ = true;
    quit_ = false;
    DevToolsMessageQueue* queue = DevToolsMessageQueue::Get();
    while (!quit_) {
      DevToolsAgent::DrainQueue();
      if (quit_ || !DevToolsAgent::HasSessions(group_id) || queue->closed())
        break;
      queue->Wait(kPausedWaitMs);
    }
    paused_ = false;
  }
  void quitMessageLoopOnPause() override { quit_ = true; }

  double currentTimeMS() override {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

 private:
  std::map<int, v8::Global<v8::Context>> default_contexts_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<v8_inspector::V8Inspector> inspector_;
  v8::Global<v8::Context> embedder_context_;
  int embedder_group_ = 0;
  bool paused_ = false;
  bool quit_ = false;
};

std::string ToJson(const base::Value& value) {
  std::string json;
  base::JSONWriter::Write(value, &json);
  return json;
}

}  // namespace

// One client's inspector session, with the engine's own renderer-side
// methods (DOM, Page.captureScreenshot) before V8's.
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
    v8::HandleScope scope(RendererInspector::Get()->isolate());
    if (HandleEngineCommand(message))
      return;
    const base::string16 text = base::UTF8ToUTF16(message);
    session_->dispatchProtocolMessage(v8_inspector::StringView(
        reinterpret_cast<const uint16_t*>(text.data()), text.size()));
  }

  // V8Inspector::Channel:
  void sendResponse(
      int call_id,
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    Send(ToUTF8(message->string()));
  }
  void sendNotification(
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    Send(ToUTF8(message->string()));
  }
  void flushProtocolNotifications() override {}

 private:
  void Send(const std::string& message) {
    agent_->Send(new DevToolsAgentHostMsg_Message(agent_->routing_id(),
                                                  session_id_, message));
  }

  void SendResult(int id, std::unique_ptr<base::DictionaryValue> result) {
    base::DictionaryValue reply;
    reply.SetInteger("id", id);
    reply.Set("result", std::move(result));
    Send(ToJson(reply));
  }

  void SendError(int id, int code, const std::string& text) {
    base::DictionaryValue reply;
    reply.SetInteger("id", id);
    auto error = std::make_unique<base::DictionaryValue>();
    error->SetInteger("code", code);
    error->SetString("message", text);
    reply.Set("error", std::move(error));
    Send(ToJson(reply));
  }

  bool HandleEngineCommand(const std::string& message) {
    // Only messages that name an engine domain are parsed here.
    if (message.find("\"DOM.") == std::string::npos &&
        message.find("\"Page.captureScreenshot\"") == std::string::npos) {
      return false;
    }
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
    base::DictionaryValue* command = nullptr;
    int id = 0;
    std::string method;
    if (!parsed || !parsed->GetAsDictionary(&command) ||
        !command->GetInteger("id", &id) ||
        !command->GetString("method", &method)) {
      return false;
    }
    base::DictionaryValue empty;
    base::DictionaryValue* params = &empty;
    command->GetDictionary("params", &params);
    if (method == "Page.captureScreenshot") {
      CaptureScreenshot(id, *params);
      return true;
    }
    if (method.compare(0, 4, "DOM.") != 0)
      return false;
    const std::string name = method.substr(4);
    if (name == "enable" || name == "disable") {
      SendResult(id, std::make_unique<base::DictionaryValue>());
      return true;
    }
    blink::WebView* view = agent_->render_view()->GetWebView();
    blink::WebFrame* frame = view ? view->mainFrame() : nullptr;
    if (!frame || !frame->isWebLocalFrame()) {
      SendError(id, kServerError, "Document is not available");
      return true;
    }
    v8::Local<v8::Value> value;
    std::string object_id;
    if (params->GetString("objectId", &object_id)) {
      std::unique_ptr<v8_inspector::StringBuffer> error;
      v8::Local<v8::Context> context;
      if (!session_->unwrapObject(&error, View(object_id), &value, &context,
                                  nullptr)) {
        SendError(id, kServerError, "Could not find object with given id");
        return true;
      }
    }
    const std::string answer =
        frame->toWebLocalFrame()->inspectDOM(name, ToJson(*params), value);
    if (answer.empty())
      return false;  // Not served: V8 answers "not found".
    std::unique_ptr<base::Value> result = base::JSONReader::Read(answer);
    base::DictionaryValue* dict = nullptr;
    std::string error;
    if (!result || !result->GetAsDictionary(&dict)) {
      SendError(id, kServerError, "Internal error");
    } else if (dict->GetString("error", &error)) {
      SendError(id, kServerError, error);
    } else {
      SendResult(id,
                 std::unique_ptr<base::DictionaryValue>(
                     static_cast<base::DictionaryValue*>(result.release())));
    }
    return true;
  }

  void CaptureScreenshot(int id, const base::DictionaryValue& params) {
    ContentRendererClient* client =
        GetContentClient() ? GetContentClient()->renderer() : nullptr;
    SkBitmap bitmap;
    if (!client || !client->PaintViewSnapshot(agent_->render_view(), &bitmap)) {
      SendError(id, kServerError, "Unable to capture screenshot");
      return;
    }
    std::string format = "png";
    params.GetString("format", &format);
    int quality = 80;
    params.GetInteger("quality", &quality);
    std::vector<unsigned char> encoded;
    bool ok = false;
    if (format == "jpeg") {
      ok = gfx::JPEGCodec::Encode(bitmap, std::max(0, std::min(quality, 100)),
                                  &encoded);
    } else if (format == "png") {
      ok = gfx::PNGCodec::EncodeBGRASkBitmap(bitmap, false, &encoded);
    } else {
      SendError(id, -32602, "Unsupported image format: " + format);
      return;
    }
    if (!ok || encoded.empty()) {
      SendError(id, kServerError, "Unable to capture screenshot");
      return;
    }
    std::string data;
    base::Base64Encode(
        std::string_view(reinterpret_cast<const char*>(encoded.data()),
                         encoded.size()),
        &data);
    auto result = std::make_unique<base::DictionaryValue>();
    result->SetString("data", data);
    SendResult(id, std::move(result));
  }

  DevToolsAgent* agent_;
  const int session_id_;
  std::unique_ptr<v8_inspector::V8InspectorSession> session_;
};

DevToolsAgent::DevToolsAgent(RenderView* render_view)
    : RenderViewObserver(render_view) {
  Agents()[routing_id()] = this;
  static bool filter_added = false;
  if (!filter_added && RenderThread::Get() && base::MessageLoop::current()) {
    filter_added = true;
    RenderThread::Get()->AddFilter(
        new DevToolsMessageFilter(base::MessageLoop::current()->task_runner()));
  }
}

DevToolsAgent::~DevToolsAgent() {
  sessions_.clear();
  for (auto it = Agents().begin(); it != Agents().end(); ++it) {
    if (it->second == this) {
      const int group_id = it->first;
      Agents().erase(it);
      if (RendererInspector::Get()->inspector())
        RendererInspector::Get()->ViewGone(group_id);
      break;
    }
  }
}

// static
void DevToolsAgent::ContextCreated(int view_routing_id,
                                   v8::Local<v8::Context> context,
                                   bool main_frame) {
  RendererInspector* renderer = RendererInspector::Get();
  v8_inspector::V8Inspector* inspector =
      renderer->EnsureFor(context->GetIsolate());
  const std::string name = main_frame ? "main" : "frame";
  const std::string aux = ContextAux(main_frame, "default", view_routing_id);
  v8_inspector::V8ContextInfo info(context, view_routing_id, View(name));
  info.auxData = View(aux);
  inspector->contextCreated(info);
  if (main_frame) {
    renderer->SetDefaultContext(view_routing_id, context);
    renderer->ShowEmbedderContextIn(view_routing_id);
  }
}

// static
void DevToolsAgent::ContextDestroyed(v8::Local<v8::Context> context) {
  if (v8_inspector::V8Inspector* inspector =
          RendererInspector::Get()->inspector()) {
    RendererInspector::Get()->ForgetContext(context);
    inspector->contextDestroyed(context);
  }
}

// static
void DevToolsAgent::DrainQueue() {
  DevToolsQueuedMessage message;
  while (DevToolsMessageQueue::Get()->TakeOne(&message)) {
    auto it = Agents().find(message.routing_id);
    if (it == Agents().end())
      continue;
    switch (message.kind) {
      case DevToolsQueuedMessage::kAttach:
        it->second->OnAttach(message.session_id);
        break;
      case DevToolsQueuedMessage::kDispatch:
        it->second->OnDispatch(message.session_id, message.message);
        break;
      case DevToolsQueuedMessage::kDetach:
        it->second->OnDetach(message.session_id);
        break;
    }
  }
}

// static
bool DevToolsAgent::HasSessions(int routing_id) {
  auto it = Agents().find(routing_id);
  return it != Agents().end() && !it->second->sessions_.empty();
}

bool DevToolsAgent::OnMessageReceived(const IPC::Message& message) {
  // Without the queue's filter (no render thread), straight from the view.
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
  // A session that goes while script is paused resumes it (V8 does when the
  // session's debugger ends).
  sessions_.erase(session_id);
}

}  // namespace content
