// Copyright (c) The qv authors.
// The view's input: user events go to the main frame's document (the
// JavaScript of core/input/input_events.js hit-tests, dispatches and edits)
// under a user gesture; full-screen and pointer-lock requests of its frames
// go to the embedder and its answers back to the frame that asked.

#include <optional>

#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/input/user_gesture_indicator.h"
#include "blink/public/platform/web_input_event.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_user_gesture_indicator.h"
#include "blink/public/web/web_view_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"
#include "v8-context.h"
#include "v8-isolate.h"
#include "v8-object.h"
#include "v8-primitive.h"

namespace blink {

namespace {

const char* TypeName(int type) {
  switch (type) {
    case WebInputEvent::MouseDown:
      return "mousedown";
    case WebInputEvent::MouseUp:
      return "mouseup";
    case WebInputEvent::MouseMove:
      return "mousemove";
    case WebInputEvent::MouseWheel:
      return "wheel";
    case WebInputEvent::RawKeyDown:
      return "keydown";
    case WebInputEvent::KeyUp:
      return "keyup";
    case WebInputEvent::Char:
      return "char";
    default:
      return nullptr;
  }
}

// Moves and wheel turns are not activation: a page cannot open a pop-up
// because the pointer passed over it.
bool GivesUserGesture(int type) {
  return type != WebInputEvent::MouseMove && type != WebInputEvent::MouseWheel;
}

void Set(v8::Local<v8::Context> context,
         v8::Local<v8::Object> object,
         const char* name,
         v8::Local<v8::Value> value) {
  object
      ->CreateDataProperty(context, V8String(context->GetIsolate(), name),
                           value)
      .FromMaybe(false);
}

// Calls qv.hooks[name](argument) in |frame|'s context; |answer| is its
// result's truth.
bool CallFrameHook(
    WebLocalFrameImpl* frame,
    const char* name,
    const std::function<v8::Local<v8::Value>(v8::Local<v8::Context>)>&
        make_argument) {
  v8::Isolate* isolate = mainThreadIsolate();
  ScriptState* state = frame ? frame->script_state() : nullptr;
  if (!isolate || !state)
    return false;
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = state->context(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::Value> argv[] = {make_argument(context)};
  v8::Local<v8::Value> result;
  if (!state->CallHook(name, 1, argv).ToLocal(&result))
    return false;
  return result->IsTrue();
}

}  // namespace

// static
bool WebUserGestureIndicator::isProcessingUserGesture() {
  return UserGestureIndicator::ProcessingUserGesture();
}

bool WebViewImpl::handleInputEvent(const WebInputEvent& event) {
  const char* type = TypeName(event.type);
  if (!type || !main_frame_)
    return false;
  std::optional<UserGestureIndicator> gesture;
  if (GivesUserGesture(event.type))
    gesture.emplace();
  return CallFrameHook(
      main_frame_, "handleInputEvent", [&](v8::Local<v8::Context> context) {
        v8::Isolate* isolate = context->GetIsolate();
        v8::Local<v8::Object> object = v8::Object::New(isolate);
        Set(context, object, "type", V8String(isolate, type));
        Set(context, object, "modifiers",
            v8::Integer::New(isolate, event.modifiers));
        Set(context, object, "x", v8::Integer::New(isolate, event.x));
        Set(context, object, "y", v8::Integer::New(isolate, event.y));
        Set(context, object, "button", v8::Integer::New(isolate, event.button));
        Set(context, object, "clickCount",
            v8::Integer::New(isolate, event.click_count));
        Set(context, object, "deltaX", v8::Number::New(isolate, event.delta_x));
        Set(context, object, "deltaY", v8::Number::New(isolate, event.delta_y));
        Set(context, object, "keyCode",
            v8::Integer::New(isolate, event.windows_key_code));
        v8::Local<v8::String> text;
        if (!v8::String::NewFromTwoByte(
                 isolate, reinterpret_cast<const uint16_t*>(event.text.data()),
                 v8::NewStringType::kNormal,
                 static_cast<int>(event.text.size()))
                 .ToLocal(&text)) {
          text = v8::String::Empty(isolate);
        }
        Set(context, object, "text", text);
        return object;
      });
}

bool WebViewImpl::RequestFullscreen(WebLocalFrameImpl* frame, bool enter) {
  if (!client_ || !frame)
    return false;
  if (enter) {
    fullscreen_frame_id_ = frame->id();
    client_->enterFullscreen();
  } else {
    client_->exitFullscreen();
  }
  return true;
}

void WebViewImpl::didChangeFullscreen(bool is_fullscreen) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(fullscreen_frame_id_);
  if (!is_fullscreen)
    fullscreen_frame_id_ = 0;
  if (!frame)
    return;
  CallFrameHook(frame, "fullscreenChanged",
                [&](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
                  return v8::Boolean::New(context->GetIsolate(), is_fullscreen);
                });
}

bool WebViewImpl::RequestPointerLock(WebLocalFrameImpl* frame,
                                     bool user_gesture) {
  if (!client_ || !frame || !client_->requestPointerLock(user_gesture))
    return false;
  pointer_lock_frame_id_ = frame->id();
  return true;
}

void WebViewImpl::ExitPointerLock(WebLocalFrameImpl* frame) {
  if (client_ && frame && frame->id() == pointer_lock_frame_id_)
    client_->requestPointerUnlock();
}

void WebViewImpl::didChangePointerLock(bool locked) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(pointer_lock_frame_id_);
  if (!locked)
    pointer_lock_frame_id_ = 0;
  if (!frame)
    return;
  CallFrameHook(frame, "pointerLockChanged",
                [&](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
                  return v8::Boolean::New(context->GetIsolate(), locked);
                });
}

}  // namespace blink
