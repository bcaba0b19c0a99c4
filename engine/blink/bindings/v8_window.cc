// Copyright (c) The qv authors.
// Window (the global object of a page context): its access check, the
// frame-tree accessors, location, timers, dialogs, open/close/focus,
// storage, navigator basics and a console until the internal one is
// installed. The DOM side of the window (document, listeners, its
// prototype Window.prototype -> EventTarget.prototype) is JavaScript.

#include "blink/bindings/v8_window.h"

#include <vector>

#include "blink/bindings/binding_security.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_view_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"
#include "v8-container.h"
#include "v8-debug.h"
#include "v8-function.h"
#include "v8-json.h"
#include "v8-microtask-queue.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Builds the template of a page's global object and the callbacks behind it. CreateWindowTemplate
// puts accessors, methods, navigator and Storage on the instance template, and InstallWindowExtras
// adds a console to a context that already exists. Most callbacks fetch their frame through
// FrameOrThrow, which returns null without throwing; they then do nothing, and otherwise convert
// their arguments and hand the work to the frame, its client or its view. AccessCheck decides
// whether a script from another context may touch a window. The storage getters cache their object
// on the frame, so repeated reads give the same one.
WebLocalFrameImpl* FrameOrThrow(const Args& args) {
  WebLocalFrameImpl* frame = CurrentFrame(args.GetIsolate());
  if (!frame || frame->detached()) {
    // A detached window answers nothing rather than failing.
    return nullptr;
  }
  return frame;
}

void WindowSelf(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    args.GetReturnValue().Set(frame->WindowObject());
}

void WindowLocationGetter(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    args.GetReturnValue().Set(GetLocation(frame));
}

void WindowLocationSetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (frame && args.Length() > 0)
    NavigateFromScript(frame, args[0]);
}

// A null or detached target reads as null in script, so callers can pass on a lookup's result
// unchecked. This differs from a detached calling frame, for which the getters return early and
// the script sees undefined.
void ReturnWindow(const Args& args, WebLocalFrameImpl* frame) {
  if (frame && !frame->detached())
    args.GetReturnValue().Set(frame->WindowObject());
  else
    args.GetReturnValue().SetNull();
}

void WindowTop(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    ReturnWindow(args, frame->ScriptTop());
}

void WindowParent(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (frame)
    ReturnWindow(args, frame->ScriptParent());
}

void WindowOpener(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    ReturnWindow(args, frame->opener_impl());
}

// Has three outcomes: undefined for a detached frame or a fake top, null when there is no owner or
// parent or the script may not reach the parent's document, and otherwise the element. The fake
// top is tested first so that its scripts do not even get the null that would follow from a
// refused access.
void WindowFrameElement(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  // A fake top has no owner as far as its scripts know: no value at all.
  if (!frame || frame->IsQvFakeTop())
    return;
  v8::Local<v8::Object> owner = frame->OwnerElement();
  WebLocalFrameImpl* parent = frame->parent_impl();
  // Only scripts that may reach the parent's document see the element.
  if (owner.IsEmpty() || !parent ||
      !BindingSecurity::ShouldAllowAccessTo(
          args.GetIsolate()->GetCurrentContext(), parent->GetDocument())) {
    args.GetReturnValue().SetNull();
    return;
  }
  args.GetReturnValue().Set(owner);
}

void WindowNameGetter(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    args.GetReturnValue().Set(
        V8String(args.GetIsolate(), frame->assignedName().utf8()));
}

void WindowNameSetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  std::string name;
  // The name changes only when the conversion succeeds, so a value whose toString throws leaves
  // the old name in place.
  if (frame && args.Length() > 0 &&
      ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &name))
    frame->setName(name);
}

// The view's size for the main frame; frames inside it have no layout to
// measure and answer 0.
void WindowInnerSize(const Args& args, bool width) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  WebSize size;
  // A main frame that has no view also keeps the default size.
  if (!frame->parent_impl() && frame->view_impl())
    size = frame->view_impl()->size();
  args.GetReturnValue().Set(width ? size.width : size.height);
}

void WindowInnerWidth(const Args& args) {
  WindowInnerSize(args, true);
}

void WindowInnerHeight(const Args& args) {
  WindowInnerSize(args, false);
}

