// Copyright (c) The qv authors.
// The native side of WebSocket (modules/websockets/websocket.js): each
// connection is a WebSocketHandle of the frame client's (content asks the
// browser to connect); the handle's reports go to the page's onEvent.
// While a connection lives the native keeps the page's callback (so the
// object) alive; the context going away drops every connection it has.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/platform/security_origin.h"
#include "blink/public/platform/web_socket_handle.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-array-buffer.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Messages larger than this are refused on the page's side too.
constexpr size_t kMaxMessageSize = 64 * 1024 * 1024;

class ContextSockets;

// Owns one connection's handle and is also the client that handle reports to. Reports are passed
// to the owner by id rather than calling the page from here, so that Fire can take the connection
// out of the map before the page hears of its end.
class NativeSocket : public WebSocketHandleClient {
 public:
  NativeSocket(ContextSockets* owner,
               int id,
               std::unique_ptr<WebSocketHandle> handle,
               v8::Isolate* isolate,
               v8::Local<v8::Function> on_event)
      : owner_(owner),
        id_(id),
        handle_(std::move(handle)),
        on_event_(isolate, on_event) {}

  WebSocketHandle* handle() { return handle_.get(); }

  // WebSocketHandleClient:
  void didConnect(const std::string& protocol,
                  const std::string& extensions) override;
  void didReceiveMessage(bool binary, const std::string& data) override;
  void didFail(const std::string& message) override;
  void didClose(bool was_clean, int code, const std::string& reason) override;

 private:
  // Not owned. The owner keeps this socket in its map, or in a local of Fire during the last
  // report.
  ContextSockets* owner_;
  int id_;
  std::unique_ptr<WebSocketHandle> handle_;
  v8::Global<v8::Function> on_event_;

  // Fire reads on_event_ directly.
  friend class ContextSockets;
};

// The connections of one context by id. The state owns this object through SetData, so when the
// state drops it, the sockets, their handles and their callbacks go too.
class ContextSockets : public ScriptState::Data {
 public:
  explicit ContextSockets(ScriptState* state) : state_(state) {}

  static ContextSockets* From(ScriptState* state) {
    // Only the address matters, as a key distinct from those of other data kept on the same state.
    static const char kKey = 0;
    auto* sockets = static_cast<ContextSockets*>(state->GetData(&kKey));
    if (!sockets) {
      auto made = std::make_unique<ContextSockets>(state);
      sockets = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return sockets;
  }

  ScriptState* state() const { return state_; }
  // Ids run 1, 2, 3 and are not given out again after a removal, so an old id held by the page
  // cannot reach a later connection. Id 0 stays free to mean a missing argument.
  NativeSocket* Add(std::unique_ptr<WebSocketHandle> handle,
                    v8::Isolate* isolate,
                    v8::Local<v8::Function> on_event,
                    int* id) {
    *id = next_id_++;
    auto made = std::make_unique<NativeSocket>(this, *id, std::move(handle),
                                               isolate, on_event);
    NativeSocket* socket = made.get();
    open_[*id] = std::move(made);
    return socket;
  }
  NativeSocket* Find(int id) {
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.get();
  }
  bool Has(int id) const { return open_.count(id) > 0; }
  void Remove(int id) { open_.erase(id); }

  // Calls the page's onEvent(kind, ...argv) of connection |id|; |ends|
  // forgets the connection first.
  void Fire(int id,
            bool ends,
            const char* kind,
            std::vector<v8::Local<v8::Value>> argv);

 private:
  ScriptState* state_;
  int next_id_ = 1;
  std::map<int, std::unique_ptr<NativeSocket>> open_;
};

void ContextSockets::Fire(int id,
                          bool ends,
                          const char* kind,
                          std::vector<v8::Local<v8::Value>> argv) {
  // A connection that was already forgotten reports nothing more.
  NativeSocket* socket = Find(id);
  if (!socket)
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  // Fire opens no handle scope of its own: this handle and those in |argv| live in the scope
  // opened by the calling did... method.
  v8::Local<v8::Function> on_event = socket->on_event_.Get(isolate);
  std::unique_ptr<NativeSocket> gone;
  if (ends) {
    // Deleted once the call returned: the handle is on the stack.
    gone = std::move(open_[id]);
    // With the entry gone before the page is called, a webSocketSend or webSocketClose made inside
    // the "close" callback finds no socket and does nothing.
    open_.erase(id);
  }
  v8::Local<v8::Context> context = state_->context(isolate);
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  // The kind goes in front of the caller's values: a clean close with code 1000 and reason "bye"
  // calls onEvent("close", 1000, "bye", true), four arguments in all.
  argv.insert(argv.begin(), V8String(isolate, kind));
  IgnoreResult(on_event->Call(context, v8::Undefined(isolate),
                              static_cast<int>(argv.size()), argv.data()));
  // |gone| (and its handle) goes now: handles may be deleted inside
  // didClose.
}

// Like the other reports, this can arrive with no script running, so a handle scope has to be open
// before the strings are made.
void NativeSocket::didConnect(const std::string& protocol,
                              const std::string& extensions) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  owner_->Fire(id_, false, "open",
               {V8String(isolate, protocol), V8String(isolate, extensions)});
}

void NativeSocket::didReceiveMessage(bool binary, const std::string& data) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> value;
  if (binary) {
    // The bytes are copied into a buffer of the page's own, since |data| is only borrowed for this
    // call.
    v8::Local<v8::ArrayBuffer> buffer =
        v8::ArrayBuffer::New(isolate, data.size());
    // An empty buffer may have no memory behind it, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (!data.empty())
      memcpy(buffer->GetBackingStore()->Data(), data.data(), data.size());
    value = buffer;
  } else {
    value = V8String(isolate, data);
  }
  owner_->Fire(id_, false, "message", {value});
}

