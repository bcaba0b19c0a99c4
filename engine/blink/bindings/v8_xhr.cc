// Copyright (c) The qv authors.
// XMLHttpRequest over the frame's loader. Synchronous requests load in
// send(); asynchronous ones load in a task of the main thread and then fire
// readystatechange, load (or error) and loadend. Cross-origin requests go
// out only to CORS-enabled schemes and must be allowed by the response's
// Access-Control-Allow-Origin; universal access skips the check.

#include <map>
#include <memory>

#include "base/bind.h"
#include "base/location.h"
#include "base/strings/string_util.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/core/events/event_listener_map.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Backs the script object XMLHttpRequest with a native request that its V8 wrapper owns. open()
// resets the request and send() marks it as sent, then loads it either at once or in a posted task
// that finds it again by id. Both ways run the same load and the same finishing step, which fires
// the events. The state goes from kOpened straight to kDone, so script never observes the two
// values between. The wrapper handle is weak while the request is idle and strong while an
// asynchronous load is pending.
enum State {
  kUnsent = 0,
  kOpened = 1,
  kHeadersReceived = 2,
  kLoading = 3,
  kDone = 4
};

// Freed by WeakCallback once the wrapper is collected, so a raw pointer to it is good only while
// something keeps the wrapper alive.
struct XMLHttpRequest {
  int id = 0;
  // Kept as an id and looked up at each use, because the frame can go away while script still
  // holds the request.
  int frame_id = 0;
  State state = kUnsent;
  std::string method;
  GURL url;
  bool async = true;
  // True from send() until Finish(), abort() or a new open(). The state stays kOpened during that
  // time, so this flag is what tells a pending request from one that is merely opened.
  bool sent = false;
  std::map<std::string, std::string> request_headers;
  std::string body;
  WebURLResponse response;
  std::string response_text;
  // Makes status read 0 after an error, whatever the response holds.
  bool failed = false;
  EventListenerMap listeners;
  // Weak after construction, strong from an asynchronous send() until its task has run or abort()
  // is called.
  v8::Global<v8::Object> wrapper;
};

// Maps ids to requests without owning them. The map is allocated once and never destroyed, so no
// destructor runs for it at exit.
std::map<int, XMLHttpRequest*>& LiveRequests() {
  static auto* requests = new std::map<int, XMLHttpRequest*>();
  return *requests;
}

void WeakCallback(const v8::WeakCallbackInfo<XMLHttpRequest>& info) {
  XMLHttpRequest* xhr = info.GetParameter();
  // V8 requires the handle to be reset in this first callback. The map entry must go before the
  // delete, or RunAsync could find a dangling pointer under the id.
  xhr->wrapper.Reset();
  LiveRequests().erase(xhr->id);
  delete xhr;
}

XMLHttpRequest* ThisRequest(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  // The templates carry no signature, so script can call these functions on any receiver, for
  // example through call(). The internal field may be read only after this test. On failure an
  // exception is pending and the caller must return at once.
  if (!V8PerIsolateData::From(isolate)->XMLHttpRequestTemplate()->HasInstance(
          args.This())) {
    ThrowTypeError(isolate, "Illegal invocation");
    return nullptr;
  }
  return static_cast<XMLHttpRequest*>(
      args.This()->GetAlignedPointerFromInternalField(kWrapperObjectField));
}

