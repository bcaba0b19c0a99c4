// Copyright (c) The qv authors.
// The native side of plug-in elements (core/html/html_plugin_element.js)
// and of prerender links:
// an instance asked of the top frame's client, whose news reaches the
// element's onEvent(kind, value): 'created' (plug-in name), 'failed',
// 'message' (text), 'crashed'. Instances go with their document.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/public/web/web_pepper_instance.h"
#include "blink/public/web/web_prerenderer_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"
#include "v8-container.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Gives null when the frame is null, has no top frame, or that top frame has no client, so Create
// can pass NativeFrame's null for a detached document straight in.
WebFrameClient* ClientOf(WebLocalFrameImpl* frame) {
  WebLocalFrameImpl* top = frame ? frame->top_impl() : nullptr;
  return top ? top->client() : nullptr;
}

class ContextPlugins;

// Links one plug-in instance to its page callback: the client calls the did... methods, and each
// becomes one Fire. The client is given this object's address when the instance is created, so it
// is held by unique_ptr and must not move while the client can still report.
class NativePepperInstance : public WebPepperInstanceClient {
 public:
  NativePepperInstance(ScriptState* state,
                       v8::Isolate* isolate,
                       v8::Local<v8::Function> on_event)
      : state_(state), on_event_(isolate, on_event) {}

  // Stays 0 until createPepperInstance has returned; afterwards it is the key in ContextPlugins.
  int handle = 0;
  // Kept from creation so that posting and destroying reach the same client without a frame
  // lookup, also while the context is being torn down.
  WebFrameClient* client = nullptr;

  void didCreate(const std::string& name) override { Fire("created", name); }
  void didFail() override { Fire("failed", std::string()); }
  void didReceiveMessage(const std::string& message) override {
    Fire("message", message);
  }
  void didCrash() override { Fire("crashed", std::string()); }

 private:
  // Reports come from the client, not from script, so this opens its own handle scope and enters
  // the page's context before making any value. The callback gets two arguments in every case;
  // failure and crash pass an empty text as the second.
  void Fire(const char* kind, const std::string& value) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (!isolate || on_event_.IsEmpty())
      return;
    v8::HandleScope handles(isolate);
    v8::Local<v8::Context> context = state_->context(isolate);
    v8::Context::Scope scope(context);
    ScriptRecursionScope recursion(isolate);
    v8::Local<v8::Value> argv[] = {V8String(isolate, kind),
                                   V8String(isolate, value)};
    v8::Local<v8::Function> on_event = on_event_.Get(isolate);
    v8::TryCatch try_catch(isolate);
    // An exception thrown by the page's callback stops here instead of staying pending in the
    // client's call, while verbose mode still lets V8 report it as uncaught.
    try_catch.SetVerbose(true);
    IgnoreResult(on_event->Call(context, v8::Undefined(isolate), 2, argv));
  }

  ScriptState* state_;
  // A strong handle: the callback, and whatever its closure holds, cannot be collected until this
  // instance is deleted.
  v8::Global<v8::Function> on_event_;
};