// An error does not end the connection here: the socket stays registered until didClose, so the
// page can hear "error" and then "close".
void NativeSocket::didFail(const std::string& message) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  owner_->Fire(id_, false, "error", {V8String(isolate, message)});
}

// The one report that ends the connection. This socket is deleted before Fire returns, so no
// member may be touched after that call. The clean flag comes first here but last in the page's
// arguments.
void NativeSocket::didClose(bool was_clean,
                            int code,
                            const std::string& reason) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  owner_->Fire(id_, true, "close",
               {v8::Integer::New(isolate, code), V8String(isolate, reason),
                v8::Boolean::New(isolate, was_clean)});
}

// webSocketConnect(url, protocols, onEvent) -> id. Throws when the frame
// can make no connection.
void Connect(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame)
    return ThrowDOMException(isolate, "InvalidStateError",
                             "The document is gone.");
  std::string url_text;
  if (args.Length() < 3 || !args[1]->IsArray() || !args[2]->IsFunction() ||
      !ToStdString(context, args[0], &url_text))
    return ThrowTypeError(isolate, "webSocketConnect: bad arguments.");
  GURL url(url_text);
  // Only absolute addresses with the ws or wss scheme pass; an https or a relative one throws
  // SyntaxError before any handle is asked for.
  if (!url.is_valid() || (!url.SchemeIs("ws") && !url.SchemeIs("wss")))
    return ThrowDOMException(isolate, "SyntaxError", "Invalid URL.");
  std::vector<std::string> protocols;
  v8::Local<v8::Array> list = args[1].As<v8::Array>();
  for (uint32_t i = 0; i < list->Length(); i++) {
    v8::Local<v8::Value> item;
    std::string text;
    // Reading the item or turning it into text can run page code that throws. Returning at once
    // leaves that exception to the caller, and no connection has been made yet.
    if (!list->Get(context, i).ToLocal(&item) ||
        !ToStdString(context, item, &text))
      return;
    protocols.push_back(text);
  }
  // Takes ownership of the raw pointer the client returns. A frame without a client and a client
  // that declines both end in the NotSupportedError below.
  std::unique_ptr<WebSocketHandle> handle(
      frame->client() ? frame->client()->createWebSocketHandle(frame)
                      : nullptr);
  if (!handle) {
    return ThrowDOMException(isolate, "NotSupportedError",
                             "This page cannot open WebSocket connections.");
  }
  SecurityOrigin* origin = frame->GetSecurityOrigin();
  GURL origin_url(origin ? origin->ToString() : std::string());
  ContextSockets* sockets = ContextSockets::From(state);
  int id;
  NativeSocket* socket =
      sockets->Add(std::move(handle), isolate, args[2].As<v8::Function>(), &id);
  // The socket must be registered before connecting: reports are looked up by id, and one arriving
  // during connect would otherwise be dropped.
  socket->handle()->connect(url, protocols, origin_url, socket);
  args.GetReturnValue().Set(id);
}

// Null when the state is gone, the id is missing or unknown, or the connection has closed; Send
// and Close then return without an exception.
NativeSocket* SocketOf(const Args& args) {
  ScriptState* state = NativeState(args);
  if (!state || args.Length() < 1)
    return nullptr;
  int id =
      args[0]->Int32Value(args.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  return ContextSockets::From(state)->Find(id);
}

// webSocketSend(id, string | ArrayBuffer): one message.
void Send(const Args& args) {
  NativeSocket* socket = SocketOf(args);
  if (!socket || args.Length() < 2)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  if (args[1]->IsArrayBuffer()) {
    // Holding the store keeps its memory alive while the bytes are copied into the message.
    std::shared_ptr<v8::BackingStore> store =
        args[1].As<v8::ArrayBuffer>()->GetBackingStore();
    // The limit is 64 * 1024 * 1024 = 67108864 bytes, and a message of exactly that size still
    // passes.
    if (store->ByteLength() > kMaxMessageSize)
      return ThrowDOMException(isolate, "SyntaxError", "Message too large.");
    socket->handle()->send(true,
                           std::string(static_cast<const char*>(store->Data()),
                                       store->ByteLength()));
    return;
  }
  std::string text;
  if (!ToStdString(isolate->GetCurrentContext(), args[1], &text))
    return;
  // Measured on the converted text, so the limit counts bytes and not the characters the page
  // sees.
  if (text.size() > kMaxMessageSize)
    return ThrowDOMException(isolate, "SyntaxError", "Message too large.");
  socket->handle()->send(false, text);
}

// webSocketClose(id, code, reason): code 0 sends none.
void Close(const Args& args) {
  // The socket is not removed here. It stays in the map until didClose, so reports that come while
  // closing still reach the page.
  NativeSocket* socket = SocketOf(args);
  if (!socket)
    return;
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  // A missing or unconvertible code counts as 0.
  int code = args.Length() > 1 ? args[1]->Int32Value(context).FromMaybe(0) : 0;
  std::string reason;
  if (args.Length() > 2 && !ToStdString(context, args[2], &reason))
    return;
  socket->handle()->close(code, reason);
}

}  // namespace

void InstallWebSocketNatives(v8::Local<v8::Context> context,
                             v8::Local<v8::Object> native) {
  SetNative(context, native, "webSocketConnect", Connect, 3);
  SetNative(context, native, "webSocketSend", Send, 2);
  SetNative(context, native, "webSocketClose", Close, 3);
}

}  // namespace blink
