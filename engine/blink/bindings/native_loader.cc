// Copyright (c) The qv authors.
// load / cancelLoad / loadSync: every request of internal scripts goes
// through the frame's loader, so to the browser. Cross-origin requests of
// XMLHttpRequest and fetch are checked here, below any script: only to
// CORS-enabled schemes, with an Origin header, and the response must allow
// the requesting origin (universal access skips the check).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/memory/weak_ptr.h"
#include "base/task/single_thread_task_runner.h"
#include "blink/public/platform/platform.h"

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/loader/resource_load.h"
#include "blink/platform/security_origin.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-array-buffer.h"
#include "v8-container.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// net::ERR_FAILED, for requests refused before or after the network.
constexpr int kErrorFailed = -2;
constexpr int kErrorAborted = -3;

// What a request needs besides the WebURLRequest itself.
struct RequestCheck {
  bool cors = false;         // The response must allow |origin|.
  bool credentials = false;  // ... and credentials, by name.
  std::string origin;
};

bool GetProperty(v8::Local<v8::Context> context,
                 v8::Local<v8::Object> object,
                 const char* name,
                 v8::Local<v8::Value>* value) {
  return object->Get(context, V8String(context->GetIsolate(), name))
      .ToLocal(value);
}

// Reads |value| ({method, url, headers, body, purpose}) into |request|.
// Throws and answers false on bad input or a refused request.
bool ToRequest(v8::Local<v8::Context> context,
               v8::Local<v8::Value> value,
               WebLocalFrameImpl* frame,
               WebURLRequest* request,
               RequestCheck* check) {
  v8::Isolate* isolate = context->GetIsolate();
  if (!value->IsObject()) {
    ThrowTypeError(isolate, "load: the request must be an object.");
    return false;
  }
  v8::Local<v8::Object> object = value.As<v8::Object>();
  v8::Local<v8::Value> field;
  std::string text;

  if (!GetProperty(context, object, "url", &field) ||
      !ToStdString(context, field, &text))
    return false;
  GURL url = frame->url().Resolve(text);
  if (!url.is_valid()) {
    ThrowDOMException(isolate, "SyntaxError", "Invalid URL '" + text + "'.");
    return false;
  }
  request->setURL(url);

  std::string method = "GET";
  if (!GetProperty(context, object, "method", &field))
    return false;
  if (!field->IsNullOrUndefined() && !ToStdString(context, field, &method))
    return false;
  request->setHTTPMethod(method);

  if (!GetProperty(context, object, "headers", &field))
    return false;
  if (field->IsArray()) {
    v8::Local<v8::Array> headers = field.As<v8::Array>();
    for (uint32_t i = 0; i + 1 < headers->Length(); i += 2) {
      v8::Local<v8::Value> name, header_value;
      std::string name_text, value_text;
      if (!headers->Get(context, i).ToLocal(&name) ||
          !headers->Get(context, i + 1).ToLocal(&header_value) ||
          !ToStdString(context, name, &name_text) ||
          !ToStdString(context, header_value, &value_text))
        return false;
      request->setHTTPHeaderField(name_text, value_text);
    }
  }

  if (!GetProperty(context, object, "body", &field))
    return false;
  if (field->IsArrayBuffer() || field->IsArrayBufferView()) {
    std::shared_ptr<v8::BackingStore> store;
    size_t offset = 0, length = 0;
    if (field->IsArrayBuffer()) {
      store = field.As<v8::ArrayBuffer>()->GetBackingStore();
      length = store->ByteLength();
    } else {
      v8::Local<v8::ArrayBufferView> view = field.As<v8::ArrayBufferView>();
      store = view->Buffer()->GetBackingStore();
      offset = view->ByteOffset();
      length = view->ByteLength();
    }
    request->setHTTPBody(
        length ? std::string(static_cast<char*>(store->Data()) + offset, length)
               : std::string());
  } else if (!field->IsNullOrUndefined()) {
    if (!ToStdString(context, field, &text))
      return false;
    request->setHTTPBody(text);
  }

  std::string purpose;
  if (!GetProperty(context, object, "purpose", &field))
    return false;
  if (!field->IsNullOrUndefined() && !ToStdString(context, field, &purpose))
    return false;
  if (purpose == "script" || purpose == "module")
    request->setRequestContext(WebURLRequest::RequestContextScript);
  else if (purpose == "xhr" || purpose == "fetch")
    request->setRequestContext(WebURLRequest::RequestContextXMLHttpRequest);

  SecurityOrigin* origin = frame->GetSecurityOrigin();
  // Module scripts are fetched in CORS mode, as the web does.
  if ((purpose == "xhr" || purpose == "fetch" || purpose == "module") &&
      origin && !origin->CanRequest(url)) {
    if (!WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled(url.scheme())) {
      ThrowDOMException(isolate, "NetworkError",
                        "Cross origin requests are only supported for "
                        "CORS-enabled schemes.");
      return false;
    }
    check->cors = true;
    check->origin = origin->ToString();
    request->setHTTPHeaderField("Origin", check->origin);
  }

  // withCredentials: true (or absent), false (no cookies or HTTP
  // authentication go out, none are stored from the answer), or
  // 'same-origin': only when the frame may request the URL as its own
  // (same origin, or universal access).
  if (!GetProperty(context, object, "withCredentials", &field))
    return false;
  bool credentials = true;
  if (field->IsString()) {
    std::string mode;
    if (!ToStdString(context, field, &mode))
      return false;
    credentials = mode != "same-origin" || !check->cors;
  } else if (!field->IsUndefined()) {
    credentials = field->BooleanValue(isolate);
  }
  request->setAllowStoredCredentials(credentials);
  check->credentials = check->cors && credentials;
  return true;
}