// Dispatches one event: first the registered listeners, then the "on" property, all with the same
// event object. Does nothing when the frame, its context or the Event constructor is unavailable.
// The caller needs an open HandleScope, since local handles are made here.
void Fire(v8::Isolate* isolate, XMLHttpRequest* xhr, const std::string& type) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(xhr->frame_id);
  if (!frame || xhr->wrapper.IsEmpty())
    return;
  v8::Local<v8::Context> context = frame->EnsureContext();
  if (context.IsEmpty())
    return;
  v8::Context::Scope scope(context);
  // This local handle also keeps the wrapper, and with it xhr, alive while the callbacks run, even
  // if the persistent handle is weak.
  v8::Local<v8::Object> target = xhr->wrapper.Get(isolate);
  // An Event of the context's DOM.
  ScriptState* state = ScriptState::From(context);
  v8::Local<v8::Value> constructor;
  v8::Local<v8::Object> event;
  v8::Local<v8::Value> event_argv[] = {V8String(isolate, type)};
  if (!state || state->qv(isolate).IsEmpty() ||
      !state->qv(isolate)
           ->Get(context, V8String(isolate, "Event"))
           .ToLocal(&constructor) ||
      !constructor->IsFunction() ||
      !constructor.As<v8::Function>()
           ->NewInstance(context, 1, event_argv)
           .ToLocal(&event))
    return;
  // Defined on the event itself because it is handed straight to the callbacks and no DOM dispatch
  // fills these in.
  for (const char* name : {"target", "currentTarget"}) {
    event
        ->DefineOwnProperty(context, V8String(isolate, name), target,
                            v8::ReadOnly)
        .Check();
  }
  v8::Local<v8::Value> argv[] = {event};
  for (const auto& listener : xhr->listeners.Find(type, false)) {
    // An earlier callback of this same event may have removed the listener.
    if (listener->removed)
      continue;
    v8::Local<v8::Value> callback = listener->callback.Get(isolate);
    // One TryCatch per listener, so that an exception in one does not stop the next. Being
    // verbose, it still lets the exception be reported.
    v8::TryCatch try_catch(isolate);
    try_catch.SetVerbose(true);
    if (callback->IsFunction())
      IgnoreResult(callback.As<v8::Function>()->Call(context, target, 1, argv));
  }
  // Covers the property read as well as the call, since an accessor can throw. The handler is
  // looked up at fire time, so for "load" whatever "onload" holds now is called, after all
  // listeners.
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  v8::Local<v8::Value> handler;
  if (target->Get(context, V8String(isolate, "on" + type)).ToLocal(&handler) &&
      handler->IsFunction())
    IgnoreResult(handler.As<v8::Function>()->Call(context, target, 1, argv));
}

// Loads the request; false on a network or CORS failure.
bool Load(XMLHttpRequest* xhr, std::string* error) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(xhr->frame_id);
  // A request can outlive its page, and the origin needed below comes from the document.
  if (!frame || !frame->GetDocument()) {
    *error = "The document is gone.";
    return false;
  }
  SecurityOrigin* origin = frame->GetDocument()->security_origin();
  bool same_origin = origin->CanRequest(xhr->url);
  // Decided before anything is sent: a cross-origin URL with another scheme never reaches the
  // loader.
  if (!same_origin && !WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled(
                          xhr->url.scheme())) {
    *error =
        "Cross origin requests are only supported for CORS-enabled "
        "schemes.";
    return false;
  }
  WebURLRequest request(xhr->url);
  request.setHTTPMethod(xhr->method);
  request.setHTTPBody(xhr->body);
  request.setRequestContext(WebURLRequest::RequestContextXMLHttpRequest);
  for (const auto& header : xhr->request_headers)
    request.setHTTPHeaderField(header.first, header.second);
  // Set after the script's own headers, so the value used for the check below is written last.
  if (!same_origin)
    request.setHTTPHeaderField("Origin", origin->ToString());
  std::string fetch_error;
  // Blocks until the whole body is in. A cross-origin response is already stored in xhr when the
  // header check runs, which is why a refusal has to wipe it.
  if (!frame->FetchSynchronously(request, &xhr->response, &xhr->response_text,
                                 &fetch_error)) {
    *error = fetch_error;
    return false;
  }
  if (!same_origin) {
    std::string allowed =
        xhr->response.httpHeaderField("access-control-allow-origin").utf8();
    // Only "*" or the exact text of the origin passes. A list of origins or a pattern fails the
    // comparison.
    if (allowed != "*" && allowed != origin->ToString()) {
      *error = "No 'Access-Control-Allow-Origin' header allows origin '" +
               origin->ToString() + "'.";
      // Without this, script could still read the headers, the URL and the text of the refused
      // response.
      xhr->response = WebURLResponse();
      xhr->response_text.clear();
      return false;
    }
  }
  return true;
}

