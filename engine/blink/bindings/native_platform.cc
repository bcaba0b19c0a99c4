// Copyright (c) The qv authors.
// Natives that need no document: console, clocks, random bytes, structured
// clone, the URL parser, cookies and the view's size.

#include <string>
#include <thread>
#include <vector>

#include "base/rand_util.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/input/user_gesture_indicator.h"
#include "blink/platform/security_origin.h"
#include "blink/public/platform/platform.h"
#include "blink/public/web/web_console_message.h"
#include "blink/public/web/web_cookie_jar.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"
#include "url/gurl.h"
#include "url/origin.h"
#include "url/url_util.h"
#include "v8-array-buffer.h"
#include "v8-container.h"
#include "v8-exception.h"
#include "v8-isolate.h"
#include "v8-primitive.h"
#include "v8-typed-array.h"
#include "v8-value-serializer.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// A missing, null or undefined argument gives an empty string, so callers cannot tell it from an
// empty one. Where that matters, as with the base in ParseURL(), they test the argument
// themselves.
std::string StringArg(const Args& args, int index) {
  if (args.Length() <= index || args[index]->IsNullOrUndefined())
    return std::string();
  std::string text;
  ToStdString(args.GetIsolate()->GetCurrentContext(), args[index], &text);
  return text;
}

// console(level, text, sourceURL, line)
void Console(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame)
    return;
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  // 0 debug/log, 1 info, 2 warning, 3 error.
  static const WebConsoleMessage::Level kLevels[] = {
      WebConsoleMessage::LevelLog, WebConsoleMessage::LevelInfo,
      WebConsoleMessage::LevelWarning, WebConsoleMessage::LevelError};
  // A missing level or one that does not convert counts as 0. The range check below keeps the
  // table lookup in bounds: 2 gives a warning, while 7 or -1 is logged at the plain log level.
  int index = args.Length() > 0 ? args[0]->Int32Value(context).FromMaybe(0) : 0;
  WebConsoleMessage::Level level =
      index >= 0 && index < 4 ? kLevels[index] : WebConsoleMessage::LevelLog;
  // A missing, unconvertible or negative line number is passed on as 0.
  int line = args.Length() > 3 ? args[3]->Int32Value(context).FromMaybe(0) : 0;
  frame->AddConsoleMessage(level, StringArg(args, 1), StringArg(args, 2),
                           line > 0 ? line : 0);
}

// Without a script state the result stays undefined.
void Now(const Args& args) {
  if (ScriptState* state = NativeState(args))
    args.GetReturnValue().Set(state->NowMs());
}

// fillRandom(typedArray): the caller checks the type and the 65536 limit.
void FillRandom(const Args& args) {
  if (args.Length() < 1 || !args[0]->IsArrayBufferView()) {
    return ThrowTypeError(args.GetIsolate(),
                          "fillRandom: an ArrayBufferView is required.");
  }
  v8::Local<v8::ArrayBufferView> view = args[0].As<v8::ArrayBufferView>();
  // The shared pointer keeps the memory alive while it is filled.
  std::shared_ptr<v8::BackingStore> store = view->Buffer()->GetBackingStore();
  // Skips empty views and stores without memory. Only the view's own window is written: a view at
  // offset 8 with length 16 fills bytes 8 to 23 of its buffer and leaves the rest alone.
  if (view->ByteLength() && store->Data()) {
    base::RandBytes(static_cast<char*>(store->Data()) + view->ByteOffset(),
                    view->ByteLength());
  }
  // Hands back the same view, not a copy.
  args.GetReturnValue().Set(args[0]);
}

// Host objects and shared memory cannot be cloned into a buffer.
class CloneDelegate : public v8::ValueSerializer::Delegate {
 public:
  explicit CloneDelegate(v8::Isolate* isolate) : isolate_(isolate) {}
  // V8 calls this with its own message when it meets a value it cannot clone; the text is kept and
  // rethrown as a DOMException.
  void ThrowDataCloneError(v8::Local<v8::String> message) override {
    ThrowDOMException(isolate_, "DataCloneError",
                      ToStdString(isolate_, message));
  }
  v8::Maybe<uint32_t> GetSharedArrayBufferId(
      v8::Isolate* isolate,
      v8::Local<v8::SharedArrayBuffer> buffer) override {
    ThrowDOMException(isolate, "DataCloneError",
                      "A SharedArrayBuffer could not be cloned.");
    // Nothing tells the serializer to stop; the exception thrown above is then already pending.
    return v8::Nothing<uint32_t>();
  }

 private:
  v8::Isolate* isolate_;
};

