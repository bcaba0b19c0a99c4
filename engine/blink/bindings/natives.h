// Copyright (c) The qv authors.
// The natives of a page context (`qv.native`, docs/page_engine_dom.md):
// C++ functions internal scripts call. One installer per area; each native
// finds its frame through the current context's ScriptState, so a native
// kept past its document answers nothing.

#ifndef BLINK_BINDINGS_NATIVES_H_
#define BLINK_BINDINGS_NATIVES_H_

#include <string>

#include "v8-container.h"
#include "v8-context.h"
#include "v8-function-callback.h"
#include "v8-local-handle.h"
#include "v8-object.h"

namespace blink {

class ScriptState;
class WebLocalFrameImpl;

void InstallNatives(v8::Local<v8::Context> context,
                    v8::Local<v8::Object> native);

// Per area (native_*.cc).
void InstallPlatformNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native);
void InstallEncodingNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native);
void InstallLoaderNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native);
void InstallParserNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native);
void InstallDocumentNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native);
void InstallNotificationNatives(v8::Local<v8::Context> context,
                                v8::Local<v8::Object> native);
void InstallWebSocketNatives(v8::Local<v8::Context> context,
                             v8::Local<v8::Object> native);
void InstallDeviceRequestNatives(v8::Local<v8::Context> context,
                                 v8::Local<v8::Object> native);
void InstallHistoryNatives(v8::Local<v8::Context> context,
                           v8::Local<v8::Object> native);
void InstallFileNatives(v8::Local<v8::Context> context,
                        v8::Local<v8::Object> native);
void InstallInputNatives(v8::Local<v8::Context> context,
                         v8::Local<v8::Object> native);
void InstallCanvasNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native);
void InstallAutofillNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native);
void InstallPluginNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native);

// Gives |value| to the field of autocomplete query |query_id| (any frame's,
// through its context's autofillFill hook). False when that field's
// document is gone.
bool FillAutofillQuery(int query_id, const std::string& value);

// Stops every load(...) of |state|'s context (the frame's stopLoading):
// each is cancelled now and its onEvent hears 'done' with ERR_ABORTED from a
// task.
void AbortContextLoads(ScriptState* state);

// The ops array of parseDocument(html), for the frame's own loads.
v8::Local<v8::Array> ParseDocumentOps(v8::Local<v8::Context> context,
                                      const std::string& html);

// Helpers for the installers.
void SetNative(v8::Local<v8::Context> context,
               v8::Local<v8::Object> native,
               const char* name,
               v8::FunctionCallback callback,
               int length = 0);
// The live state and frame of the native's context, or null.
ScriptState* NativeState(const v8::FunctionCallbackInfo<v8::Value>& args);
WebLocalFrameImpl* NativeFrame(const v8::FunctionCallbackInfo<v8::Value>& args);

}  // namespace blink

#endif  // BLINK_BINDINGS_NATIVES_H_