// Ends both kinds of request. The fields are set before the first event, so that a handler sees
// readyState 4 and the right status, and may call open() again. A failed load gives
// readystatechange, error, loadend.
void Finish(v8::Isolate* isolate, XMLHttpRequest* xhr, bool ok) {
  xhr->state = kDone;
  xhr->sent = false;
  xhr->failed = !ok;
  Fire(isolate, xhr, "readystatechange");
  Fire(isolate, xhr, ok ? "load" : "error");
  Fire(isolate, xhr, "loadend");
}

void RunAsync(int id) {
  // The task holds an id, not a pointer: after abort() the wrapper is weak again and the request
  // may have been deleted before the task runs. Ids come from a counter, so a stale one finds
  // nothing.
  auto it = LiveRequests().find(id);
  if (it == LiveRequests().end())
    return;
  XMLHttpRequest* xhr = it->second;
  v8::Isolate* isolate = mainThreadIsolate();
  // A cleared flag means that abort() or open() withdrew the request after the task was posted.
  if (!isolate || !xhr->sent)
    return;
  // The task is started by the message loop and not from script, so there is no outer scope to
  // hold the local handles made below.
  v8::HandleScope handles(isolate);
  ScriptRecursionScope recursion(isolate);
  std::string error;
  bool ok = Load(xhr, &error);
  if (!ok) {
    // There is no script caller to throw to, so the reason goes to the console, provided the frame
    // still exists.
    if (WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(xhr->frame_id)) {
      frame->AddConsoleMessage(WebConsoleMessage::LevelError,
                               "XMLHttpRequest cannot load " +
                                   xhr->url.possibly_invalid_spec() + ". " +
                                   error,
                               std::string(), 0);
    }
  }
  Finish(isolate, xhr, ok);
  // Only script references keep it now.
  if (!xhr->wrapper.IsEmpty())
    xhr->wrapper.SetWeak(xhr, WeakCallback, v8::WeakCallbackType::kParameter);
}

void Constructor(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  if (!args.IsConstructCall()) {
    return ThrowTypeError(isolate,
                          "Failed to construct 'XMLHttpRequest': Please use "
                          "the 'new' operator.");
  }
  WebLocalFrameImpl* frame = CurrentFrame(isolate);
  if (!frame) {
    return ThrowTypeError(isolate,
                          "Failed to construct 'XMLHttpRequest': no document.");
  }
  static int next_id = 1;
  auto* xhr = new XMLHttpRequest();
  xhr->id = next_id++;
  xhr->frame_id = frame->id();
  // Registered before send() can post the id.
  LiveRequests()[xhr->id] = xhr;
  args.This()->SetAlignedPointerInInternalField(kWrapperTypeField, nullptr);
  args.This()->SetAlignedPointerInInternalField(kWrapperObjectField, xhr);
  xhr->wrapper.Reset(isolate, args.This());
  // From here the garbage collector decides the lifetime: dropping the last script reference leads
  // to WeakCallback, which deletes xhr.
  xhr->wrapper.SetWeak(xhr, WeakCallback, v8::WeakCallbackType::kParameter);
}

// Everything that can fail comes before the first assignment, so an open() that throws leaves the
// earlier request as it was. Listeners survive a reopen; headers and response do not.
void Open(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  if (!xhr)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string method, url_text;
  if (args.Length() < 2) {
    return ThrowTypeError(isolate,
                          "Failed to execute 'open' on 'XMLHttpRequest': 2 "
                          "arguments required.");
  }
  if (!ToStdString(context, args[0], &method) ||
      !ToStdString(context, args[1], &url_text))
    return;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(xhr->frame_id);
  if (!frame || !frame->GetDocument())
    return ThrowDOMException(isolate, "InvalidStateError", "No document.");
  // Relative to the document's present URL, so the same text can give another target after that
  // URL changes.
  GURL url = frame->GetDocument()->url().Resolve(url_text);
  if (!url.is_valid()) {
    return ThrowDOMException(isolate, "SyntaxError",
                             "Failed to execute 'open' on 'XMLHttpRequest': "
                             "Invalid URL");
  }
  xhr->method = base::ToUpperASCII(method);
  xhr->url = url;
  // Counts arguments instead of testing for undefined: open(m, u) is asynchronous, but open(m, u,
  // undefined) has length 3 and converts to false, so it is synchronous.
  xhr->async = args.Length() < 3 || args[2]->BooleanValue(isolate);
  xhr->state = kOpened;
  // Also withdraws a load still waiting in the task queue, as RunAsync checks this flag.
  xhr->sent = false;
  xhr->failed = false;
  xhr->request_headers.clear();
  xhr->response = WebURLResponse();
  xhr->response_text.clear();
  Fire(isolate, xhr, "readystatechange");
}