// Each read builds a new array from the direct children. An array that a script keeps does not
// follow frames added or removed later, and two reads give two different objects.
void WindowFrames(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> frames = v8::Array::New(isolate);
  uint32_t i = 0;
  for (WebLocalFrameImpl* child : frame->children())
    frames->CreateDataProperty(context, i++, child->WindowObject())
        .FromMaybe(false);
  args.GetReturnValue().Set(frames);
}

// ----- timers -----

void InstallTimer(const Args& args, bool repeat) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  if (args.Length() < 1) {
    return ThrowTypeError(isolate, repeat ? "Failed to execute 'setInterval': "
                                            "1 argument required."
                                          : "Failed to execute 'setTimeout': "
                                            "1 argument required.");
  }
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  int delay = 0;
  if (args.Length() > 1) {
    double value = args[1]->NumberValue(context).FromMaybe(0);
    // The range is tested before the cast because casting a double that int cannot hold is
    // undefined behaviour. NaN, negative values and anything from 2147483647 up become 0: a delay
    // of 250.9 gives 250, and 3e9 gives 0.
    delay = value > 0 && value < 2147483647 ? static_cast<int>(value) : 0;
  }
  // Arguments after the delay travel with the handler: setTimeout(f, 10, a, b) hands over a and b.
  std::vector<v8::Local<v8::Value>> extra;
  for (int i = 2; i < args.Length(); ++i)
    extra.push_back(args[i]);
  v8::Local<v8::Value> handler = args[0];
  // A handler that is not a function is turned into text now, not when the timer fires. Its
  // toString thus runs once, during this call, and if it throws no timer is installed.
  if (!handler->IsFunction()) {
    v8::Local<v8::String> source;
    if (!handler->ToString(context).ToLocal(&source))
      return;
    handler = source;
  }
  args.GetReturnValue().Set(
      frame->InstallTimer(handler, std::move(extra), delay, repeat));
}

void SetTimeout(const Args& args) {
  InstallTimer(args, false);
}

void SetInterval(const Args& args) {
  InstallTimer(args, true);
}

// Serves both clearTimeout and clearInterval, so either name removes either kind of timer.
void ClearTimer(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame || args.Length() < 1)
    return;
  // A value that does not convert becomes 0, and ids of 0 or less are ignored, so
  // clearTimeout(undefined) does nothing.
  int id =
      args[0]->Int32Value(args.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  if (id > 0)
    frame->RemoveTimer(id);
}

// Asks for no frame, so unlike the timers it does not stop at a detached window. The IsFunction()
// test is also what makes the cast to v8::Function below valid.
void QueueMicrotask(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  if (args.Length() < 1 || !args[0]->IsFunction()) {
    return ThrowTypeError(isolate,
                          "Failed to execute 'queueMicrotask' on 'Window': "
                          "The callback provided as parameter 1 is not a "
                          "function.");
  }
  isolate->EnqueueMicrotask(args[0].As<v8::Function>());
}

// ----- console -----

std::string Describe(v8::Local<v8::Context> context,
                     v8::Local<v8::Value> value) {
  v8::Isolate* isolate = context->GetIsolate();
  // Ordinary objects and arrays are logged as JSON, so {a: 1} shows as {"a":1}. The kinds excluded
  // here read better as strings: JSON would turn an error or a regular expression into {}.
  if (value->IsObject() && !value->IsFunction() && !value->IsNativeError() &&
      !value->IsRegExp() && !value->IsDate()) {
    // Holds back what Stringify throws, for example on an object that contains itself, so that a
    // log call does not throw into the page. The value then falls through to the string conversion
    // below.
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::String> json;
    if (v8::JSON::Stringify(context, value).ToLocal(&json))
      return ToStdString(isolate, json);
  }
  // A toString that throws is stopped here as well, and the value is logged as [object].
  v8::TryCatch try_catch(isolate);
  std::string text;
  if (!ToStdString(context, value, &text))
    return "[object]";
  return text;
}

