// Copyright (c) The qv authors.
// Natives of user input and of what needs it: whether the frame runs Node
// (the checks such frames are exempt from), full screen and pointer lock.

#include "blink/bindings/natives.h"
#include "blink/core/input/user_gesture_indicator.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// isNodeFrame(): the frame of this context has Node.
void IsNodeFrame(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  args.GetReturnValue().Set(frame && frame->IsNodeJS());
}

// requestFullscreen(enter): asks the embedder; false when it cannot be
// asked (no view). The answer comes as qv.hooks.fullscreenChanged.
void RequestFullscreen(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  bool enter = args.Length() > 0 && args[0]->BooleanValue(args.GetIsolate());
  WebViewImpl* view = frame ? frame->view_impl() : nullptr;
  args.GetReturnValue().Set(view && view->RequestFullscreen(frame, enter));
}

// requestPointerLock(): false when refused at once; the answer otherwise
// comes as qv.hooks.pointerLockChanged.
void RequestPointerLock(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebViewImpl* view = frame ? frame->view_impl() : nullptr;
  args.GetReturnValue().Set(
      view && view->RequestPointerLock(
                  frame, UserGestureIndicator::ProcessingUserGesture()));
}

void ExitPointerLock(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (WebViewImpl* view = frame ? frame->view_impl() : nullptr)
    view->ExitPointerLock(frame);
}

}  // namespace

void InstallInputNatives(v8::Local<v8::Context> context,
                         v8::Local<v8::Object> native) {
  SetNative(context, native, "isNodeFrame", IsNodeFrame);
  SetNative(context, native, "requestFullscreen", RequestFullscreen, 1);
  SetNative(context, native, "requestPointerLock", RequestPointerLock);
  SetNative(context, native, "exitPointerLock", ExitPointerLock);
}

}  // namespace blink