void SetRequestHeader(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  if (!xhr)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  // Both tests are needed: send() leaves the state at kOpened, and headers must not change once it
  // has been called.
  if (xhr->state != kOpened || xhr->sent) {
    return ThrowDOMException(isolate, "InvalidStateError",
                             "Failed to execute 'setRequestHeader' on "
                             "'XMLHttpRequest': The object's state must be "
                             "OPENED.");
  }
  std::string name, value;
  if (args.Length() < 2 ||
      !ToStdString(isolate->GetCurrentContext(), args[0], &name) ||
      !ToStdString(isolate->GetCurrentContext(), args[1], &value))
    return;
  xhr->request_headers[base::ToLowerASCII(name)] = value;
}

void Send(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  if (!xhr)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  if (xhr->state != kOpened || xhr->sent) {
    return ThrowDOMException(isolate, "InvalidStateError",
                             "Failed to execute 'send' on 'XMLHttpRequest': "
                             "The object's state must be OPENED.");
  }
  xhr->body.clear();
  // A missing, null or undefined body is sent as empty. If the conversion fails, sent is still
  // false and the request stays open.
  if (args.Length() > 0 && !args[0]->IsNullOrUndefined() &&
      !ToStdString(isolate->GetCurrentContext(), args[0], &xhr->body))
    return;
  xhr->sent = true;
  if (!xhr->async) {
    std::string error;
    bool ok = Load(xhr, &error);
    // Events fire before the exception is thrown, because handlers should not be called with an
    // exception already pending.
    Finish(isolate, xhr, ok);
    if (!ok) {
      ThrowDOMException(isolate, "NetworkError",
                        "Failed to execute 'send' on 'XMLHttpRequest': "
                        "Failed to load '" +
                            xhr->url.possibly_invalid_spec() + "': " + error);
    }
    return;
  }
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  if (!runner) {
    // With no task runner the request fails at once: the error events fire inside send(), and
    // nothing is thrown.
    Finish(isolate, xhr, false);
    return;
  }
  // In flight the request lives even if script drops it.
  xhr->wrapper.ClearWeak();
  runner->PostTask(FROM_HERE, base::Bind(&RunAsync, xhr->id));
}

void Abort(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  // Nothing to do unless a request is pending; a finished one keeps its state and response.
  if (!xhr || !xhr->sent)
    return;
  // The posted task is not cancelled; it still runs, but returns when it sees this flag cleared.
  xhr->sent = false;
  xhr->state = kUnsent;
  // Undoes the ClearWeak() of send(), as the task returns too early to do so.
  xhr->wrapper.SetWeak(xhr, WeakCallback, v8::WeakCallbackType::kParameter);
  Fire(args.GetIsolate(), xhr, "abort");
}

void ReadyState(const Args& args) {
  if (XMLHttpRequest* xhr = ThisRequest(args))
    args.GetReturnValue().Set(static_cast<int>(xhr->state));
}

void Status(const Args& args) {
  if (XMLHttpRequest* xhr = ThisRequest(args))
    args.GetReturnValue().Set(xhr->failed ? 0 : xhr->response.httpStatusCode());
}

void StatusText(const Args& args) {
  if (XMLHttpRequest* xhr = ThisRequest(args))
    args.GetReturnValue().Set(
        V8String(args.GetIsolate(), xhr->response.httpStatusText().utf8()));
}

void ResponseText(const Args& args) {
  // Text is given out only in kDone, so after abort() or a new open() it reads as empty.
  if (XMLHttpRequest* xhr = ThisRequest(args))
    args.GetReturnValue().Set(V8String(
        args.GetIsolate(), xhr->state == kDone ? xhr->response_text : ""));
}

