// Copyright (c) The qv authors.

#include "src/api/bindings/dispatcher_bindings.h"

#include <memory>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/values.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_security_policy.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/v8_value_converter.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "ipc/ipc_message.h"
#include "src/common/qv_messages.h"
#include "src/qv_resources.h"
#include "src/renderer/v8_helpers.h"
#include "url/gurl.h"

namespace qvapi {

constexpr char DispatcherBindings::kName[];
constexpr char DispatcherBindings::kNodeRequiredError[];

namespace {

using Info = v8::FunctionCallbackInfo<v8::Value>;
using qv::PackResource;
using qv::ThrowError;
using qv::ToUtf8;
using qv::V8String;

// The frame of |context| (the page engine lets the Node context stand for
// its window's page).
blink::WebLocalFrame* FrameForContext(v8::Local<v8::Context> context) {
  return context.IsEmpty() ? nullptr
                           : blink::WebLocalFrame::frameForContext(context);
}

content::RenderView* ViewForFrame(blink::WebLocalFrame* frame) {
  return frame ? content::RenderView::FromWebView(frame->view()) : nullptr;
}

std::unique_ptr<base::ListValue> ToList(v8::Isolate* isolate,
                                        v8::Local<v8::Value> value) {
  return qv::ToList(isolate->GetCurrentContext(), value);
}

// The qv.gui modules, in the order they run: base.js first, since the
// others derive from its Base.
const struct {
  int resource_id;
  const char* name;
} kModules[] = {
    {IDR_QV_API_BASE_JS, "base.js"},
    {IDR_QV_API_MENUITEM_JS, "menuitem.js"},
    {IDR_QV_API_MENU_JS, "menu.js"},
    {IDR_QV_API_TRAY_JS, "tray.js"},
    {IDR_QV_API_CLIPBOARD_JS, "clipboard.js"},
    {IDR_QV_API_WINDOW_JS, "window.js"},
    {IDR_QV_API_SHELL_JS, "shell.js"},
    {IDR_QV_API_APP_JS, "app.js"},
    {IDR_QV_API_SHORTCUT_JS, "shortcut.js"},
    {IDR_QV_API_SCREEN_JS, "screen.js"},
};

const char kModulePrefix[] = "(function(qv, exports, window, inherits) {";
// What util.inherits does, for the modules' classes: a script's first
// require('util') costs milliseconds of start-up (Node's module facade reads
// every export, which loads four more modules).
const char kInheritsSource[] =
    "(function inherits(ctor, superCtor) {\n"
    "  Object.defineProperty(ctor, 'super_',\n"
    "      {value: superCtor, writable: true, configurable: true});\n"
    "  Object.setPrototypeOf(ctor.prototype, superCtor.prototype);\n"
    "})";
const char kModuleSuffix[] = "\n})";

// An external one-byte string over resource bytes that live as long as the
// process (the loaded pack): nothing is copied or freed.
class ResourceString : public v8::String::ExternalOneByteStringResource {
 public:
  explicit ResourceString(base::StringPiece data) : data_(data) {}
  const char* data() const override { return data_.data(); }
  size_t length() const override { return data_.size(); }

