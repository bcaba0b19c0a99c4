// Copyright (c) The qv authors.
// The native side of the pages' device and service requests
// (modules/mediastream, modules/geolocation, modules/speech): hands a
// request to the frame client and passes its replies, as JSON text, to the
// page's callback. The callbacks belong to their context: when it goes,
// its requests are cancelled and later replies are dropped.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Keeps one table per script context, from request id to page callback, which the context's
// ScriptState holds and From creates on first use. The natives Start and Cancel look the table up
// and act on it, while the client's replies come back through a lambda that reaches it only by way
// of the shared alive_ pointer. An entry in callbacks_ means the request is open: a final reply, a
// cancel or the table's destruction ends it, and a reply or cancel that finds no entry does
// nothing.
class ContextDeviceRequests : public ScriptState::Data {
 public:
  ContextDeviceRequests(ScriptState* state, WebFrameClient* client)
      : state_(state),
        client_(client),
        alive_(std::make_shared<ContextDeviceRequests*>(this)) {}
  // alive_ is cleared before the loop, so a reply sent from inside cancelDeviceRequest is dropped
  // instead of touching the map being walked.
  ~ContextDeviceRequests() override {
    *alive_ = nullptr;
    for (const auto& entry : callbacks_)
      client_->cancelDeviceRequest(entry.first);
  }

  static ContextDeviceRequests* From(ScriptState* state,
                                     WebFrameClient* client) {
    // The address of kKey is the key, not its value, so it must stay a single static.
    static const char kKey = 0;
    auto* requests = static_cast<ContextDeviceRequests*>(state->GetData(&kKey));
    if (!requests) {
      auto made = std::make_unique<ContextDeviceRequests>(state, client);
      requests = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return requests;
  }

  int Start(WebLocalFrameImpl* frame,
            const std::string& service,
            const std::string& params,
            v8::Isolate* isolate,
            v8::Local<v8::Function> callback) {
    // This local copy outlives the table, so the flag can still be read if a callback destroys the
    // table during the replay below.
    std::shared_ptr<ContextDeviceRequests*> alive = alive_;
    // The id is known only once the client answered; a reply that comes
    // before (synchronously) waits for it.
    auto id_holder = std::make_shared<int>(0);
    auto early = std::make_shared<std::vector<std::pair<std::string, bool>>>();
    int id = client_->startDeviceRequest(
        frame, service, params,
        [alive, id_holder, early](const std::string& reply, bool final) {
          if (!*alive)
            return;
          // Zero means the id is not known yet.
          if (!*id_holder) {
            early->emplace_back(reply, final);
            return;
          }
          (*alive)->Reply(*id_holder, reply, final);
        });
    // On refusal the holder stays 0, so replies are never delivered.
    if (id <= 0)
      return 0;
    *id_holder = id;
    // Reply finds the callback by id, so it must be stored before the replay.
    callbacks_[id].Reset(isolate, callback);
    // If the client sends A, then a final B, and returns 7, both wait here; A runs, B removes
    // entry 7 and runs, and only then does the page receive 7. A callback may cancel the request
    // or end the context, hence the check before each reply.
    for (const auto& reply : *early) {
      if (!*alive || !callbacks_.count(id))
        break;
      Reply(id, reply.first, reply.second);
    }
    return id;
  }

  void Cancel(int id) {
    // Erasing first means the client hears only of open ids, and a reply it sends while cancelling
    // finds no entry.
    if (callbacks_.erase(id))
      client_->cancelDeviceRequest(id);
  }

 private:
  void Reply(int id, const std::string& reply, bool final) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end())
      return;
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope handles(isolate);
    v8::Local<v8::Context> context = state_->context(isolate);
    // The local handle keeps the function alive once the map entry is erased.
    v8::Local<v8::Function> callback = it->second.Get(isolate);
    // A final reply ends the request.
    if (final)
      callbacks_.erase(it);
    v8::Context::Scope scope(context);
    ScriptRecursionScope recursion(isolate);
    v8::TryCatch try_catch(isolate);
    // Verbose still reports an exception from the callback, though it stops here and later replies
    // go on.
    try_catch.SetVerbose(true);
    v8::Local<v8::Value> argv[] = {V8String(isolate, reply)};
    // Script may have destroyed this object, so no member is used after the call.
    IgnoreResult(callback->Call(context, v8::Undefined(isolate), 1, argv));
  }

  ScriptState* state_;
  WebFrameClient* client_;
  std::shared_ptr<ContextDeviceRequests*> alive_;
  std::map<int, v8::Global<v8::Function>> callbacks_;
};

// deviceRequest(service, paramsJSON, onReply(replyJSON)) -> id, or 0 when
// nobody answers.
void Start(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  // Set first, so that each early return gives 0.
  args.GetReturnValue().Set(0);
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame || !frame->client() || args.Length() < 3 ||
      !args[2]->IsFunction())
    return;
  const std::string service = ToStdString(isolate, args[0]);
  const std::string params = ToStdString(isolate, args[1]);
  ContextDeviceRequests* requests =
      ContextDeviceRequests::From(state, frame->client());
  args.GetReturnValue().Set(requests->Start(frame, service, params, isolate,
                                            args[2].As<v8::Function>()));
}

// cancelDeviceRequest(id).
void Cancel(const Args& args) {
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame || !frame->client() || args.Length() < 1)
    return;
  // A value that does not convert becomes 0, which matches no entry because stored ids are
  // positive.
  int id =
      args[0]->Int32Value(args.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  ContextDeviceRequests::From(state, frame->client())->Cancel(id);
}

}  // namespace

void InstallDeviceRequestNatives(v8::Local<v8::Context> context,
                                 v8::Local<v8::Object> native) {
  SetNative(context, native, "deviceRequest", Start, 3);
  SetNative(context, native, "cancelDeviceRequest", Cancel, 1);
}

}  // namespace blink