// Empty when the response may be read, else why not.
std::string CheckResponse(const RequestCheck& check,
                          const WebURLResponse& response) {
  if (!check.cors)
    return std::string();
  std::string allowed =
      response.httpHeaderField("access-control-allow-origin").utf8();
  if (check.credentials) {
    // A request with credentials needs its origin named, and the server's
    // consent to credentials.
    if (allowed != check.origin) {
      return "A request with credentials needs 'Access-Control-Allow-Origin' "
             "to name origin '" +
             check.origin + "'.";
    }
    if (response.httpHeaderField("access-control-allow-credentials").utf8() !=
        "true") {
      return "A request with credentials needs "
             "'Access-Control-Allow-Credentials: true'.";
    }
    return std::string();
  }
  if (allowed == "*" || allowed == check.origin)
    return std::string();
  return "No 'Access-Control-Allow-Origin' header allows origin '" +
         check.origin + "'.";
}

v8::Local<v8::Object> ResponseHead(v8::Local<v8::Context> context,
                                   const WebURLResponse& response) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Object> head = v8::Object::New(isolate);
  head->CreateDataProperty(context, V8String(isolate, "status"),
                           v8::Integer::New(isolate, response.httpStatusCode()))
      .FromMaybe(false);
  head->CreateDataProperty(context, V8String(isolate, "statusText"),
                           V8String(isolate, response.httpStatusText().utf8()))
      .FromMaybe(false);
  head->CreateDataProperty(
          context, V8String(isolate, "url"),
          V8String(isolate, response.url().possibly_invalid_spec()))
      .FromMaybe(false);
  head->CreateDataProperty(context, V8String(isolate, "mimeType"),
                           V8String(isolate, response.mimeType().utf8()))
      .FromMaybe(false);
  v8::Local<v8::Array> headers = v8::Array::New(isolate);
  uint32_t i = 0;
  for (const auto& header : response.httpHeaderFields()) {
    headers->CreateDataProperty(context, i++, V8String(isolate, header.first))
        .FromMaybe(false);
    headers->CreateDataProperty(context, i++, V8String(isolate, header.second))
        .FromMaybe(false);
  }
  head->CreateDataProperty(context, V8String(isolate, "headers"), headers)
      .FromMaybe(false);
  return head;
}

v8::Local<v8::ArrayBuffer> ToArrayBuffer(v8::Isolate* isolate,
                                         const char* data,
                                         size_t length) {
  v8::Local<v8::ArrayBuffer> buffer = v8::ArrayBuffer::New(isolate, length);
  if (length)
    memcpy(buffer->GetBackingStore()->Data(), data, length);
  return buffer;
}

// The mapping itself backs the buffer: no copy. The page's writes stay in
// its copy-on-write mapping.
v8::Local<v8::ArrayBuffer> ToArrayBuffer(v8::Isolate* isolate,
                                         scoped_refptr<base::SharedBody> body) {
  base::SharedBody* raw = body.get();
  raw->AddRef();
  std::unique_ptr<v8::BackingStore> store = v8::ArrayBuffer::NewBackingStore(
      raw->data(), raw->size(),
      [](void*, size_t, void* holder) {
        static_cast<base::SharedBody*>(holder)->Release();
      },
      raw);
  return v8::ArrayBuffer::New(isolate, std::move(store));
}