void ConsoleMethod(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string text;
  for (int i = 0; i < args.Length(); ++i) {
    // Arguments are joined by single spaces: console.log("a", 1) gives "a 1".
    if (i)
      text += ' ';
    text += args[i]->IsString() ? ToStdString(isolate, args[i])
                                : Describe(context, args[i]);
  }
  std::string source;
  unsigned line = 0;
  v8::Local<v8::StackTrace> trace =
      v8::StackTrace::CurrentStackTrace(isolate, 1);
  if (trace->GetFrameCount() > 0) {
    v8::Local<v8::StackFrame> top = trace->GetFrame(isolate, 0);
    source = ToStdString(isolate, top->GetScriptName());
    line = top->GetLineNumber();
  }
  // The level is the integer that CreateConsoleTemplate bound to the function, which lets one
  // callback serve every console method. If it does not convert, the message counts as LevelLog.
  auto level = static_cast<WebConsoleMessage::Level>(
      args.Data()->Int32Value(context).FromMaybe(WebConsoleMessage::LevelLog));
  frame->AddConsoleMessage(level, text, source, line);
}

v8::Local<v8::ObjectTemplate> CreateConsoleTemplate(v8::Isolate* isolate) {
  v8::Local<v8::ObjectTemplate> console = v8::ObjectTemplate::New(isolate);
  static const struct {
    const char* name;
    WebConsoleMessage::Level level;
  } kMethods[] = {{"log", WebConsoleMessage::LevelLog},
                  {"info", WebConsoleMessage::LevelInfo},
                  {"warn", WebConsoleMessage::LevelWarning},
                  {"error", WebConsoleMessage::LevelError},
                  {"debug", WebConsoleMessage::LevelDebug}};
  // A further console method needs only a row in the table; its level reaches ConsoleMethod as the
  // function's data.
  for (const auto& method : kMethods) {
    console->Set(
        isolate, method.name,
        v8::FunctionTemplate::New(isolate, ConsoleMethod,
                                  v8::Integer::New(isolate, method.level)));
  }
  return console;
}

// The frame client's override, else the platform's (the network's) agent.
std::string UserAgentOf(const Args& args) {
  v8::Local<v8::Context> context;
  WebLocalFrameImpl* frame = nullptr;
  // The frame is that of the context in which the navigator object was made, not that of the
  // calling script, so reading another window's navigator gives that window's agent.
  if (args.This()->GetCreationContext().ToLocal(&context))
    frame = WebLocalFrameImpl::FromContext(context);
  // The frame's own agent comes first, then the client's override, then the platform's. An empty
  // string at one step means that the next is tried, and without a platform the result is empty.
  if (frame) {
    std::string frame_agent = frame->FrameUserAgent();
    if (!frame_agent.empty())
      return frame_agent;
  }
  if (frame && frame->client()) {
    WebString override = frame->client()->userAgentOverride(frame);
    if (!override.isEmpty())
      return override.utf8();
  }
  Platform* platform = Platform::current();
  return platform ? platform->userAgent().utf8() : std::string();
}

void NavigatorUserAgent(const Args& args) {
  args.GetReturnValue().Set(V8String(args.GetIsolate(), UserAgentOf(args)));
}

void NavigatorAppVersion(const Args& args) {
  std::string agent = UserAgentOf(args);
  const std::string prefix = "Mozilla/";
  // "Mozilla/5.0 (X11)" becomes "5.0 (X11)"; an agent without the prefix is returned whole.
  if (agent.compare(0, prefix.size(), prefix) == 0)
    agent.erase(0, prefix.size());
  args.GetReturnValue().Set(V8String(args.GetIsolate(), agent));
}

v8::Local<v8::ObjectTemplate> CreateNavigatorTemplate(v8::Isolate* isolate) {
  v8::Local<v8::ObjectTemplate> navigator = v8::ObjectTemplate::New(isolate);
  // The agent strings are accessors because they depend on the frame and are worked out on each
  // read. The values set further down are the same for every page and sit on the template as plain
  // properties.
  navigator->SetAccessorProperty(
      V8String(isolate, "userAgent"),
      v8::FunctionTemplate::New(isolate, NavigatorUserAgent));
  navigator->SetAccessorProperty(
      V8String(isolate, "appVersion"),
      v8::FunctionTemplate::New(isolate, NavigatorAppVersion));
  navigator->Set(isolate, "platform", V8String(isolate, "Linux x86_64"));
  navigator->Set(isolate, "language", V8String(isolate, "en-US"));
  navigator->Set(isolate, "cookieEnabled", v8::True(isolate));
  return navigator;
}

// ----- dialogs and windows -----