// serialize(value) -> ArrayBuffer
void Serialize(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  CloneDelegate delegate(isolate);
  v8::ValueSerializer serializer(isolate, &delegate);
  // Deserialize() reads this header before the value, so the two must stay paired.
  serializer.WriteHeader();
  // A call without arguments serializes undefined.
  v8::Local<v8::Value> value =
      args.Length() > 0 ? args[0] : v8::Undefined(isolate).As<v8::Value>();
  if (!serializer.WriteValue(context, value).FromMaybe(false))
    return;  // DataCloneError thrown.
  // Release() passes ownership of the bytes to this function. The delegate does not override the
  // buffer's allocation, so they come from the C heap and free() is the matching call once they
  // are copied.
  std::pair<uint8_t*, size_t> bytes = serializer.Release();
  v8::Local<v8::ArrayBuffer> buffer =
      v8::ArrayBuffer::New(isolate, bytes.second);
  if (bytes.second)
    memcpy(buffer->GetBackingStore()->Data(), bytes.first, bytes.second);
  free(bytes.first);
  args.GetReturnValue().Set(buffer);
}

// deserialize(buffer) -> value
void Deserialize(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (args.Length() < 1 || !args[0]->IsArrayBuffer())
    return ThrowTypeError(isolate, "deserialize: an ArrayBuffer is required.");
  // The deserializer reads straight from this memory without copying it, so the store must be held
  // until reading ends.
  std::shared_ptr<v8::BackingStore> store =
      args[0].As<v8::ArrayBuffer>()->GetBackingStore();
  v8::ValueDeserializer deserializer(
      isolate, static_cast<const uint8_t*>(store->Data()), store->ByteLength());
  {
    // The inner block ends the TryCatch before the DOMException at the bottom is thrown; inside
    // it, that exception would be caught here and never reach the caller.
    v8::Local<v8::Value> value;
    v8::TryCatch try_catch(isolate);
    if (deserializer.ReadHeader(context).FromMaybe(false) &&
        deserializer.ReadValue(context).ToLocal(&value)) {
      args.GetReturnValue().Set(value);
      return;
    }
    // True when execution is being terminated. That must travel on to the outer frames and not be
    // replaced by an ordinary, catchable exception.
    if (try_catch.HasCaught() && !try_catch.CanContinue()) {
      try_catch.ReThrow();
      return;
    }
  }
  // Any other failure, a bad header or damaged data alike, ends here, and V8's own exception gives
  // way to this one.
  ThrowDOMException(isolate, "DataCloneError",
                    "The data could not be deserialized.");
}

// parseURL(input, base) -> [href, protocol, username, password, host,
// hostname, port, pathname, search, hash, origin] or null.
void ParseURL(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  std::string input = StringArg(args, 0);
  GURL url;
  // An absent or null base means the input has to be absolute by itself. An invalid base gives
  // null even when the input would parse alone.
  if (args.Length() > 1 && !args[1]->IsNullOrUndefined()) {
    GURL base(StringArg(args, 1));
    if (!base.is_valid()) {
      args.GetReturnValue().SetNull();
      return;
    }
    url = base.Resolve(input);
  } else {
    url = GURL(input);
  }
  if (!url.is_valid() || !url.has_scheme()) {
    args.GetReturnValue().SetNull();
    return;
  }
  // With https, port 443 is cleared and the host field is the bare hostname, whereas 8443 stays
  // and is appended to the host as ":8443".
  std::string port = url.port();
  // The default port of the scheme is not shown.
  if (!port.empty() && url::DefaultPortForScheme(url.scheme()) == url.IntPort())
    port.clear();
  std::string hostname = url.host();
  std::string host = hostname + (port.empty() ? "" : ":" + port);
  std::string path = url.path();
  // GURL returns the query and the fragment without their leading "?" and "#", which are put back
  // below only when there is text after them. A URL ending in a bare "?" thus gives an empty
  // search field.
  std::string query = url.query();
  std::string ref = url.ref();
  url::Origin origin(url);
  // The order is the contract with the script side, which gets the values by index. The array
  // length and the loop bound below must both change if a field is added.
  std::string fields[] = {
      url.spec(),
      url.scheme() + ":",
      url.username(),
      url.password(),
      host,
      hostname,
      port,
      path,
      query.empty() ? std::string() : "?" + query,
      ref.empty() ? std::string() : "#" + ref,
      origin.unique() ? std::string("null") : origin.Serialize(),
  };
  v8::Local<v8::Array> result = v8::Array::New(isolate, 11);
  for (uint32_t i = 0; i < 11; ++i)
    result->CreateDataProperty(context, i, V8String(isolate, fields[i]))
        .FromMaybe(false);
  args.GetReturnValue().Set(result);
}