class ContextLoads;

// One load of the page's; reports to its onEvent function.
class ScriptLoad : public ResourceLoadClient {
 public:
  ScriptLoad(ContextLoads* owner,
             int id,
             v8::Isolate* isolate,
             v8::Local<v8::Function> on_event,
             const RequestCheck& check)
      : owner_(owner), id_(id), on_event_(isolate, on_event), check_(check) {}

  void Start(int frame_id, const WebURLRequest& request, bool* started) {
    load_ = std::make_unique<ResourceLoad>(frame_id, request, this);
    *started = load_->Start();
  }

  void DidRedirect(const WebURL& new_url, int status) override;
  void DidReceiveResponse(const WebURLResponse& response) override;
  void DidReceiveData(const char* data, size_t length) override;
  void DidReceiveSharedData(scoped_refptr<base::SharedBody> body) override;
  void DidFinish(int error, const std::string& error_text) override;
  // Cancels the request; onEvent hears nothing until the owner reports
  // the end.
  void Cancel() { load_.reset(); }

 private:
  // Calls onEvent(kind, a, b); false when the load was cancelled meanwhile.
  bool Fire(const char* kind, v8::Local<v8::Value> a, v8::Local<v8::Value> b);

  ContextLoads* owner_;
  int id_;
  v8::Global<v8::Function> on_event_;
  RequestCheck check_;
  std::unique_ptr<ResourceLoad> load_;
};

class ContextLoads : public ScriptState::Data {
 public:
  explicit ContextLoads(ScriptState* state) : state_(state) {}

  static ContextLoads* From(ScriptState* state) {
    static const char kKey = 0;
    auto* loads = static_cast<ContextLoads*>(state->GetData(&kKey));
    if (!loads) {
      auto made = std::make_unique<ContextLoads>(state);
      loads = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return loads;
  }

  ScriptState* state() const { return state_; }
  int Add(v8::Isolate* isolate,
          v8::Local<v8::Function> on_event,
          const RequestCheck& check,
          ScriptLoad** load) {
    int id = next_id_++;
    auto made =
        std::make_unique<ScriptLoad>(this, id, isolate, on_event, check);
    *load = made.get();
    loads_[id] = std::move(made);
    return id;
  }
  bool Has(int id) const { return loads_.count(id) > 0; }
  void Remove(int id) { loads_.erase(id); }

  // Cancels every load now; each hears 'done' (ERR_ABORTED) from a task.
  void AbortAll() {
    Platform* platform = Platform::current();
    scoped_refptr<base::SingleThreadTaskRunner> runner =
        platform ? platform->mainThreadTaskRunner() : nullptr;
    std::vector<int> ids;
    for (auto& entry : loads_) {
      entry.second->Cancel();
      ids.push_back(entry.first);
    }
    if (ids.empty())
      return;
    if (!runner) {
      loads_.clear();
      return;
    }
    runner->PostTask(FROM_HERE, base::Bind(&ContextLoads::ReportAborted,
                                           weak_factory_.GetWeakPtr(), ids));
  }

 private:
  void ReportAborted(std::vector<int> ids) {
    for (int id : ids) {
      auto it = loads_.find(id);
      if (it != loads_.end())
        it->second->DidFinish(kErrorAborted, "The load was stopped.");
    }
  }

  ScriptState* state_;
  int next_id_ = 1;
  std::map<int, std::unique_ptr<ScriptLoad>> loads_;
  base::WeakPtrFactory<ContextLoads> weak_factory_{this};
};

bool ScriptLoad::Fire(const char* kind,
                      v8::Local<v8::Value> a,
                      v8::Local<v8::Value> b) {
  ContextLoads* owner = owner_;
  int id = id_;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::Local<v8::Context> context = owner->state()->context(isolate);
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  v8::Local<v8::Value> argv[] = {V8String(isolate, kind), a, b};
  IgnoreResult(
      on_event_.Get(isolate)->Call(context, v8::Undefined(isolate), 3, argv));
  // |this| may be gone now.
  return owner->Has(id);
}

void ScriptLoad::DidRedirect(const WebURL& new_url, int status) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  v8::Context::Scope scope(context);
  Fire("redirect", V8String(isolate, new_url.possibly_invalid_spec()),
       v8::Integer::New(isolate, status));
}