std::string StringArgOr(const Args& args, int index, const std::string& dflt) {
  // An explicit undefined takes the default just as a missing argument does, while null is
  // converted like any other value.
  if (args.Length() <= index || args[index]->IsUndefined())
    return dflt;
  std::string text;
  if (!ToStdString(args.GetIsolate()->GetCurrentContext(), args[index], &text))
    return dflt;
  return text;
}

void Alert(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (frame && frame->client())
    frame->client()->runModalAlertDialog(StringArgOr(args, 0, ""));
}

void Confirm(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  // Without a client the result stays undefined, which a script's test treats like a refusal.
  if (frame && frame->client())
    args.GetReturnValue().Set(
        frame->client()->runModalConfirmDialog(StringArgOr(args, 0, "")));
}

// Gives the text when the dialog is accepted, null when it is not, and undefined when there is no
// frame or client. An accepted empty answer stays an empty string, so scripts can tell it from
// null.
void Prompt(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame || !frame->client())
    return;
  WebString answer;
  if (frame->client()->runModalPromptDialog(StringArgOr(args, 0, ""),
                                            StringArgOr(args, 1, ""), &answer))
    args.GetReturnValue().Set(V8String(args.GetIsolate(), answer.utf8()));
  else
    args.GetReturnValue().SetNull();
}

void Print(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  // Printing goes to the view's client, not to the frame's client as the dialogs do, so both the
  // view and its client are tested.
  if (frame && frame->view_impl() && frame->view_impl()->client())
    frame->view_impl()->client()->printPage(frame);
}

void Open(const Args& args) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  // A bare open() passes an empty URL, the target "_blank" and no features.
  args.GetReturnValue().Set(frame->OpenWindow(StringArgOr(args, 0, ""),
                                              StringArgOr(args, 1, "_blank"),
                                              StringArgOr(args, 2, "")));
}

void Close(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    frame->CloseWindow();
}

void Stop(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    frame->stopLoading();
}

void Focus(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    frame->FocusWindow(true);
}

void Blur(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOrThrow(args))
    frame->FocusWindow(false);
}

void Storage(const Args& args, bool local) {
  WebLocalFrameImpl* frame = FrameOrThrow(args);
  if (!frame)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  std::string error;
  // The area is asked for on every read, ahead of the cache, so a refusal throws even when the
  // frame already holds a storage object from an earlier read.
  if (!frame->GetStorageArea(local, &error)) {
    return ThrowDOMException(isolate, "SecurityError",
                             std::string("Failed to read the '") +
                                 (local ? "localStorage" : "sessionStorage") +
                                 "' property from 'Window': " + error);
  }
  // The frame keeps one object for each kind of storage, which is why localStorage ===
  // localStorage holds in a script.
  v8::Global<v8::Object>& cached = frame->storage_object(local);
  if (!cached.IsEmpty()) {
    args.GetReturnValue().Set(cached.Get(isolate));
    return;
  }
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Object> storage;
  if (!V8PerIsolateData::From(isolate)
           ->StorageTemplate()
           ->InstanceTemplate()
           ->NewInstance(context)
           .ToLocal(&storage))
    return;
  // AreaOf in v8_storage.cc reads this field to choose the area, true meaning localStorage, so it
  // must be set before any script sees the object.
  storage->SetInternalField(0, v8::Boolean::New(isolate, local));
  // Cached only once complete: if NewInstance fails, the slot stays empty and the next read tries
  // again.
  cached.Reset(isolate, storage);
  args.GetReturnValue().Set(storage);
}

void LocalStorage(const Args& args) {
  Storage(args, true);
}

void SessionStorage(const Args& args) {
  Storage(args, false);
}

void IllegalConstructor(const Args& args) {
  ThrowTypeError(args.GetIsolate(), "Illegal constructor");
}

// Cross-context access to a window: same origin or universal access of the
// accessing document. Same-token contexts never get here.
bool AccessCheck(v8::Local<v8::Context> accessing,
                 v8::Local<v8::Object> accessed,
                 v8::Local<v8::Value> data) {
  // A global that no frame answers for is refused, and the null test also protects the
  // GetDocument() calls below.
  WebLocalFrameImpl* target = WebLocalFrameImpl::FromGlobal(accessed);
  if (!target)
    return false;
  if (BindingSecurity::ShouldAllowAccessTo(accessing, target->GetDocument()))
    return true;
  // In pages with Node, V8 may hand a context that is no page's (Node's
  // own set-up); the script making the access is the current context's.
  v8::Local<v8::Context> current = accessing->GetIsolate()->GetCurrentContext();
  // The second chance needs all four conditions: the current context is another one, it belongs to
  // a page, the context handed in does not, and the current one may reach the target. When the
  // context handed in is a page's own, its refusal stands; without that test, whichever page is
  // current could overrule it.
  return current != accessing && ScriptState::From(current) &&
         !ScriptState::From(accessing) &&
         BindingSecurity::ShouldAllowAccessTo(current, target->GetDocument());
}

