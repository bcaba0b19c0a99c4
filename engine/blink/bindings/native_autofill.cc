// Copyright (c) The qv authors.
// The native side of form autocomplete (core/html/forms/form_autofill.js):
// submitted forms and typed text go to the top frame's autofill client; a
// query's id remembers the frame that asked, so an accepted value reaches
// that frame's field through its autofillFill hook.

#include <map>
#include <string>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/web/web_autofill_client.h"
#include "blink/public/web/web_kit.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-container.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Queries still answerable: query id to the asking frame's id. Only the
// newest of each frame is kept.
std::map<int, int>& Queries() {
  static auto* queries = new std::map<int, int>;
  return *queries;
}

int g_next_query_id = 1;

WebAutofillClient* ClientOf(WebLocalFrameImpl* frame) {
  WebLocalFrameImpl* top = frame ? frame->top_impl() : nullptr;
  return top ? top->autofillClient() : nullptr;
}

std::string StringAt(v8::Local<v8::Context> context,
                     v8::Local<v8::Value> value) {
  std::string text;
  if (!value.IsEmpty() && value->IsString())
    ToStdString(context, value, &text);
  return text;
}

int IntArg(const Args& args, int index) {
  if (args.Length() <= index)
    return 0;
  double value = args[index]
                     ->NumberValue(args.GetIsolate()->GetCurrentContext())
                     .FromMaybe(0);
  if (!(value > -1e9 && value < 1e9))
    return 0;
  return static_cast<int>(value);
}

// autofillFormSubmitted([name, value, name, value...])
void FormSubmitted(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebAutofillClient* client = ClientOf(frame);
  if (!client || args.Length() < 1 || !args[0]->IsArray())
    return;
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  v8::Local<v8::Array> flat = args[0].As<v8::Array>();
  std::vector<WebAutofillField> fields;
  for (uint32_t i = 0; i + 1 < flat->Length(); i += 2) {
    v8::Local<v8::Value> name, value;
    if (!flat->Get(context, i).ToLocal(&name) ||
        !flat->Get(context, i + 1).ToLocal(&value)) {
      return;
    }
    fields.push_back({StringAt(context, name), StringAt(context, value)});
  }
  if (!fields.empty())
    client->formSubmitted(fields);
}

// autofillQuery(name, typed, x, y, width, height) -> the query's id, or 0
// when the frame has no autocomplete.
void Query(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  WebAutofillClient* client = ClientOf(frame);
  if (!client || args.Length() < 2) {
    args.GetReturnValue().Set(0);
    return;
  }
  v8::Local<v8::Context> context = args.GetIsolate()->GetCurrentContext();
  const int query_id = g_next_query_id++;
  for (auto it = Queries().begin(); it != Queries().end();) {
    if (it->second == frame->id())
      it = Queries().erase(it);
    else
      ++it;
  }
  Queries()[query_id] = frame->id();
  client->textFieldDidChange(query_id, StringAt(context, args[0]),
                             StringAt(context, args[1]), IntArg(args, 2),
                             IntArg(args, 3), IntArg(args, 4), IntArg(args, 5));
  args.GetReturnValue().Set(query_id);
}

// autofillEndEditing()
void EndEditing(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (WebAutofillClient* client = ClientOf(frame))
    client->textFieldDidEndEditing();
}

}  // namespace

bool FillAutofillQuery(int query_id, const std::string& value) {
  auto it = Queries().find(query_id);
  if (it == Queries().end())
    return false;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(it->second);
  ScriptState* state = frame ? frame->script_state() : nullptr;
  if (!state)
    return false;
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> argv[] = {v8::Integer::New(isolate, query_id),
                                 V8String(isolate, value)};
  v8::Local<v8::Value> answer;
  return state->CallHook("autofillFill", 2, argv).ToLocal(&answer) &&
         answer->IsTrue();
}

void InstallAutofillNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native) {
  SetNative(context, native, "autofillFormSubmitted", FormSubmitted, 1);
  SetNative(context, native, "autofillQuery", Query, 6);
  SetNative(context, native, "autofillEndEditing", EndEditing);
}

}  // namespace blink
