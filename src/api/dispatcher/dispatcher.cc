// Copyright (c) The qv authors.

#include "src/api/dispatcher/dispatcher.h"

#include <functional>

#include "base/logging.h"
#include "base/values.h"
#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_view.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/v8_value_converter.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "ipc/ipc_message_macros.h"
#include "node.h"
#include "src/common/qv_messages.h"
#include "src/renderer/v8_helpers.h"

namespace qvapi {

namespace {

using qv::V8String;

const char kRegistryName[] = "__qvObjectsRegistry";
const char kWindowIdName[] = "__qvWindowId";

bool IsAbsent(v8::Local<v8::Value> value) {
  return value.IsEmpty() || value->IsUndefined() || value->IsNull();
}

// Node's object registry, or false when this renderer has none.
bool GetRegistry(v8::Isolate* isolate, v8::Local<v8::Object>* registry) {
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  if (node_context.IsEmpty())
    return false;
  v8::Local<v8::Value> value;
  if (!node_context->Global()
           ->Get(node_context, V8String(isolate, kRegistryName))
           .ToLocal(&value) ||
      IsAbsent(value) || !value->IsObject()) {
    return false;
  }
  *registry = value.As<v8::Object>();
  return true;
}

// The id of the page's Window object, read in the main frame's context;
// false when the page has none.
bool GetWindowId(v8::Local<v8::Context> main_context,
                 v8::Local<v8::Value>* id) {
  v8::Isolate* isolate = main_context->GetIsolate();
  v8::TryCatch catcher(isolate);
  v8::Local<v8::Value> value;
  if (!main_context->Global()
           ->Get(main_context, V8String(isolate, kWindowIdName))
           .ToLocal(&value) ||
      IsAbsent(value)) {
    return false;
  }
  *id = value;
  return true;
}

// registry.handleEvent(id, event, args) in the Node context, so that Node's
// tick queue runs afterwards. A throwing handler is reported the way
// uncaught page errors are; it never reaches our caller.
void Deliver(v8::Isolate* isolate,
             v8::Local<v8::Object> registry,
             v8::Local<v8::Value> id,
             const std::string& event,
             v8::Local<v8::Array> arguments) {
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  if (node_context.IsEmpty())
    return;
  v8::Context::Scope node_scope(node_context);
  v8::TryCatch catcher(isolate);
  catcher.SetVerbose(true);
  v8::Local<v8::Value> argv[] = {id, V8String(isolate, event), arguments};
  node::MakeCallback(isolate, registry, "handleEvent", 3, argv, {0, 0});
}

// The main frame's main-world context, or empty.
v8::Local<v8::Context> MainContext(blink::WebView* web_view) {
  blink::WebFrame* main_frame = web_view ? web_view->mainFrame() : nullptr;
  return main_frame ? main_frame->mainWorldScriptContext()
                    : v8::Local<v8::Context>();
}

// The <iframe> element hosting |frame|, or null for a main frame.
v8::Local<v8::Value> HostElement(v8::Isolate* isolate,
                                 blink::WebLocalFrame* frame) {
  v8::Local<v8::Value> element;
  if (frame && frame->parent())
    element = frame->frameOwnerElement();
  return element.IsEmpty() ? v8::Null(isolate).As<v8::Value>() : element;
}

// Delivers |event| to the Window object of |web_view|'s page (its main
// frame's "__qvWindowId"), with the one argument |make_argument| gives in
// the main frame's context. Nothing when the page has no window id or the
// renderer no registry.
void DeliverToPageWindow(
    blink::WebView* web_view,
    const char* event,
    const std::function<v8::Local<v8::Value>(v8::Isolate*)>& make_argument) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!web_view || !isolate)
    return;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> main_context = MainContext(web_view);
  if (main_context.IsEmpty())
    return;
  v8::Context::Scope main_scope(main_context);
  v8::Local<v8::Value> window_id;
  v8::Local<v8::Object> registry;
  if (!GetWindowId(main_context, &window_id) ||
      !GetRegistry(isolate, &registry)) {
    return;
  }
  v8::Local<v8::Value> argument = make_argument(isolate);
  v8::Local<v8::Array> arguments = v8::Array::New(isolate, &argument, 1);
  Deliver(isolate, registry, window_id, event, arguments);
}

}  // namespace

Dispatcher::Dispatcher(content::RenderView* render_view)
    : content::RenderViewObserver(render_view) {}

Dispatcher::~Dispatcher() = default;

// static
v8::MaybeLocal<v8::Array> Dispatcher::ListToV8Array(
    v8::Local<v8::Context> context,
    const base::ListValue& list) {
  v8::Local<v8::Value> value =
      content::V8ValueConverter::create()->ToV8Value(&list, context);
  if (value.IsEmpty() || !value->IsArray())
    return v8::MaybeLocal<v8::Array>();
  return value.As<v8::Array>();
}

