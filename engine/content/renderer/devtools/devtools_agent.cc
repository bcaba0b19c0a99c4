/*
 * Carries the debugging protocol between the browser's clients and V8's inspector, with one agent
 * per view. Attach, dispatch and detach messages come from a queue that DrainQueue empties, or
 * straight from the view's route, and find their session by id. A session answers the engine's own
 * commands first and passes the rest to V8, whose answers leave by the same Send. A view's routing
 * id is both its key in the shared agent map and its context group in the inspector. Isolated
 * worlds belong to the agent, so its sessions share them, and a new main-frame context rebuilds
 * them before new-document scripts run.
 */
#include "content/renderer/devtools/devtools_agent.h"

#include <set>
#include <utility>
#include <vector>

#include "base/base64.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string16.h"
#include "base/strings/string_util.h"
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
#include "content/renderer/devtools/renderer_inspector.h"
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

// Maps routing ids to live agents. The pointers are not owned: agents add themselves when built
// and take themselves out when destroyed. The map is never freed, so it stays usable while other
// statics are torn down at exit.
std::map<int, DevToolsAgent*>& Agents() {
  static auto* agents = new std::map<int, DevToolsAgent*>();
  return *agents;
}

// Needs an open handle scope. ToLocalChecked ends the process if the string cannot be made, so
// this suits short names such as ResolveNode's slot, not text from a client.
v8::Local<v8::String> V8Name(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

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

  bool network_enabled() const { return network_enabled_; }

  // The scripts of Page.addScriptToEvaluateOnNewDocument, in the new
  // document's main world or in the world they name, before its own.
  void RunNewDocumentScripts(v8::Local<v8::Context> main) {
    for (const auto& entry : new_document_scripts_)
      RunScript(entry.second, main);
  }

  void SendEvent(const std::string& method,
                 const base::DictionaryValue& params) {
    base::DictionaryValue event;
    event.SetString("method", method);
    // Copied because SendNetworkEvent passes the same dictionary to several sessions in turn.
    event.Set("params", std::unique_ptr<base::Value>(params.DeepCopy()));
    Send(ToJson(event));
  }

  // Must come before Dispatch, which drops messages while session_ is null. The group id has to be
  // the one ContextCreated registers the view's contexts under, or the session would not see them.
  void Connect(v8_inspector::V8Inspector* inspector, int group_id) {
    session_ = inspector->connect(group_id, this, v8_inspector::StringView());
  }

  void Dispatch(const std::string& message) {
    if (!session_)
      return;
    // The engine commands make local handles, such as the main context and the resolved node, and
    // these need an open scope.
    v8::HandleScope scope(RendererInspector::Get()->isolate());
    if (HandleEngineCommand(message))
      return;
    // The view passed to V8 does not own its characters, so this string must live until the
    // dispatch returns.
    const base::string16 text = base::UTF8ToUTF16(message);
    session_->dispatchProtocolMessage(v8_inspector::StringView(
        reinterpret_cast<const uint16_t*>(text.data()), text.size()));
  }

  // V8Inspector::Channel:
  void sendResponse(
      int call_id,
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    // erase returns 1 only for an id that ResolveNode marked, and removes the mark with the same
    // call. If command 7 was a DOM.resolveNode, its answer is reshaped once, and a later command
    // that reuses id 7 is passed on as it is.
    if (resolving_.erase(call_id)) {
      Send(Reshape(RendererInspector::ToUTF8(message->string())));
      return;
    }
    Send(RendererInspector::ToUTF8(message->string()));
  }
  void sendNotification(
      std::unique_ptr<v8_inspector::StringBuffer> message) override {
    Send(RendererInspector::ToUTF8(message->string()));
  }
  void flushProtocolNotifications() override {}

 private:
  // Engine replies, V8's answers and events all leave here. The session id goes with them because
  // several sessions can share the view's route.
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

  // Returns true when the command has been taken over, false when V8 should have it. True does not
  // mean that the answer has gone out: for DOM.resolveNode it follows later through sendResponse.
  bool HandleEngineCommand(const std::string& message) {
    // Only messages that name an engine domain are parsed here.
    if (message.find("\"DOM.") == std::string::npos &&
        message.find("\"Network.") == std::string::npos &&
        message.find("\"Page.captureScreenshot\"") == std::string::npos &&
        message.find("\"Page.createIsolatedWorld\"") == std::string::npos &&
        message.find("ScriptToEvaluateOnNewDocument\"") == std::string::npos) {
      return false;
    }
    // The text search can match by accident, for example a Runtime.evaluate whose expression
    // contains "DOM. in quotes. The parsed method decides, so such a command falls through to the
    // DOM. test below and goes on to V8.
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(message);
    base::DictionaryValue* command = nullptr;
    int id = 0;
    std::string method;
    if (!parsed || !parsed->GetAsDictionary(&command) ||
        !command->GetInteger("id", &id) ||
        !command->GetString("method", &method)) {
      return false;
    }
    // GetDictionary leaves the pointer alone when the command has no params, so the handlers then
    // read from this empty dictionary and keep their defaults.
    base::DictionaryValue empty;
    base::DictionaryValue* params = &empty;
    command->GetDictionary("params", &params);
    if (method == "Page.captureScreenshot") {
      CaptureScreenshot(id, *params);
      return true;
    }
    if (method == "Page.addScriptToEvaluateOnNewDocument") {
      NewDocumentScript script;
      std::string identifier;
      params->GetString("identifier", &identifier);
      params->GetString("source", &script.source);
      params->GetString("worldName", &script.world);
      bool now = false;
      params->GetBoolean("runImmediately", &now);
      // The sender chooses the identifier, and adding one that is already there replaces its
      // script. The script is stored whether or not it also runs now.
      new_document_scripts_[identifier] = script;
      if (now) {
        blink::WebView* view = agent_->render_view()->GetWebView();
        blink::WebFrame* frame = view ? view->mainFrame() : nullptr;
        v8::Local<v8::Context> main =
            frame ? frame->mainWorldScriptContext() : v8::Local<v8::Context>();
        // Without a main-world context there is nothing to run in yet. The command still succeeds,
        // and the script waits for the next main-frame context.
        if (!main.IsEmpty())
          RunScript(script, main);
      }
      SendResult(id, std::make_unique<base::DictionaryValue>());
      return true;
    }
    if (method == "Page.removeScriptToEvaluateOnNewDocument") {
      std::string identifier;
      params->GetString("identifier", &identifier);
      new_document_scripts_.erase(identifier);
      SendResult(id, std::make_unique<base::DictionaryValue>());
      return true;
    }
    if (method == "Page.createIsolatedWorld") {
      std::string name;
      params->GetString("worldName", &name);
      // Asking again for a name that exists gives the id of the existing world. An id of 0 stands
      // for failure.
      const int context_id = agent_->CreateWorld(name);
      if (!context_id) {
        SendError(id, kServerError, "Cannot create an isolated world");
        return true;
      }
      auto result = std::make_unique<base::DictionaryValue>();
      result->SetInteger("executionContextId", context_id);
      SendResult(id, std::move(result));
      return true;
    }
    if (method == "Network.enable" || method == "Network.disable") {
      // The flag belongs to this session alone: SendNetworkEvent skips sessions that have not set
      // it, while getResponseBody below works without it.
      network_enabled_ = method == "Network.enable";
      SendResult(id, std::make_unique<base::DictionaryValue>());
      return true;
    }
    if (method == "Network.getResponseBody") {
      std::string request;
      params->GetString("requestId", &request);
      const Load* load = agent_->FindLoad(request);
      if (!load) {
        SendError(id, kServerError, "No resource with given identifier found");
        return true;
      }
      // A known load that is still running gets a different error from an unknown one, so an
      // incomplete body is not handed out as the whole.
      if (!load->finished) {
        SendError(id, kServerError,
                  "No data found for resource with given identifier");
        return true;
      }
      auto result = std::make_unique<base::DictionaryValue>();
      // JSON strings must be valid UTF-8, so other bodies travel as base64 with the flag set. The
      // two bytes FF D8, for example, are not UTF-8 and go out as "/9g=".
      if (base::IsStringUTF8(load->body)) {
        result->SetString("body", load->body);
        result->SetBoolean("base64Encoded", false);
      } else {
        std::string data;
        base::Base64Encode(load->body, &data);
        result->SetString("body", data);
        result->SetBoolean("base64Encoded", true);
      }
      SendResult(id, std::move(result));
      return true;
    }
    // Whatever the branches above did not claim and is not a DOM method, such as an unlisted
    // Network method, is left to V8.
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
    if (name == "resolveNode") {
      ResolveNode(id, *params, frame->toWebLocalFrame());
      return true;
    }
    v8::Local<v8::Value> value;
    std::string object_id;
    // An objectId has meaning only to the inspector session that issued it. It is turned into the
    // live object here, because the JSON parameters cannot carry one; without an objectId the
    // value stays empty.
    if (params->GetString("objectId", &object_id)) {
      std::unique_ptr<v8_inspector::StringBuffer> error;
      v8::Local<v8::Context> context;
      if (!session_->unwrapObject(&error, RendererInspector::View(object_id),
                                  &value, &context, nullptr)) {
        SendError(id, kServerError, "Could not find object with given id");
        return true;
      }
    }
    const std::string answer =
        frame->toWebLocalFrame()->inspectDOM(name, ToJson(*params), value);
    if (answer.empty())
      return false;  // Not served: V8 answers "not found".
    // The answer is JSON text. An object with a string "error" becomes an error reply, another
    // object becomes the result as it stands, and anything else is reported as an internal error.
    std::unique_ptr<base::Value> result = base::JSONReader::Read(answer);
    base::DictionaryValue* dict = nullptr;
    std::string error;
    if (!result || !result->GetAsDictionary(&dict)) {
      SendError(id, kServerError, "Internal error");
    } else if (dict->GetString("error", &error)) {
      SendError(id, kServerError, error);
    } else {
      // GetAsDictionary has already proved the type, so the cast holds, and release moves the
      // object into the reply without a copy.
      SendResult(id,
                 std::unique_ptr<base::DictionaryValue>(
                     static_cast<base::DictionaryValue*>(result.release())));
    }
    return true;
  }

  // The inspector wraps the node in the context asked for: the node waits
  // under a one-time name there, an evaluation takes it, and the answer is
  // reshaped into resolveNode's.
  void ResolveNode(int id,
                   const base::DictionaryValue& params,
                   blink::WebLocalFrame* frame) {
    // Both parameters are looked up in the same way, nodeId first. With neither, 0 is looked up.
    int node_id = 0;
    if (!params.GetInteger("nodeId", &node_id))
      params.GetInteger("backendNodeId", &node_id);
    v8::Isolate* isolate = RendererInspector::Get()->isolate();
    v8::Local<v8::Value> node = frame->inspectedNode(node_id);
    if (node.IsEmpty()) {
      SendError(id, kServerError, "No node with given id found");
      return;
    }
    int context_id = 0;
    v8::Local<v8::Context> context;
    if (params.GetInteger("executionContextId", &context_id)) {
      if (!RendererInspector::Get()
               ->inspector()
               ->contextById(context_id)
               .ToLocal(&context)) {
        SendError(id, kServerError, "Cannot find context with specified id");
        return;
      }
    } else {
      // The evaluation has to run in the context where the node is parked, so the main world's own
      // id is fetched to go with it.
      context = frame->mainWorldScriptContext();
      context_id = v8_inspector::V8ContextInfo::executionContextId(context);
    }
    // The counter is shared by all sessions in the process, so two resolutions do not collide on a
    // global: the first uses __qvResolvedNode1, the second __qvResolvedNode2. DontEnum hides the
    // property from enumeration but leaves it deletable, which the expression below relies on to
    // remove it.
    static int next_slot = 0;
    const std::string slot = "__qvResolvedNode" + std::to_string(++next_slot);
    if (!context->Global()
             ->DefineOwnProperty(context, V8Name(isolate, slot), node,
                                 v8::DontEnum)
             .FromMaybe(false)) {
      SendError(id, kServerError, "Cannot resolve the node");
      return;
    }
    std::string group;
    params.GetString("objectGroup", &group);
    base::DictionaryValue evaluate;
    evaluate.SetInteger("id", id);
    evaluate.SetString("method", "Runtime.evaluate");
    auto eval_params = std::make_unique<base::DictionaryValue>();
    eval_params->SetString("expression", "(() => { const node = globalThis." +
                                             slot + "; delete globalThis." +
                                             slot + "; return node; })()");
    eval_params->SetInteger("contextId", context_id);
    if (!group.empty())
      eval_params->SetString("objectGroup", group);
    evaluate.Set("params", std::move(eval_params));
    // Marked before the dispatch, because V8 can call sendResponse from inside it. Marked
    // afterwards, the raw evaluation answer would already have gone to the client.
    resolving_.insert(id);
    const base::string16 text = base::UTF8ToUTF16(ToJson(evaluate));
    session_->dispatchProtocolMessage(v8_inspector::StringView(
        reinterpret_cast<const uint16_t*>(text.data()), text.size()));
  }

  // Runtime.evaluate's answer {result: {result}} as resolveNode's
  // {result: {object}}.
  std::string Reshape(const std::string& answer) {
    // For example {"id":7,"result":{"result":{"type":"object"}}} becomes
    // {"id":7,"result":{"object":{"type":"object"}}}. An error answer has no "result", so it is
    // returned unchanged.
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(answer);
    base::DictionaryValue* reply = nullptr;
    base::DictionaryValue* result = nullptr;
    std::unique_ptr<base::Value> object;
    if (!parsed || !parsed->GetAsDictionary(&reply) ||
        !reply->GetDictionary("result", &result) ||
        !result->Remove("result", &object)) {
      return answer;
    }
    // Remove has already moved the inner value into object, so Clear does not destroy it; it drops
    // what else the evaluation reported.
    result->Clear();
    result->Set("object", std::move(object));
    return ToJson(*reply);
  }

  void CaptureScreenshot(int id, const base::DictionaryValue& params) {
    ContentRendererClient* client =
        GetContentClient() ? GetContentClient()->renderer() : nullptr;
    SkBitmap bitmap;
    if (!client || !client->PaintViewSnapshot(agent_->render_view(), &bitmap)) {
      SendError(id, kServerError, "Unable to capture screenshot");
      return;
    }
    // PNG and quality 80 hold unless the parameters replace them, as a failed lookup leaves its
    // variable alone.
    std::string format = "png";
    params.GetString("format", &format);
    int quality = 80;
    params.GetInteger("quality", &quality);
    std::vector<unsigned char> encoded;
    bool ok = false;
    // Quality matters only for JPEG and is held to 0 to 100: 150 becomes 100 and -5 becomes 0.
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

  // An empty world selects the page's main world.
  struct NewDocumentScript {
    std::string source;
    std::string world;
  };

  void RunScript(const NewDocumentScript& script, v8::Local<v8::Context> main) {
    v8::Isolate* isolate = main->GetIsolate();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = main;
    if (!script.world.empty()) {
      // The world may be missing even after this call, since MakeWorld can fail. The lookup then
      // gives an empty handle and the script is skipped rather than run in the page's own world.
      agent_->MakeWorldIfNeeded(script.world, main);
      context = agent_->World(script.world);
      if (context.IsEmpty())
        return;
    }
    v8::Context::Scope inside(context);
    // What the script throws goes to the message listeners (the console and
    // Runtime.exceptionThrown), as a page script's would.
    v8::TryCatch try_catch(isolate);
    try_catch.SetVerbose(true);
    v8::Local<v8::String> source;
    v8::Local<v8::Script> compiled;
    // A script that does not compile is given up here without an error to the client, who may have
    // had its reply long before.
    if (!v8::String::NewFromUtf8(isolate, script.source.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(script.source.size()))
             .ToLocal(&source) ||
        !v8::Script::Compile(context, source).ToLocal(&compiled)) {
      return;
    }
    // The test only uses up Run's return value. A throw needs no handling here, since the verbose
    // TryCatch has reported it.
    compiled->Run(context).IsEmpty();
  }

  // Not owned. The agent owns its sessions and clears them in its destructor, so the pointer holds
  // for a session's whole life.
  DevToolsAgent* agent_;
  const int session_id_;
  std::map<std::string, NewDocumentScript> new_document_scripts_;
  bool network_enabled_ = false;
  // Ids of DOM.resolveNode commands whose evaluation is under way.
  std::set<int> resolving_;
  // Declared last, so it is destroyed first, while the members that the channel callbacks use
  // still exist.
  std::unique_ptr<v8_inspector::V8InspectorSession> session_;
};

DevToolsAgent::DevToolsAgent(RenderView* render_view)
    : RenderViewObserver(render_view) {
  Agents()[routing_id()] = this;
  // One filter serves every agent in the process. It is added by the first agent built while a
  // render thread and a message loop both exist; until then the flag stays false and the next
  // agent tries again.
  static bool filter_added = false;
  if (!filter_added && RenderThread::Get() && base::MessageLoop::current()) {
    filter_added = true;
    RenderThread::Get()->AddFilter(
        new DevToolsMessageFilter(base::MessageLoop::current()->task_runner()));
  }
}

DevToolsAgent::~DevToolsAgent() {
  // Sessions go before the worlds and before the view leaves the inspector, so V8 ends them while
  // their contexts are still registered.
  sessions_.clear();
  DropWorlds();
  // Searched by pointer rather than by id, so an entry that another agent has taken over under the
  // same id is left alone.
  for (auto it = Agents().begin(); it != Agents().end(); ++it) {
    if (it->second == this) {
      const int group_id = it->first;
      Agents().erase(it);
      if (RendererInspector::Get()->inspector()) {
        // The entry is already erased, so the second argument is the lowest id among the remaining
        // views, or 0 if this was the last.
        RendererInspector::Get()->ViewGone(
            group_id, Agents().empty() ? 0 : Agents().begin()->first);
      }
      break;
    }
  }
}

// static
void DevToolsAgent::ContextCreated(int view_routing_id,
                                   v8::Local<v8::Context> context,
                                   bool main_frame) {
  // Contexts are registered even when no session is attached, so that V8 can report them to a
  // session that enables the Runtime domain later.
  RendererInspector* renderer = RendererInspector::Get();
  v8_inspector::V8Inspector* inspector =
      renderer->EnsureFor(context->GetIsolate());
  const std::string name = main_frame ? "main" : "frame";
  const std::string aux =
      RendererInspector::ContextAux(main_frame, "default", view_routing_id);
  // The info holds string views, so name and aux must outlive the contextCreated call.
  v8_inspector::V8ContextInfo info(context, view_routing_id,
                                   RendererInspector::View(name));
  info.auxData = RendererInspector::View(aux);
  inspector->contextCreated(info);
  if (main_frame) {
    renderer->SetDefaultContext(view_routing_id, context);
    renderer->ShowEmbedderContextIn(view_routing_id);
    // The debugger's worlds again, for the new document.
    auto agent = Agents().find(view_routing_id);
    if (agent != Agents().end() && !agent->second->worlds_.empty()) {
      // The names are copied first because DropWorlds empties the map. With worlds "a" and "b",
      // both old contexts are reported destroyed, then two new ones are made against the new
      // document's context.
      std::vector<std::string> names;
      for (const auto& entry : agent->second->worlds_)
        names.push_back(entry.first);
      agent->second->DropWorlds();
      for (const std::string& name : names)
        agent->second->MakeWorld(name, context);
    }
    // Runs after the rebuild above. In the other order, MakeWorldIfNeeded would find the previous
    // document's world and a script naming it would run there.
    if (agent != Agents().end()) {
      for (const auto& session : agent->second->sessions_)
        session.second->RunNewDocumentScripts(context);
    }
  }
}

void DevToolsAgent::MakeWorldIfNeeded(const std::string& name,
                                      v8::Local<v8::Context> main) {
  // An existing world is kept with whatever scripts have left in it.
  if (!worlds_.count(name))
    MakeWorld(name, main);
}

// Gives an empty handle for an unknown name. The caller needs an open handle scope, since Get
// makes a new local handle.
v8::Local<v8::Context> DevToolsAgent::World(const std::string& name) {
  auto it = worlds_.find(name);
  return it == worlds_.end()
             ? v8::Local<v8::Context>()
             : it->second.Get(RendererInspector::Get()->isolate());
}

int DevToolsAgent::CreateWorld(const std::string& name) {
  v8_inspector::V8Inspector* inspector = RendererInspector::Get()->inspector();
  blink::WebView* view = render_view()->GetWebView();
  blink::WebFrame* frame = view ? view->mainFrame() : nullptr;
  if (!inspector || !frame)
    return 0;
  v8::Isolate* isolate = RendererInspector::Get()->isolate();
  v8::HandleScope scope(isolate);
  auto it = worlds_.find(name);
  if (it != worlds_.end())
    return v8_inspector::V8ContextInfo::executionContextId(
        it->second.Get(isolate));
  v8::Local<v8::Context> main = frame->mainWorldScriptContext();
  if (main.IsEmpty())
    return 0;
  MakeWorld(name, main);
  // MakeWorld returns nothing and leaves no entry when it fails, so a second lookup tells success
  // from failure.
  it = worlds_.find(name);
  return it == worlds_.end() ? 0
                             : v8_inspector::V8ContextInfo::executionContextId(
                                   it->second.Get(isolate));
}

// Builds a fresh context, links it to the page's window, tells the inspector and only then stores
// it. An early return leaves worlds_ unchanged, and callers detect failure by the missing name.
void DevToolsAgent::MakeWorld(const std::string& name,
                              v8::Local<v8::Context> main) {
  v8::Isolate* isolate = main->GetIsolate();
  v8::HandleScope scope(isolate);
  v8::Local<v8::Context> world = v8::Context::New(isolate);
  if (world.IsEmpty())
    return;
  // The page's origin, and its window's names beside the world's own
  // globals (which the world keeps: its builtins are its own).
  world->SetSecurityToken(main->GetSecurityToken());
  {
    v8::Context::Scope inside(world);
    // Not verbose, unlike the one in RunScript: an error in this linking code stays out of the
    // page's console.
    v8::TryCatch try_catch(isolate);
    // Reading document in the world calls a getter that returns page.document, and assignments go
    // through to the page too. Names the world already has, such as Array, are skipped. The list
    // is taken once, so a global the page adds later is reached only as window.name. The
    // properties must be configurable, because window may already have been defined by the loop
    // when the last line redefines it.
    const char kLinkWindow[] =
        "(function(page) {"
        "  const define = Object.defineProperty;"
        "  for (const name of Object.getOwnPropertyNames(page)) {"
        "    if (name in globalThis) continue;"
        "    define(globalThis, name, {configurable: true,"
        "        get: () => page[name], set: (v) => { page[name] = v; }});"
        "  }"
        "  define(globalThis, 'window', {configurable: true, get: () => page});"
        "})";
    v8::Local<v8::String> source;
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> link;
    v8::Local<v8::Value> argv[] = {main->Global()};
    if (!v8::String::NewFromUtf8(isolate, kLinkWindow).ToLocal(&source) ||
        !v8::Script::Compile(world, source).ToLocal(&script) ||
        !script->Run(world).ToLocal(&link) || !link->IsFunction() ||
        link.As<v8::Function>()
            ->Call(world, v8::Undefined(isolate), 1, argv)
            .IsEmpty()) {
      return;
    }
  }
  const std::string aux =
      RendererInspector::ContextAux(false, "isolated", routing_id());
  v8_inspector::V8ContextInfo info(world, routing_id(),
                                   RendererInspector::View(name));
  info.auxData = RendererInspector::View(aux);
  RendererInspector::Get()->inspector()->contextCreated(info);
  // The map's handle keeps the context alive after the local scope closes.
  worlds_[name].Reset(isolate, world);
}

void DevToolsAgent::DropWorlds() {
  v8_inspector::V8Inspector* inspector = RendererInspector::Get()->inspector();
  // The inspector is told of each context while its handle is still held; clearing the map first
  // would leave nothing to name it by. With no inspector, the handles are simply released.
  if (inspector && !worlds_.empty()) {
    v8::HandleScope scope(RendererInspector::Get()->isolate());
    for (const auto& entry : worlds_)
      inspector->contextDestroyed(
          entry.second.Get(RendererInspector::Get()->isolate()));
  }
  worlds_.clear();
}

// static
void DevToolsAgent::ContextDestroyed(v8::Local<v8::Context> context) {
  if (v8_inspector::V8Inspector* inspector =
          RendererInspector::Get()->inspector()) {
    // Undoes what ContextCreated set up; with no inspector there is nothing to tell.
    RendererInspector::Get()->ForgetContext(context);
    inspector->contextDestroyed(context);
  }
}

// static
void DevToolsAgent::DrainQueue() {
  DevToolsQueuedMessage message;
  // A message leaves the queue before it is handled, so a drain nested inside a handler goes on
  // with the next one and does not repeat it. The agent is looked up anew for each message because
  // an earlier one may have ended it, and messages for a missing view are dropped.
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
        // What the command's script queued runs now, as after any task of
        // script (the isolate's microtasks are run explicitly); not while
        // paused, inside the paused script.
        if (!RendererInspector::Get()->paused() &&
            RendererInspector::Get()->isolate()) {
          RendererInspector::Get()->isolate()->PerformMicrotaskCheckpoint();
        }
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

bool DevToolsAgent::NetworkEnabled() const {
  // One enabled session is enough; SendNetworkEvent does the filtering per session.
  for (const auto& entry : sessions_) {
    if (entry.second->network_enabled())
      return true;
  }
  return false;
}

void DevToolsAgent::SendNetworkEvent(
    const std::string& method,
    std::unique_ptr<base::DictionaryValue> params) {
  for (const auto& entry : sessions_) {
    if (entry.second->network_enabled())
      entry.second->SendEvent(method, *params);
  }
}

// static
DevToolsAgent* DevToolsAgent::ForView(int routing_id) {
  auto it = Agents().find(routing_id);
  return it == Agents().end() ? nullptr : it->second;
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
  // A repeated attach keeps the existing session and its state, including its scripts and network
  // flag.
  if (sessions_.count(session_id))
    return;
  RendererInspector* renderer = RendererInspector::Get();
  if (!renderer->inspector()) {
    // Reached when no context has set up the inspector yet. Without a current isolate the attach
    // is dropped, and later commands for this id find no session.
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (!isolate)
      return;
    renderer->EnsureFor(isolate);
  }
  std::unique_ptr<Session> session(new Session(this, session_id));
  // V8 keeps the session's address as its channel. Moving the unique_ptr into the map leaves that
  // address unchanged.
  session->Connect(renderer->inspector(), routing_id());
  sessions_[session_id] = std::move(session);
}

void DevToolsAgent::OnDispatch(int session_id, const std::string& message) {
  auto it = sessions_.find(session_id);
  // A command for an unknown session is dropped without an error reply.
  if (it != sessions_.end())
    it->second->Dispatch(message);
}

void DevToolsAgent::OnDetach(int session_id) {
  // A session that goes while script is paused resumes it (V8 does when the
  // session's debugger ends).
  sessions_.erase(session_id);
}

}  // namespace content