// False (with a SecurityError thrown) when the document may not use
// cookies; |*jar| may still be null when the embedder keeps none.
bool CookieJar(const Args& args,
               WebLocalFrameImpl** frame_out,
               WebCookieJar** jar) {
  // Both outputs are set before any return, so callers never read them uninitialized. Without a
  // frame the result is false too, but nothing is thrown.
  WebLocalFrameImpl* frame = NativeFrame(args);
  *frame_out = frame;
  *jar = nullptr;
  if (!frame)
    return false;
  SecurityOrigin* origin = frame->GetSecurityOrigin();
  // A unique origin, such as that of a sandboxed document, has no cookies to share, so it is
  // refused like a missing origin.
  if (!origin || origin->IsUnique()) {
    ThrowDOMException(args.GetIsolate(), "SecurityError",
                      "Access to 'cookie' is denied for this document.");
    return false;
  }
  *jar = frame->client() ? frame->client()->cookieJar(frame) : nullptr;
  return true;
}

// Without a jar the page reads an empty string. When access is refused, no return value is set.
void Cookie(const Args& args) {
  WebLocalFrameImpl* frame;
  WebCookieJar* jar;
  if (!CookieJar(args, &frame, &jar))
    return;
  v8::Isolate* isolate = args.GetIsolate();
  std::string text;
  // The jar gets the first-party URL along with the frame's own, so it can tell third-party access
  // apart.
  if (jar)
    text = jar->cookies(frame->url(), frame->FirstPartyForCookies()).utf8();
  args.GetReturnValue().Set(V8String(isolate, text));
}

// Without a jar the write is dropped silently.
void SetCookie(const Args& args) {
  WebLocalFrameImpl* frame;
  WebCookieJar* jar;
  if (CookieJar(args, &frame, &jar) && jar)
    jar->setCookie(frame->url(), frame->FirstPartyForCookies(),
                   StringArg(args, 0));
}

// The view's size for the main frame; frames inside it have no layout to
// measure and answer 0.
void ViewSize(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebSize size;
  // A frame with a parent is a nested one and keeps the default size, as does a frame without a
  // view.
  if (frame && !frame->parent_impl() && frame->view_impl())
    size = frame->view_impl()->size();
  v8::Local<v8::Array> result = v8::Array::New(isolate, 2);
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  result->CreateDataProperty(context, 0, v8::Integer::New(isolate, size.width))
      .FromMaybe(false);
  result->CreateDataProperty(context, 1, v8::Integer::New(isolate, size.height))
      .FromMaybe(false);
  args.GetReturnValue().Set(result);
}

// One device pixel per CSS pixel: the engine paints at the view's size.
void DevicePixelRatio(const Args& args) {
  args.GetReturnValue().Set(1.0);
}

// navigator.hardwareConcurrency: the logical processors, at least 1.
void HardwareConcurrency(const Args& args) {
  // The standard library may return 0 when the count cannot be determined.
  unsigned count = std::thread::hardware_concurrency();
  args.GetReturnValue().Set(count ? count : 1u);
}

// pluginList(refresh): the plug-in list as JSON; "[]" where plug-ins are
// off for the frame's view.
void PluginList(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  std::string json = "[]";
  WebViewImpl* view = frame ? frame->view_impl() : nullptr;
  // The view is tested before its settings are read, so a missing frame or view leaves the "[]" in
  // place. Refresh needs the boolean true itself; 1 or "true" does not trigger it.
  if (view && view->settings()->pluginsEnabled() && Platform::current()) {
    json = Platform::current()->pluginListJSON(args.Length() > 0 &&
                                               args[0]->IsTrue());
  }
  args.GetReturnValue().Set(V8String(args.GetIsolate(), json));
}

// processingUserGesture(): whether a user's input event allows what needs a
// gesture now; consumeUserGesture() also uses that activation up.
void ProcessingUserGesture(const Args& args) {
  args.GetReturnValue().Set(UserGestureIndicator::ProcessingUserGesture());
}

// Changes state, unlike the query above, so script should call it only when it is about to do the
// guarded action.
void ConsumeUserGesture(const Args& args) {
  args.GetReturnValue().Set(UserGestureIndicator::ConsumeUserGesture());
}

}  // namespace

// These names are what script looks up on the native object, so renaming one here means renaming
// its callers too.
void InstallPlatformNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native) {
  SetNative(context, native, "console", Console, 4);
  SetNative(context, native, "now", Now);
  SetNative(context, native, "fillRandom", FillRandom, 1);
  SetNative(context, native, "serialize", Serialize, 1);
  SetNative(context, native, "deserialize", Deserialize, 1);
  SetNative(context, native, "parseURL", ParseURL, 2);
  SetNative(context, native, "cookie", Cookie);
  SetNative(context, native, "setCookie", SetCookie, 1);
  SetNative(context, native, "viewSize", ViewSize);
  SetNative(context, native, "devicePixelRatio", DevicePixelRatio);
  SetNative(context, native, "pluginList", PluginList, 1);
  SetNative(context, native, "processingUserGesture", ProcessingUserGesture);
  SetNative(context, native, "consumeUserGesture", ConsumeUserGesture);
  SetNative(context, native, "hardwareConcurrency", HardwareConcurrency);
}

}  // namespace blink