// static
bool Dispatcher::PolicyFromString(const std::string& value,
                                  blink::WebNavigationPolicy* policy) {
  static const struct {
    const char* name;
    blink::WebNavigationPolicy policy;
  } kPolicies[] = {
      {"ignore", blink::WebNavigationPolicyIgnore},
      {"download", blink::WebNavigationPolicyDownload},
      {"current", blink::WebNavigationPolicyCurrentTab},
      {"new-window", blink::WebNavigationPolicyNewWindow},
      {"new-popup", blink::WebNavigationPolicyNewPopup},
  };
  for (const auto& entry : kPolicies) {
    if (value == entry.name) {
      *policy = entry.policy;
      return true;
    }
  }
  return false;
}

bool Dispatcher::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(Dispatcher, message)
  IPC_MESSAGE_HANDLER(QvViewMsg_Object_On_Event, OnEvent)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void Dispatcher::DidCreateDocumentElement(blink::WebLocalFrame* frame) {
  RaiseDocumentEvent("document-start", frame);
}

void Dispatcher::DidFinishDocumentLoad(blink::WebLocalFrame* frame) {
  RaiseDocumentEvent("document-end", frame);
}

void Dispatcher::OnEvent(int object_id,
                         const std::string& event,
                         const base::ListValue& arguments) {
  if (!render_view() || !render_view()->GetWebView())
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!isolate)
    return;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  if (node_context.IsEmpty())
    return;
  v8::Local<v8::Array> array;
  {
    v8::Context::Scope node_scope(node_context);
    if (!ListToV8Array(node_context, arguments).ToLocal(&array)) {
      LOG(ERROR) << "Dropped event " << event << " of object " << object_id
                 << ": its arguments do not convert";
      return;
    }
  }
  v8::Local<v8::Object> registry;
  if (!GetRegistry(isolate, &registry))
    return;
  // The browser closes a window whose page does not take "close" in time;
  // from here on the page decides, however long its listeners take.
  if (event == "close")
    Send(new QvViewHostMsg_CloseEventTaken(routing_id()));
  Deliver(isolate, registry, v8::Integer::New(isolate, object_id), event,
          array);
}

void Dispatcher::RaiseDocumentEvent(const char* event,
                                    blink::WebLocalFrame* frame) {
  DeliverToPageWindow(
      render_view() ? render_view()->GetWebView() : nullptr, event,
      [frame](v8::Isolate* isolate) { return HostElement(isolate, frame); });
}

// static
void Dispatcher::ZoomLevelChanged(blink::WebView* web_view) {
  DeliverToPageWindow(web_view, "zoom", [web_view](v8::Isolate* isolate) {
    // The level goes out in single precision, as pages have always seen it.
    const float level = static_cast<float>(web_view->zoomLevel());
    return v8::Number::New(isolate, level).As<v8::Value>();
  });
}

// static
void Dispatcher::GetNavigationPolicy(content::RenderView* render_view,
                                     blink::WebLocalFrame* frame,
                                     const blink::WebURLRequest& request,
                                     blink::WebNavigationPolicy* policy,
                                     blink::WebString* manifest) {
  blink::WebView* web_view = render_view ? render_view->GetWebView() : nullptr;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!web_view || !isolate || !policy)
    return;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> main_context = MainContext(web_view);
  if (main_context.IsEmpty())
    return;
  v8::Context::Scope main_scope(main_context);
  v8::Local<v8::Value> window_id;
  v8::Local<v8::Object> registry;
  if (!GetWindowId(main_context, &window_id) ||
      !GetRegistry(isolate, &registry)) {
    return;
  }
  v8::Local<v8::Object> decision = v8::Object::New(isolate);
  v8::Local<v8::Value> argv[] = {
      HostElement(isolate, frame),
      V8String(isolate, request.url().possibly_invalid_spec()), decision};
  Deliver(isolate, registry, window_id, "new-win-policy",
          v8::Array::New(isolate, argv, 3));

  // The handler's answer; getters that throw count as no answer.
  v8::TryCatch catcher(isolate);
  v8::Local<v8::Value> value;
  if (manifest &&
      decision->Get(main_context, V8String(isolate, "manifest"))
          .ToLocal(&value) &&
      value->IsString()) {
    v8::String::Utf8Value text(isolate, value);
    if (*text)
      *manifest = blink::WebString::fromUTF8(std::string(*text, text.length()));
  }
  if (decision->Get(main_context, V8String(isolate, "val")).ToLocal(&value) &&
      value->IsString()) {
    v8::String::Utf8Value text(isolate, value);
    if (*text)
      PolicyFromString(std::string(*text, text.length()), policy);
  }
}

}  // namespace qvapi