void ScriptLoad::DidReceiveResponse(const WebURLResponse& response) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  v8::Context::Scope scope(context);
  std::string refused = CheckResponse(check_, response);
  if (!refused.empty()) {
    ContextLoads* owner = owner_;
    int id = id_;
    if (Fire("done", v8::Integer::New(isolate, kErrorFailed),
             V8String(isolate, refused)))
      owner->Remove(id);
    return;
  }
  Fire("response", ResponseHead(context, response), v8::Undefined(isolate));
}

void ScriptLoad::DidReceiveData(const char* data, size_t length) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  v8::Context::Scope scope(context);
  Fire("data", ToArrayBuffer(isolate, data, length), v8::Undefined(isolate));
}

void ScriptLoad::DidReceiveSharedData(scoped_refptr<base::SharedBody> body) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  v8::Context::Scope scope(context);
  Fire("data", ToArrayBuffer(isolate, std::move(body)), v8::Undefined(isolate));
}

void ScriptLoad::DidFinish(int error, const std::string& error_text) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = owner_->state()->context(isolate);
  v8::Context::Scope scope(context);
  ContextLoads* owner = owner_;
  int id = id_;
  if (Fire("done", v8::Integer::New(isolate, error),
           V8String(isolate, error_text)))
    owner->Remove(id);
}

// load(request, onEvent) -> id
void Load(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame)
    return ThrowDOMException(isolate, "InvalidStateError",
                             "The document is gone.");
  if (args.Length() < 2 || !args[1]->IsFunction())
    return ThrowTypeError(isolate, "load: onEvent must be a function.");
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  WebURLRequest request;
  RequestCheck check;
  if (!ToRequest(context, args[0], frame, &request, &check))
    return;
  ContextLoads* loads = ContextLoads::From(state);
  ScriptLoad* load;
  int id = loads->Add(isolate, args[1].As<v8::Function>(), check, &load);
  bool started = false;
  load->Start(frame->id(), request, &started);
  if (!started) {
    loads->Remove(id);
    return ThrowDOMException(isolate, "NetworkError",
                             "Loads need a main-thread task runner.");
  }
  args.GetReturnValue().Set(id);
}

void CancelLoad(const Args& args) {
  ScriptState* state = NativeState(args);
  if (!state || args.Length() < 1)
    return;
  int id =
      args[0]->Int32Value(args.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  ContextLoads::From(state)->Remove(id);
}

// loadSync(request) -> {status, statusText, url, mimeType, headers, body}
// or {error, errorText}
void LoadSync(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame)
    return ThrowDOMException(isolate, "InvalidStateError",
                             "The document is gone.");
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  WebURLRequest request;
  RequestCheck check;
  if (!ToRequest(context, args[0], frame, &request, &check))
    return;
  WebURLResponse response;
  std::string body, error;
  scoped_refptr<base::SharedBody> shared;
  int reason = 0;
  bool ok = frame->FetchSynchronously(request, &response, &body, &error,
                                      &reason, &shared);
  if (ok) {
    error = CheckResponse(check, response);
    if (!error.empty()) {
      ok = false;
      reason = kErrorFailed;
    }
  }
  if (!ok) {
    v8::Local<v8::Object> result = v8::Object::New(isolate);
    result
        ->CreateDataProperty(
            context, V8String(isolate, "error"),
            v8::Integer::New(isolate, reason ? reason : kErrorFailed))
        .FromMaybe(false);
    result
        ->CreateDataProperty(context, V8String(isolate, "errorText"),
                             V8String(isolate, error))
        .FromMaybe(false);
    args.GetReturnValue().Set(result);
    return;
  }
  v8::Local<v8::Object> result = ResponseHead(context, response);
  result
      ->CreateDataProperty(
          context, V8String(isolate, "body"),
          shared ? ToArrayBuffer(isolate, std::move(shared))
                 : ToArrayBuffer(isolate, body.data(), body.size()))
      .FromMaybe(false);
  args.GetReturnValue().Set(result);
}

}  // namespace

void AbortContextLoads(ScriptState* state) {
  if (state)
    ContextLoads::From(state)->AbortAll();
}

void InstallLoaderNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "load", Load, 2);
  SetNative(context, native, "cancelLoad", CancelLoad, 1);
  SetNative(context, native, "loadSync", LoadSync, 1);
}

}  // namespace blink