 private:
  const base::StringPiece data_;
};

int32_t Int32(const Info& info, int index) {
  return info[index]
      ->Int32Value(info.GetIsolate()->GetCurrentContext())
      .FromMaybe(0);
}

bool RequireArguments(const Info& info, int count, const char* native) {
  if (info.Length() >= count)
    return true;
  ThrowError(info.GetIsolate(), std::string(native) + " requries " +
                                    std::to_string(count) + " arguments");
  return false;
}

enum class Lookup { kCurrent, kEntered, kCurrentElseEntered };

// The view of the calling page by |lookup|; throws "Unable to get render
// view in |where|" when there is none, and kNodeRequiredError when its frame
// has no Node.
content::RenderView* ViewOfNodeFrame(const Info& info,
                                     Lookup lookup,
                                     const char* where,
                                     const char* native) {
  v8::Isolate* isolate = info.GetIsolate();
  blink::WebLocalFrame* frame = nullptr;
  content::RenderView* view = nullptr;
  if (lookup != Lookup::kEntered) {
    frame = FrameForContext(isolate->GetCurrentContext());
    view = ViewForFrame(frame);
  }
  if (!view && lookup != Lookup::kCurrent) {
    frame = FrameForContext(isolate->GetEnteredOrMicrotaskContext());
    view = ViewForFrame(frame);
  }
  if (!view) {
    ThrowError(isolate, std::string("Unable to get render view in ") + where);
    return nullptr;
  }
  // The frame whose qvDispatcher this is must have Node too (a page
  // calling into a frame without Node with its own script at the bottom).
  blink::WebLocalFrame* owner = FrameForContext(isolate->GetCurrentContext());
  if (!frame->IsNodeJS() || (owner && !owner->IsNodeJS())) {
    ThrowError(isolate,
               std::string(DispatcherBindings::kNodeRequiredError) + native);
    return nullptr;
  }
  return view;
}

std::unique_ptr<base::DictionaryValue> ToDictionary(v8::Isolate* isolate,
                                                    v8::Local<v8::Value> value,
                                                    bool strip_null) {
  std::unique_ptr<content::V8ValueConverter> converter =
      content::V8ValueConverter::create();
  converter->SetStripNullFromObjects(strip_null);
  std::unique_ptr<base::Value> tree =
      converter->FromV8Value(value, isolate->GetCurrentContext());
  if (!tree || tree->GetType() != base::Value::TYPE_DICTIONARY)
    return nullptr;
  return std::unique_ptr<base::DictionaryValue>(
      static_cast<base::DictionaryValue*>(tree.release()));
}

v8::Local<v8::Value> ToV8(v8::Isolate* isolate, const base::Value& value) {
  return content::V8ValueConverter::create()->ToV8Value(
      &value, isolate->GetCurrentContext());
}

bool SendThroughThread(IPC::Message* message) {
  content::RenderThread* thread = content::RenderThread::Get();
  if (!thread) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

// Runs the module |index| in the Node context: its source wrapped as a
// function of (qv, exports, window, inherits), called on |dispatcher|. A module
// that fails to load leaves qv.gui broken, so the renderer ends with its stack.
void RunModule(v8::Isolate* isolate,
               v8::Local<v8::Context> node_context,
               size_t index,
               v8::Local<v8::Object> dispatcher,
               v8::Local<v8::Object> exports,
               v8::Local<v8::Value> page_window,
               v8::Local<v8::Value> inherits) {
  const char* name = kModules[index].name;
  base::StringPiece source = PackResource(kModules[index].resource_id);
  if (source.empty())
    LOG(FATAL) << "The qv.gui module " << name << " is missing";

  v8::TryCatch catcher(isolate);
  v8::Local<v8::String> body;
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> result;
  v8::ScriptOrigin origin(isolate, V8String(isolate, name));
  v8::Local<v8::Value> argv[] = {dispatcher, exports, page_window, inherits};
  bool ran = v8::String::NewExternalOneByte(isolate, new ResourceString(source))
                 .ToLocal(&body) &&
             v8::Script::Compile(
                 node_context,
                 v8::String::Concat(
                     isolate,
                     v8::String::Concat(isolate,
                                        V8String(isolate, kModulePrefix), body),
                     V8String(isolate, kModuleSuffix)),
                 &origin)
                 .ToLocal(&script) &&
             script->Run(node_context).ToLocal(&result) &&
             result->IsFunction() &&
             !result.As<v8::Function>()
                  ->Call(node_context, dispatcher,
                         static_cast<int>(std::size(argv)), argv)
                  .IsEmpty();
  if (ran)
    return;
  std::string stack = "loading " + std::string(name) + " failed";
  v8::Local<v8::Value> trace;
  if (catcher.HasCaught()) {
    stack = catcher.StackTrace(node_context).ToLocal(&trace)
                ? ToUtf8(isolate, trace)
                : ToUtf8(isolate, catcher.Exception());
  }
  LOG(FATAL) << stack;
}

// requireQvGui(): the qv.gui exports, loaded once per qvDispatcher.
void RequireQvGui(const Info& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> current = isolate->GetCurrentContext();
  blink::WebLocalFrame* frame = FrameForContext(current);
  if (!frame || !frame->IsNodeJS()) {
    ThrowError(isolate, std::string(DispatcherBindings::kNodeRequiredError) +
                            "RequireQvGui");
    return;
  }
  v8::Local<v8::Object> dispatcher = info.This();
  v8::Local<v8::String> key = V8String(isolate, "qvGui");
  v8::Local<v8::Value> cached;
  if (!dispatcher->Get(current, key).ToLocal(&cached))
    return;
  if (cached->IsObject()) {
    info.GetReturnValue().Set(cached);
    return;
  }
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  if (node_context.IsEmpty()) {
    ThrowError(isolate, "Node is not running in this renderer");
    return;
  }
  v8::Local<v8::Value> page_window =
      isolate->GetEnteredOrMicrotaskContext()->Global();

  v8::Context::Scope node_scope(node_context);
  v8::Local<v8::Object> exports = v8::Object::New(isolate);
  // Before any module runs: a module that asks for qv.gui while loading
  // gets the same, partly filled object.
  if (dispatcher->Set(current, key, exports).IsNothing())
    return;
  v8::Local<v8::Script> inherits_script;
  v8::Local<v8::Value> inherits;
  if (!v8::Script::Compile(node_context, V8String(isolate, kInheritsSource))
           .ToLocal(&inherits_script) ||
      !inherits_script->Run(node_context).ToLocal(&inherits)) {
    LOG(FATAL) << "The qv.gui modules' inherits() did not compile";
  }
  for (size_t i = 0; i < std::size(kModules); ++i) {
    RunModule(isolate, node_context, i, dispatcher, exports, page_window,
              inherits);
  }
  info.GetReturnValue().Set(exports);
}

void GetAbsolutePath(const Info& info) {
  v8::Isolate* isolate = info.GetIsolate();
  std::string path = ToUtf8(isolate, info[0]);
  info.GetReturnValue().Set(
      V8String(isolate, DispatcherBindings::MakeAbsolutePath(path)));
}

void GetShellIdForCurrentContext(const Info& info) {
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view =
      ViewForFrame(FrameForContext(isolate->GetCurrentContext()));
  if (!view) {
    ThrowError(isolate, "Unable to get render view in CallStaticMethodSync");
    return;
  }
  int id = -1;
  view->Send(new QvViewHostMsg_GetShellId(IPC::MSG_ROUTING_NONE, &id));
  info.GetReturnValue().Set(id);
}

void GetRoutingIDForCurrentContext(const Info& info) {
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view =
      ViewForFrame(FrameForContext(isolate->GetCurrentContext()));
  if (!view) {
    ThrowError(isolate,
               "Unable to get render view in GetRoutingIDForCurrentContext");
    return;
  }
  info.GetReturnValue().Set(view->GetRoutingID());
}

void CreateShell(const Info& info) {
  if (!RequireArguments(info, 2, "CreateShell"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view =
      ViewOfNodeFrame(info, Lookup::kCurrent, "CreateShell", "CreateShell");
  if (!view)
    return;
  std::unique_ptr<base::DictionaryValue> manifest =
      ToDictionary(isolate, info[1], false);
  if (!manifest) {
    ThrowError(isolate, "Unable to convert 'options' passed to CreateShell");
    return;
  }
  int routing_id = -1;
  view->Send(new QvViewHostMsg_CreateShell(
      view->GetRoutingID(), ToUtf8(isolate, info[0]), *manifest, &routing_id));
  info.GetReturnValue().Set(routing_id);
}

void AllocateObject(const Info& info) {
  if (!RequireArguments(info, 3, "AllocateObject"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view = ViewOfNodeFrame(
      info, Lookup::kCurrent, "AllocateObject", "AllocateObject");
  if (!view)
    return;
  std::unique_ptr<base::DictionaryValue> option =
      ToDictionary(isolate, info[2], true);
  if (!option) {
    ThrowError(isolate, "Unable to convert 'option' passed to AllocateObject");
    return;
  }
  SendThroughThread(new QvViewHostMsg_AllocateObject(
      view->GetRoutingID(), Int32(info, 0), ToUtf8(isolate, info[1]), *option));
}

void DeallocateObject(const Info& info) {
  if (!RequireArguments(info, 1, "DeallocateObject"))
    return;
  content::RenderView* view = ViewOfNodeFrame(
      info, Lookup::kCurrent, "DeallocateObject", "DeallocateObject");
  if (!view)
    return;
  SendThroughThread(
      new QvViewHostMsg_DeallocateObject(view->GetRoutingID(), Int32(info, 0)));
}

void CallObjectMethod(const Info& info) {
  if (!RequireArguments(info, 4, "CallObjectMethod"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view =
      ViewOfNodeFrame(info, Lookup::kCurrentElseEntered, "CallObjectMethod",
                      "CallObjectMethod");
  if (!view)
    return;
  std::unique_ptr<base::ListValue> args = ToList(isolate, info[3]);
  if (!args) {
    ThrowError(isolate, "Unable to convert 'args' passed to CallObjectMethod");
    return;
  }
  SendThroughThread(new QvViewHostMsg_CallObjectMethod(
      view->GetRoutingID(), Int32(info, 0), ToUtf8(isolate, info[1]),
      ToUtf8(isolate, info[2]), *args));
}

void CallObjectMethodSync(const Info& info) {
  if (!RequireArguments(info, 4, "CallObjectMethodSync"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view = ViewOfNodeFrame(
      info, Lookup::kCurrent, "CallObjectMethod", "CallObjectMethodSync");
  if (!view)
    return;
  std::unique_ptr<base::ListValue> args = ToList(isolate, info[3]);
  if (!args) {
    ThrowError(isolate,
               "Unable to convert 'args' passed to CallObjectMethodSync");
    return;
  }
  base::ListValue result;
  SendThroughThread(new QvViewHostMsg_CallObjectMethodSync(
      view->GetRoutingID(), Int32(info, 0), ToUtf8(isolate, info[1]),
      ToUtf8(isolate, info[2]), *args, &result));
  info.GetReturnValue().Set(ToV8(isolate, result));
}

void CallStaticMethod(const Info& info) {
  if (!RequireArguments(info, 3, "CallStaticMethod"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  content::RenderView* view = ViewOfNodeFrame(
      info, Lookup::kCurrent, "CallStaticMethod", "CallStaticMethod");
  if (!view)
    return;
  std::unique_ptr<base::ListValue> args = ToList(isolate, info[2]);
  if (!args) {
    ThrowError(isolate, "Unable to convert 'args' passed to CallStaticMethod");
    return;
  }
  view->Send(new QvViewHostMsg_CallStaticMethod(
      view->GetRoutingID(), ToUtf8(isolate, info[0]), ToUtf8(isolate, info[1]),
      *args));
}

void CallStaticMethodSync(const Info& info) {
  if (!RequireArguments(info, 3, "CallStaticMethodSync"))
    return;
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const std::string type = ToUtf8(isolate, info[0]);
  const std::string method = ToUtf8(isolate, info[1]);
  content::RenderView* view = ViewOfNodeFrame(
      info, Lookup::kEntered, "CallStaticMethodSync", "CallStaticMethodSync");
  if (!view)
    return;

  // Answered in this renderer.
  if (type == "App" && method == "getProxyForURL") {
    GURL url(ToUtf8(isolate, info[2]));
    if (!url.is_valid()) {
      ThrowError(isolate, "Invalid URL passed to App.getProxyForURL()");
      return;
    }
    std::string proxy;
    content::RenderThread* thread = content::RenderThread::Get();
    if (thread && thread->ResolveProxy(url, &proxy))
      info.GetReturnValue().Set(V8String(isolate, proxy));
    return;
  }
  if (type == "App" && (method == "AddOriginAccessWhitelistEntry" ||
                        method == "RemoveOriginAccessWhitelistEntry")) {
    GURL source_origin(ToUtf8(isolate, info[2]));
    blink::WebString protocol(ToUtf8(isolate, info[3]));
    blink::WebString host(ToUtf8(isolate, info[4]));
    bool subdomains = info[5]->BooleanValue(isolate);
    if (method == "AddOriginAccessWhitelistEntry") {
      blink::WebSecurityPolicy::addOriginAccessWhitelistEntry(
          source_origin, protocol, host, subdomains);
    } else {
      blink::WebSecurityPolicy::removeOriginAccessWhitelistEntry(
          source_origin, protocol, host, subdomains);
    }
    return;
  }

  std::unique_ptr<base::ListValue> args = ToList(isolate, info[2]);
  if (!args) {
    ThrowError(isolate,
               "Unable to convert 'args' passed to CallStaticMethodSync");
    return;
  }
  base::ListValue result;
  view->Send(new QvViewHostMsg_CallStaticMethodSync(IPC::MSG_ROUTING_NONE, type,
                                                    method, *args, &result));
  info.GetReturnValue().Set(
      content::V8ValueConverter::create()->ToV8Value(&result, context));
}

void CrashRenderer(const Info& info) {
  if (!ViewOfNodeFrame(info, Lookup::kCurrent, "CallObjectMethod",
                       "CrashRenderer")) {
    return;
  }
  LOG(ERROR) << "CrashRenderer requested by a page";
  volatile int* zero = nullptr;
  *zero = 0;
}

void SetCrashDumpDir(const Info& info) {}

void ReturnUndefined(const Info& info) {}

void AllocateId(const Info& info) {
  content::RenderView* view =
      ViewOfNodeFrame(info, Lookup::kCurrent, "AllocateId", "AllocateId");
  if (!view)
    return;
  int id = 0;
  SendThroughThread(new QvViewHostMsg_AllocateId(view->GetRoutingID(), &id));
  info.GetReturnValue().Set(id);
}

const struct {
  const char* name;
  v8::FunctionCallback callback;
} kNatives[] = {
    {"RequireQvGui", &RequireQvGui},
    {"GetAbsolutePath", &GetAbsolutePath},
    {"GetShellIdForCurrentContext", &GetShellIdForCurrentContext},
    {"GetRoutingIDForCurrentContext", &GetRoutingIDForCurrentContext},
    {"CreateShell", &CreateShell},
    {"AllocateObject", &AllocateObject},
    {"DeallocateObject", &DeallocateObject},
    {"CallObjectMethod", &CallObjectMethod},
    {"CallObjectMethodSync", &CallObjectMethodSync},
    {"CallStaticMethod", &CallStaticMethod},
    {"CallStaticMethodSync", &CallStaticMethodSync},
    {"CrashRenderer", &CrashRenderer},
    {"SetCrashDumpDir", &SetCrashDumpDir},
    {"AllocateId", &AllocateId},
};

}  // namespace

DispatcherBindings::DispatcherBindings()
    : DispatcherBindings(PackResource(IDR_QV_DISPATCHER_BINDINGS_JS)) {}

DispatcherBindings::DispatcherBindings(base::StringPiece source)
    : v8::Extension(kName,
                    source.data(),
                    0,
                    nullptr,
                    static_cast<int>(source.size())) {}

DispatcherBindings::~DispatcherBindings() = default;

v8::Local<v8::FunctionTemplate> DispatcherBindings::GetNativeFunctionTemplate(
    v8::Isolate* isolate,
    v8::Local<v8::String> name) {
  const std::string wanted = ToUtf8(isolate, name);
  for (const auto& native : kNatives) {
    if (wanted == native.name)
      return v8::FunctionTemplate::New(isolate, native.callback);
  }
  // GetNSStringWithFixup, GetNSStringFWithFixup and any other name: a
  // function that answers undefined (one without a callback would answer
  // its receiver).
  return v8::FunctionTemplate::New(isolate, &ReturnUndefined);
}

// static
std::string DispatcherBindings::MakeAbsolutePath(const std::string& path) {
  base::FilePath file_path(path);
  if (file_path.IsAbsolute())
    return path;
  // The current folder of a POSIX process is always absolute when it can
  // be read; when it cannot (it was removed), the path stays as it is.
  base::FilePath current;
  if (!base::GetCurrentDirectory(&current) || !current.IsAbsolute())
    return path;
  return current.Append(file_path).AsUTF8Unsafe();
}

}  // namespace qvapi
