// Copyright (c) The qv authors.

#include "blink/bindings/natives.h"

#include "blink/bindings/modulator.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"

namespace blink {

// Fills the native object of a page context with the functions of each area, then gives the
// installers their shared helpers. Each area's installer calls SetNative once per function. When
// script calls one, the callback uses NativeState or NativeFrame to find its document from the
// current context, so no frame pointer is stored in the function.
void InstallNatives(v8::Local<v8::Context> context,
                    v8::Local<v8::Object> native) {
  InstallPlatformNatives(context, native);
  InstallLoaderNatives(context, native);
  InstallParserNatives(context, native);
  InstallDocumentNatives(context, native);
  InstallNotificationNatives(context, native);
  InstallDeviceRequestNatives(context, native);
  InstallWebSocketNatives(context, native);
  InstallHistoryNatives(context, native);
  InstallInputNatives(context, native);
  InstallCanvasNatives(context, native);
  InstallAutofillNatives(context, native);
  InstallPluginNatives(context, native);
  InstallModuleNatives(context, native);
  InstallEncodingNatives(context, native);
  InstallFileNatives(context, native);
}

// |length| only sets the function's script-visible length; callbacks must check their own argument
// count. Calling the function with new throws. A failure to create or store it ends the process,
// through ToLocalChecked and Check.
void SetNative(v8::Local<v8::Context> context,
               v8::Local<v8::Object> native,
               const char* name,
               v8::FunctionCallback callback,
               int length) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Function> function =
      v8::Function::New(context, callback, v8::Local<v8::Value>(), length,
                        v8::ConstructorBehavior::kThrow)
          .ToLocalChecked();
  function->SetName(V8String(isolate, name));
  native->Set(context, V8String(isolate, name), function).Check();
}

ScriptState* NativeState(const v8::FunctionCallbackInfo<v8::Value>& args) {
  return ScriptState::From(args.GetIsolate()->GetCurrentContext());
}

WebLocalFrameImpl* NativeFrame(
    const v8::FunctionCallbackInfo<v8::Value>& args) {
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = state ? state->frame() : nullptr;
  // A detached frame counts as none, whereas NativeState can still give a state for it.
  return frame && !frame->detached() ? frame : nullptr;
}

}  // namespace blink
