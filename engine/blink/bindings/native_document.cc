// Copyright (c) The qv authors.
// The natives of the document's life, scripts, frames and navigations:
// what the JavaScript DOM tells the frame (docs/page_engine_dom.md).
// Each acts on the frame of the calling context only while that context is
// the frame's current one.

#include <string>

#include "base/bind.h"
#include "base/location.h"
#include "blink/bindings/binding_security.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/platform/platform.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-microtask-queue.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

bool StringArg(const Args& args, int index, std::string* out) {
  out->clear();
  if (args.Length() <= index || args[index]->IsNullOrUndefined())
    return true;
  return ToStdString(args.GetIsolate()->GetCurrentContext(), args[index], out);
}

int IntArg(const Args& args, int index) {
  if (args.Length() <= index)
    return 0;
  return args[index]
      ->Int32Value(args.GetIsolate()->GetCurrentContext())
      .FromMaybe(0);
}

void DidCreateDocumentElement(const Args& args) {
  if (WebLocalFrameImpl* frame = NativeFrame(args))
    frame->DidCreateDocumentElementFromScript();
}

void TitleChanged(const Args& args) {
  std::string title;
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (frame && StringArg(args, 0, &title))
    frame->DidChangeTitle(title);
}

void DidFinishParsing(const Args& args) {
  if (WebLocalFrameImpl* frame = NativeFrame(args))
    frame->DidFinishParsing();
}

void DidFinishLoad(const Args& args) {
  if (WebLocalFrameImpl* frame = NativeFrame(args))
    frame->DidFinishLoad();
}

// runScript(source, url, line) -> false when it threw (or script is off).
void RunScript(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  std::string source, url;
  if (!frame || !StringArg(args, 0, &source) || !StringArg(args, 1, &url))
    return;
  int line = IntArg(args, 2);
  bool threw = false;
  frame->RunScript(source,
                   url.empty() ? frame->url().possibly_invalid_spec() : url,
                   line > 0 ? line : 1, &threw);
  args.GetReturnValue().Set(!threw);
}

// attachFrame(iframe, name, url) -> frame id, or 0.
void AttachFrame(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  std::string name, url;
  if (!frame || args.Length() < 1 || !args[0]->IsObject() ||
      !StringArg(args, 1, &name) || !StringArg(args, 2, &url)) {
    args.GetReturnValue().Set(0);
    return;
  }
  args.GetReturnValue().Set(
      frame->AttachChildFrame(args[0].As<v8::Object>(), name, url));
}

void NavigateFrame(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  std::string url;
  if (frame && StringArg(args, 1, &url))
    frame->NavigateChildFrame(IntArg(args, 0), url);
}

void DetachFrame(const Args& args) {
  if (WebLocalFrameImpl* frame = NativeFrame(args))
    frame->DetachChildFrame(IntArg(args, 0));
}

// frameWindow(frameId) -> the child's window proxy, or null.
void FrameWindow(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebLocalFrameImpl* child =
      frame ? frame->ChildById(IntArg(args, 0)) : nullptr;
  if (!child || child->detached()) {
    args.GetReturnValue().SetNull();
    return;
  }
  args.GetReturnValue().Set(child->WindowObject());
}

// The child frame an iframe element (the receiver) shows, by the frame id
// the DOM keeps in its slot.
WebLocalFrameImpl* FrameOfIFrame(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame || !args.This()->IsObject())
    return nullptr;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Value> id;
  if (!args.This()
           ->Get(context,
                 v8::Symbol::For(isolate,
                                 V8String(isolate, "qv-internal:frameId")))
           .ToLocal(&id) ||
      !id->IsInt32())
    return nullptr;
  WebLocalFrameImpl* child = frame->ChildById(id.As<v8::Int32>()->Value());
  return child && !child->detached() ? child : nullptr;
}

// iframe.contentWindow and iframe.contentDocument as natives, so that the
// access check sees the script that asks (the incumbent context: Node code
// passes it) rather than the DOM's own getter.
void IFrameContentWindow(const Args& args) {
  WebLocalFrameImpl* child = FrameOfIFrame(args);
  if (!child) {
    args.GetReturnValue().SetNull();
    return;
  }
  args.GetReturnValue().Set(child->WindowObject());
}