void ResponseURL(const Args& args) {
  if (XMLHttpRequest* xhr = ThisRequest(args))
    args.GetReturnValue().Set(V8String(
        args.GetIsolate(), xhr->response.url().possibly_invalid_spec()));
}

void GetResponseHeader(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  std::string name;
  if (!xhr || args.Length() < 1 ||
      !ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &name))
    return;
  WebString value = xhr->response.httpHeaderField(name);
  // Null stands for no header and also covers the time before completion.
  if (xhr->state < kHeadersReceived || value.isEmpty())
    args.GetReturnValue().SetNull();
  else
    args.GetReturnValue().Set(V8String(args.GetIsolate(), value.utf8()));
}

void GetAllResponseHeaders(const Args& args) {
  XMLHttpRequest* xhr = ThisRequest(args);
  if (!xhr)
    return;
  // Each header becomes one "name: value" line ending in CRLF. Before completion the result is
  // empty, since open() cleared the response.
  std::string all;
  for (const auto& header : xhr->response.httpHeaderFields())
    all += header.first + ": " + header.second + "\r\n";
  args.GetReturnValue().Set(V8String(args.GetIsolate(), all));
}

void AddListener(const Args& args, bool add) {
  XMLHttpRequest* xhr = ThisRequest(args);
  std::string type;
  // A second argument that is not a function is ignored without an exception.
  if (!xhr || args.Length() < 2 || !args[1]->IsFunction() ||
      !ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &type))
    return;
  if (add)
    xhr->listeners.Add(args.GetIsolate(), type, args[1], false, false);
  else
    xhr->listeners.Remove(args.GetIsolate(), type, args[1], false);
}

void AddEventListener(const Args& args) {
  AddListener(args, true);
}

void RemoveEventListener(const Args& args) {
  AddListener(args, false);
}

}  // namespace

// ThisRequest compares receivers with the template held by V8PerIsolateData, so only objects made
// from that very template are accepted.
v8::Local<v8::FunctionTemplate> CreateXMLHttpRequestTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, Constructor);
  tmpl->SetClassName(V8String(isolate, "XMLHttpRequest"));
  // Must be set before any instance is made, as the constructor writes to these fields.
  tmpl->InstanceTemplate()->SetInternalFieldCount(kWrapperFieldCount);
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  static const struct {
    const char* name;
    v8::FunctionCallback callback;
  } kMethods[] = {{"open", Open},
                  {"setRequestHeader", SetRequestHeader},
                  {"send", Send},
                  {"abort", Abort},
                  {"getResponseHeader", GetResponseHeader},
                  {"getAllResponseHeaders", GetAllResponseHeaders},
                  {"addEventListener", AddEventListener},
                  {"removeEventListener", RemoveEventListener}};
  for (const auto& method : kMethods)
    proto->Set(isolate, method.name,
               v8::FunctionTemplate::New(isolate, method.callback));
  static const struct {
    const char* name;
    v8::FunctionCallback getter;
  } kGetters[] = {{"readyState", ReadyState}, {"status", Status},
                  {"statusText", StatusText}, {"responseText", ResponseText},
                  {"response", ResponseText}, {"responseURL", ResponseURL}};
  for (const auto& getter : kGetters) {
    // No setter is given, so script cannot change these values. "response" shares the getter of
    // "responseText" and is therefore always a string.
    proto->SetAccessorProperty(
        V8String(isolate, getter.name),
        v8::FunctionTemplate::New(isolate, getter.getter));
  }
  static const struct {
    const char* name;
    int value;
  } kStates[] = {{"UNSENT", kUnsent},
                 {"OPENED", kOpened},
                 {"HEADERS_RECEIVED", kHeadersReceived},
                 {"LOADING", kLoading},
                 {"DONE", kDone}};
  for (const auto& state : kStates) {
    // Set on both objects, so that XMLHttpRequest.DONE and xhr.DONE both give 4.
    tmpl->Set(isolate, state.name, v8::Integer::New(isolate, state.value));
    proto->Set(isolate, state.name, v8::Integer::New(isolate, state.value));
  }
  return tmpl;
}

}  // namespace blink