// The instances of one context; they go with it.
class ContextPlugins : public ScriptState::Data {
 public:
  static ContextPlugins* From(ScriptState* state) {
    // The address of this variable is the key under which the state keeps the data; its value is
    // not used.
    static const char kKey = 0;
    auto* plugins = static_cast<ContextPlugins*>(state->GetData(&kKey));
    if (!plugins) {
      auto made = std::make_unique<ContextPlugins>();
      plugins = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return plugins;
  }

  // The map is destroyed only after this body has run, so each instance still exists while its
  // client is told to destroy it.
  ~ContextPlugins() override {
    for (auto& entry : instances_)
      entry.second->client->destroyPepperInstance(entry.first);
  }

  // Handles must be unique within a context, since adding an equal one would replace and delete
  // the earlier instance.
  void Add(std::unique_ptr<NativePepperInstance> instance) {
    const int handle = instance->handle;
    instances_[handle] = std::move(instance);
  }
  NativePepperInstance* Get(int handle) {
    auto it = instances_.find(handle);
    return it == instances_.end() ? nullptr : it->second.get();
  }
  // The client lets go first and the instance is deleted second, so the pointer the client was
  // given is still valid during its call. An unknown handle, such as one already removed, is
  // ignored.
  void Remove(int handle) {
    auto it = instances_.find(handle);
    if (it == instances_.end())
      return;
    it->second->client->destroyPepperInstance(handle);
    instances_.erase(it);
  }

 private:
  std::map<int, std::unique_ptr<NativePepperInstance>> instances_;
};

// A missing or unconvertible argument becomes 0. Create does not store handle 0, so Get and Remove
// then find nothing.
int HandleArg(const Args& args) {
  if (args.Length() < 1)
    return 0;
  return args[0]
      ->Int32Value(args.GetIsolate()->GetCurrentContext())
      .FromMaybe(0);
}

// prerenderAdded(url): a <link rel="prerender"> of the document asks.
void PrerenderAdded(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebViewImpl* view = frame ? frame->view_impl() : nullptr;
  WebPrerendererClient* client = view ? view->prerendererClient() : nullptr;
  if (!client || args.Length() < 1)
    return;
  std::string url;
  ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &url);
  const GURL parsed(url);
  // The text is parsed without a base, so a relative address such as "next.html" is invalid and
  // dropped silently; the caller has to resolve it first.
  if (parsed.is_valid())
    client->willAddPrerender(parsed);
}

// pepperCreate(type, [name, value...], onEvent) -> handle, or 0.
void Create(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  WebLocalFrameImpl* frame = NativeFrame(args);
  ScriptState* state = NativeState(args);
  WebFrameClient* client = ClientOf(frame);
  // Bad arguments or a missing document give 0 rather than an exception, the same answer as a
  // refusal by the client.
  if (!client || !state || args.Length() < 3 || !args[1]->IsArray() ||
      !args[2]->IsFunction()) {
    args.GetReturnValue().Set(0);
    return;
  }
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string type;
  ToStdString(context, args[0], &type);
  std::vector<std::string> attributes;
  v8::Local<v8::Array> flat = args[1].As<v8::Array>();
  for (uint32_t i = 0; i < flat->Length(); ++i) {
    v8::Local<v8::Value> item;
    std::string text;
    if (flat->Get(context, i).ToLocal(&item) && item->IsString())
      ToStdString(context, item, &text);
    // An item that is not a string still takes its place as empty text, because names and values
    // are paired by position: ["src", 5, "id", "x"] becomes "src", "", "id", "x". Skipping it
    // would pair "id" as the value of "src".
    attributes.push_back(text);
  }
  auto instance = std::make_unique<NativePepperInstance>(
      state, isolate, args[2].As<v8::Function>());
  instance->client = client;
  instance->handle = client->createPepperInstance(type, frame->url().spec(),
                                                  attributes, instance.get());
  const int handle = instance->handle;
  // With handle 0 the instance is not stored and is deleted when this function returns, so a
  // client that answers 0 must not keep the pointer.
  if (handle)
    ContextPlugins::From(state)->Add(std::move(instance));
  args.GetReturnValue().Set(handle);
}

// pepperPostMessage(handle, message)
void PostMessage(const Args& args) {
  ScriptState* state = NativeState(args);
  NativePepperInstance* instance =
      state ? ContextPlugins::From(state)->Get(HandleArg(args)) : nullptr;
  if (!instance || args.Length() < 2)
    return;
  std::string message;
  ToStdString(args.GetIsolate()->GetCurrentContext(), args[1], &message);
  instance->client->postPepperMessage(instance->handle, message);
}

// pepperDestroy(handle)
void Destroy(const Args& args) {
  // Asks for the state only, not for an attached frame, so an instance can still be released after
  // its frame was detached.
  if (ScriptState* state = NativeState(args))
    ContextPlugins::From(state)->Remove(HandleArg(args));
}

}  // namespace

void InstallPluginNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "pepperCreate", Create, 3);
  SetNative(context, native, "pepperPostMessage", PostMessage, 2);
  SetNative(context, native, "pepperDestroy", Destroy, 1);
  SetNative(context, native, "prerenderAdded", PrerenderAdded, 1);
}

}  // namespace blink