void IFrameContentDocument(const Args& args) {
  WebLocalFrameImpl* child = FrameOfIFrame(args);
  v8::Isolate* isolate = args.GetIsolate();
  args.GetReturnValue().SetNull();
  if (!child)
    return;
  child->EnsureContext();
  DocumentRecord* document = child->GetDocument();
  if (!document || !document->has_object() ||
      !BindingSecurity::ShouldAllowAccessTo(isolate->GetCurrentContext(),
                                            document))
    return;
  args.GetReturnValue().Set(document->object(isolate));
}

// postTask(callback): calls |callback| from a main-thread task of its own
// (not a timer: it runs in posting order with the engine's other tasks),
// unless the context went away meanwhile.
struct PostedTask {
  v8::Global<v8::Context> context;
  v8::Global<v8::Function> callback;
};

void RunPostedTask(std::shared_ptr<PostedTask> task) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!isolate)
    return;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = task->context.Get(isolate);
  // Only while the context is still a live page context.
  if (!ScriptState::From(context))
    return;
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  IgnoreResult(task->callback.Get(isolate)->Call(
      context, v8::Undefined(isolate), 0, nullptr));
}

void PostTask(const Args& args) {
  ScriptState* state = NativeState(args);
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  if (!state || !runner || args.Length() < 1 || !args[0]->IsFunction())
    return;
  auto task = std::make_shared<PostedTask>();
  task->context.Reset(args.GetIsolate(), state->context(args.GetIsolate()));
  task->callback.Reset(args.GetIsolate(), args[0].As<v8::Function>());
  runner->PostTask(FROM_HERE, base::Bind(&RunPostedTask, task));
}

void RunMicrotasks(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  if (isolate->GetMicrotasksPolicy() == v8::MicrotasksPolicy::kExplicit)
    isolate->PerformMicrotaskCheckpoint();
}

// navigate({url, method, body, contentType, target, replace, form})
void Navigate(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame || args.Length() < 1 || !args[0]->IsObject())
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Object> request = args[0].As<v8::Object>();
  WebLocalFrameImpl::NavigationParams params;
  std::string method;
  // A body of bytes (multipart) is taken as it is.
  v8::Local<v8::Value> body;
  if (!request->Get(context, V8String(isolate, "body")).ToLocal(&body))
    return;
  if (body->IsArrayBufferView()) {
    v8::Local<v8::ArrayBufferView> view = body.As<v8::ArrayBufferView>();
    params.body.resize(view->ByteLength());
    if (!params.body.empty())
      view->CopyContents(&params.body[0], params.body.size());
  } else if (!ReadField(context, request, "body", &params.body)) {
    return;
  }
  if (!ReadField(context, request, "url", &params.url) ||
      !ReadField(context, request, "method", &method) ||
      !ReadField(context, request, "contentType", &params.content_type) ||
      !ReadField(context, request, "target", &params.target))
    return;
  for (char& c : method)
    c = static_cast<char>(toupper(c));
  params.method = method == "POST" ? "POST" : "GET";
  v8::Local<v8::Value> flag;
  if (request->Get(context, V8String(isolate, "replace")).ToLocal(&flag))
    params.replace = flag->BooleanValue(isolate);
  if (request->Get(context, V8String(isolate, "form")).ToLocal(&flag))
    params.form = flag->BooleanValue(isolate);
  frame->NavigateFromDocument(params);
}

}  // namespace

void InstallDocumentNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native) {
  SetNative(context, native, "didCreateDocumentElement",
            DidCreateDocumentElement);
  SetNative(context, native, "titleChanged", TitleChanged, 1);
  SetNative(context, native, "didFinishParsing", DidFinishParsing);
  SetNative(context, native, "didFinishLoad", DidFinishLoad);
  SetNative(context, native, "runScript", RunScript, 3);
  SetNative(context, native, "attachFrame", AttachFrame, 3);
  SetNative(context, native, "navigateFrame", NavigateFrame, 2);
  SetNative(context, native, "detachFrame", DetachFrame, 1);
  SetNative(context, native, "frameWindow", FrameWindow, 1);
  SetNative(context, native, "navigate", Navigate, 1);
  SetNative(context, native, "iframeContentWindow", IFrameContentWindow);
  SetNative(context, native, "iframeContentDocument", IFrameContentDocument);
  SetNative(context, native, "runMicrotasks", RunMicrotasks);
  SetNative(context, native, "postTask", PostTask, 1);
}

}  // namespace blink
