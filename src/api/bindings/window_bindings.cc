// Copyright (c) The qv authors.

#include "src/api/bindings/window_bindings.h"

#include <stdint.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/string16.h"
#include "base/values.h"
#include "blink/public/web/web_frame.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_script_source.h"
#include "blink/public/web/web_view.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/v8_value_converter.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "ipc/ipc_sender.h"
#include "node.h"
#include "src/api/bindings/qv_bin.h"
#include "src/api/dispatcher/dispatcher.h"
#include "src/common/qv_messages.h"
#include "src/qv_resources.h"
#include "src/renderer/v8_helpers.h"

namespace qvapi {

namespace {

using qv::PackResource;
using qv::ThrowError;
using qv::ToUtf8;
using qv::V8String;
using qv::ViewForContext;

// A bare value (disableCache's flag) goes out as an empty list.
std::unique_ptr<base::ListValue> ArgumentList(v8::Local<v8::Context> context,
                                              v8::Local<v8::Value> value) {
  std::unique_ptr<base::ListValue> list = qv::ToList(context, value);
  return list ? std::move(list) : std::make_unique<base::ListValue>();
}

const char kTypeName[] = "Window";

IPC::Sender* g_test_sender = nullptr;

bool Send(IPC::Message* message) {
  if (g_test_sender)
    return g_test_sender->Send(message);
  content::RenderThread* thread = content::RenderThread::Get();
  if (!thread) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

base::StringPiece ScriptSource() {
  base::StringPiece source = PackResource(IDR_QV_WINDOW_BINDINGS_JS);
  if (source.empty())
    LOG(ERROR) << "qv.pak has no window bindings; pages get no Window API";
  return source;
}

int32_t Int32Property(v8::Local<v8::Context> context,
                      v8::Local<v8::Object> object,
                      const char* name) {
  v8::Local<v8::Value> value;
  int32_t result = 0;
  if (object->Get(context, V8String(context->GetIsolate(), name))
          .ToLocal(&value)) {
    value->Int32Value(context).To(&result);
  }
  return result;
}

content::RenderView* EnteredView(v8::Isolate* isolate) {
  return ViewForContext(isolate->GetEnteredOrMicrotaskContext());
}

blink::WebFrame* MainFrame(content::RenderView* view) {
  blink::WebView* web_view = view ? view->GetWebView() : nullptr;
  return web_view ? web_view->mainFrame() : nullptr;
}

// null selects |main_frame|; an <iframe> element the frame it shows.
blink::WebFrame* SelectFrame(blink::WebFrame* main_frame,
                             v8::Local<v8::Value> selector) {
  if (selector->IsNull())
    return main_frame;
  return blink::WebFrame::fromFrameOwnerElement(selector);
}

// The window and method arguments every method call starts with.
struct MethodCall {
  int32_t routing_id = 0;
  int32_t object_id = 0;
  std::string method;
};

// False (with V8's TypeError thrown) when the window is no object.
bool ReadMethodCall(const v8::FunctionCallbackInfo<v8::Value>& info,
                    MethodCall* call) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Object> window;
  if (!info[0]->ToObject(context).ToLocal(&window))
    return false;
  call->routing_id = Int32Property(context, window, "routing_id");
  call->object_id = Int32Property(context, window, "id");
  call->method = ToUtf8(isolate, info[1]);
  return true;
}

v8::Local<v8::Value> EvaluateScript(v8::Isolate* isolate,
                                    blink::WebFrame* frame,
                                    v8::Local<v8::Value> code) {
  if (!frame)
    return v8::Undefined(isolate);
  v8::String::Value text(isolate, code);
  base::string16 source;
  if (*text)
    source.assign(reinterpret_cast<const base::char16*>(*text), text.length());
  v8::Local<v8::Value> result = frame->executeScriptAndReturnValue(
      blink::WebScriptSource(blink::WebString(source)));
  return result.IsEmpty() ? v8::Undefined(isolate).As<v8::Value>() : result;
}

v8::Local<v8::Value> EvaluateQvBin(v8::Isolate* isolate,
                                   blink::WebFrame* frame,
                                   v8::Local<v8::Value> path_value) {
  v8::Local<v8::Value> undefined = v8::Undefined(isolate);
  const std::string path = ToUtf8(isolate, path_value);
  std::string contents;
  if (!frame || !base::ReadFileToStringWithMaxSize(
                    base::FilePath::FromUTF8Unsafe(path), &contents,
                    static_cast<size_t>(kMaxQvBinFileSize))) {
    return undefined;
  }
  QvBinView bin;
  if (!ParseQvBin(contents, &bin))
    return undefined;
  v8::Local<v8::Context> context = frame->mainWorldScriptContext();
  if (context.IsEmpty())
    return undefined;

  v8::EscapableHandleScope handle_scope(isolate);
  v8::TryCatch catcher(isolate);
  // V8 checks the length of the source a cache was made for, never its
  // text: blanks of that length stand in for it.
  v8::Local<v8::String> blank;
  if (!v8::String::NewFromOneByte(
           isolate,
           reinterpret_cast<const uint8_t*>(
               std::string(bin.source_length, ' ').data()),
           v8::NewStringType::kNormal, static_cast<int>(bin.source_length))
           .ToLocal(&blank)) {
    return undefined;
  }
  v8::ScriptOrigin origin(isolate, V8String(isolate, path));
  auto* cached = new v8::ScriptCompiler::CachedData(
      reinterpret_cast<const uint8_t*>(bin.cache), bin.cache_length,
      v8::ScriptCompiler::CachedData::BufferNotOwned);
  // |source| owns |cached|.
  v8::ScriptCompiler::Source source(blank, origin, cached);
  v8::Local<v8::UnboundScript> unbound;
  if (!v8::ScriptCompiler::CompileUnboundScript(
           isolate, &source, v8::ScriptCompiler::kConsumeCodeCache)
           .ToLocal(&unbound) ||
      source.GetCachedData()->rejected) {
    // A rejected cache compiles the blanks: nothing worth running.
    return undefined;
  }
  v8::Context::Scope context_scope(context);
  v8::Local<v8::Value> result;
  if (!unbound->BindToCurrentContext()->Run(context).ToLocal(&result))
    return undefined;
  return handle_scope.Escape(result);
}

// CallObjectMethod(window, method, ...): the renderer's own methods, else a
// message to the browser's Window object.
void CallObjectMethod(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  MethodCall call;
  if (!ReadMethodCall(info, &call))
    return;
  content::RenderView* view =
      content::RenderView::FromRoutingID(call.routing_id);
  if (!view)
    view = EnteredView(isolate);
  if (!view) {
    ThrowError(isolate, "Unable to get render view in " + call.method);
    return;
  }
  blink::WebFrame* main_frame = MainFrame(view);

  if (call.method == "EvaluateScript") {
    info.GetReturnValue().Set(
        EvaluateScript(isolate, SelectFrame(main_frame, info[2]), info[3]));
    return;
  }
  if (call.method == "EvaluateQVBin") {
    info.GetReturnValue().Set(
        EvaluateQvBin(isolate, SelectFrame(main_frame, info[2]), info[3]));
    return;
  }
  if (call.method == "setDevToolsJail") {
    if (!main_frame)
      return;
    if (info[2]->IsNull()) {
      main_frame->setDevtoolsJail(nullptr);
    } else if (blink::WebFrame* jail =
                   blink::WebFrame::fromFrameOwnerElement(info[2])) {
      main_frame->setDevtoolsJail(jail);
    }
    return;
  }

  std::unique_ptr<base::ListValue> arguments = ArgumentList(context, info[2]);
  Send(new QvViewHostMsg_CallObjectMethod(view->GetRoutingID(), call.object_id,
                                          kTypeName, call.method, *arguments));
}

// CallObjectMethodSync(window, method, args): the zoom level is the
// renderer's; everything else asks the browser and returns its list.
void CallObjectMethodSync(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  MethodCall call;
  if (!ReadMethodCall(info, &call))
    return;
  content::RenderView* view =
      content::RenderView::FromRoutingID(call.routing_id);
  if (!view) {
    ThrowError(isolate, "Unable to get render view in " + call.method);
    return;
  }
  blink::WebView* web_view = view->GetWebView();

  if (call.method == "GetZoomLevel") {
    v8::Local<v8::Array> result = v8::Array::New(isolate, 1);
    const float level =
        web_view ? static_cast<float>(web_view->zoomLevel()) : 0;
    result->Set(context, 0, v8::Number::New(isolate, level)).Check();
    info.GetReturnValue().Set(result);
    return;
  }
  if (call.method == "SetZoomLevel") {
    double level = 0;
    if (!info[2]->NumberValue(context).To(&level) || !web_view ||
        std::isnan(level)) {
      return;
    }
    web_view->setZoomLevel(level);
    Dispatcher::ZoomLevelChanged(web_view);
    return;
  }

  std::unique_ptr<base::ListValue> arguments = ArgumentList(context, info[2]);
  base::ListValue result;
  Send(new QvViewHostMsg_CallObjectMethodSync(
      view->GetRoutingID(), call.object_id, kTypeName, call.method, *arguments,
      &result));
  info.GetReturnValue().Set(
      content::V8ValueConverter::create()->ToV8Value(&result, context));
}

// AllocateId(): a new object id from the browser's one counter. Sent
// through the render thread, so a swapped-out view cannot drop it.
void AllocateId(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view = EnteredView(isolate);
  if (!view) {
    ThrowError(isolate, "Unable to get render view in AllocateId");
    return;
  }
  int id = 0;
  Send(new QvViewHostMsg_AllocateId(view->GetRoutingID(), &id));
  info.GetReturnValue().Set(id);
}

// BindToShell(routing_id, object_id): the browser makes the Window object
// of the shell that owns that view.
void BindToShell(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
  int32_t routing_id = 0;
  int32_t object_id = 0;
  info[0]->Int32Value(context).To(&routing_id);
  info[1]->Int32Value(context).To(&object_id);
  base::DictionaryValue option;
  Send(new QvViewHostMsg_AllocateObject(routing_id, object_id, kTypeName,
                                        option));
}

// GetWindowObject(routing_id): the global object of that view's page.
void GetWindowObject(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  int32_t routing_id = 0;
  info[0]->Int32Value(isolate->GetCurrentContext()).To(&routing_id);
  content::RenderView* view = content::RenderView::FromRoutingID(routing_id);
  if (!view) {
    ThrowError(isolate, "Unable to get render view in GetWindowObject");
    return;
  }
  blink::WebFrame* frame = MainFrame(view);
  v8::Local<v8::Context> page =
      frame ? frame->mainWorldScriptContext() : v8::Local<v8::Context>();
  if (!page.IsEmpty())
    info.GetReturnValue().Set(page->Global());
}

}  // namespace

constexpr char WindowBindings::kName[];

// The source stays in the mapped pack; V8 reads it as an external string.
WindowBindings::WindowBindings(base::StringPiece source)
    : v8::Extension(kName,
                    source.empty() ? "" : source.data(),
                    0,
                    nullptr,
                    static_cast<int>(source.size())) {}

WindowBindings::~WindowBindings() = default;

// static
std::unique_ptr<v8::Extension> WindowBindings::Create() {
  return std::make_unique<WindowBindings>(ScriptSource());
}

// static
void WindowBindings::SetSenderForTesting(IPC::Sender* sender) {
  g_test_sender = sender;
}

v8::Local<v8::FunctionTemplate> WindowBindings::GetNativeFunctionTemplate(
    v8::Isolate* isolate,
    v8::Local<v8::String> name) {
  const std::string native = ToUtf8(isolate, name);
  static const struct {
    const char* name;
    v8::FunctionCallback callback;
  } kNatives[] = {{"AllocateId", &AllocateId},
                  {"BindToShell", &BindToShell},
                  {"CallObjectMethod", &CallObjectMethod},
                  {"CallObjectMethodSync", &CallObjectMethodSync},
                  {"GetWindowObject", &GetWindowObject}};
  for (const auto& entry : kNatives) {
    if (native == entry.name)
      return v8::FunctionTemplate::New(isolate, entry.callback);
  }
  return v8::FunctionTemplate::New(isolate);
}

}  // namespace qvapi