void Accessor(v8::Isolate* isolate,
              v8::Local<v8::ObjectTemplate> tmpl,
              const char* name,
              v8::FunctionCallback getter,
              v8::FunctionCallback setter = nullptr) {
  // With no setter given the property is read-only to scripts: window.top = 1 is ignored in sloppy
  // code and throws a TypeError in strict code.
  tmpl->SetAccessorProperty(V8String(isolate, name),
                            v8::FunctionTemplate::New(isolate, getter),
                            setter ? v8::FunctionTemplate::New(isolate, setter)
                                   : v8::Local<v8::FunctionTemplate>());
}

}  // namespace

// Works on a finished context rather than on the template, so it runs once for each context. If
// the object cannot be made, the context simply goes without this console.
void InstallWindowExtras(v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Object> console;
  if (!CreateConsoleTemplate(isolate)->NewInstance(context).ToLocal(&console))
    return;
  // DontEnum keeps console out of for-in loops over the window. Check() ends the process if the
  // definition throws, but a plain false result passes.
  context->Global()
      ->DefineOwnProperty(context, V8String(isolate, "console"), console,
                          v8::DontEnum)
      .Check();
}

v8::Local<v8::FunctionTemplate> CreateWindowTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, IllegalConstructor);
  tmpl->SetClassName(V8String(isolate, "Window"));
  // Properties set on the instance template become the global object's own, not those of
  // Window.prototype.
  v8::Local<v8::ObjectTemplate> global = tmpl->InstanceTemplate();
  global->SetAccessCheckCallback(AccessCheck);

  Accessor(isolate, global, "window", WindowSelf);
  Accessor(isolate, global, "self", WindowSelf);
  Accessor(isolate, global, "location", WindowLocationGetter,
           WindowLocationSetter);
  Accessor(isolate, global, "top", WindowTop);
  Accessor(isolate, global, "parent", WindowParent);
  Accessor(isolate, global, "opener", WindowOpener);
  Accessor(isolate, global, "frameElement", WindowFrameElement);
  Accessor(isolate, global, "frames", WindowFrames);
  Accessor(isolate, global, "name", WindowNameGetter, WindowNameSetter);
  Accessor(isolate, global, "innerWidth", WindowInnerWidth);
  Accessor(isolate, global, "innerHeight", WindowInnerHeight);
  Accessor(isolate, global, "localStorage", LocalStorage);
  Accessor(isolate, global, "sessionStorage", SessionStorage);

  static const struct {
    const char* name;
    v8::FunctionCallback callback;
  } kMethods[] = {{"setTimeout", SetTimeout},
                  {"setInterval", SetInterval},
                  {"clearTimeout", ClearTimer},
                  {"clearInterval", ClearTimer},
                  {"queueMicrotask", QueueMicrotask},
                  {"alert", Alert},
                  {"confirm", Confirm},
                  {"prompt", Prompt},
                  {"print", Print},
                  {"open", Open},
                  {"close", Close},
                  {"stop", Stop},
                  {"focus", Focus},
                  {"blur", Blur}};
  // These are plain writable properties, so a page may replace alert or setTimeout with its own
  // function, unlike the accessors above that have no setter.
  for (const auto& method : kMethods)
    global->Set(isolate, method.name,
                v8::FunctionTemplate::New(isolate, method.callback));
  // A nested template gives each window its own navigator object, which is what lets UserAgentOf
  // find the frame from the object's creation context.
  global->Set(isolate, "navigator", CreateNavigatorTemplate(isolate));

  // The DOM's interfaces and Window.prototype's chain (to EventTarget)
  // come from the internal scripts.
  global->Set(isolate, "Storage", data->StorageTemplate());
  return tmpl;
}

}  // namespace blink
