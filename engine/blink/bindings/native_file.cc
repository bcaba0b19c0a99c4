// Copyright (c) The qv authors.
// The natives of file and colour inputs and of File objects backed by a
// file on disk (core/html/forms/html_input_element.js, modules/blob):
// opening the view client's file and colour choosers, and reading a file's
// bytes through the embedder's WebFileHost. Answers for a context that has
// gone are dropped.

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/input/user_gesture_indicator.h"
#include "blink/public/platform/web_file_host.h"
#include "blink/public/web/web_file_chooser.h"
#include "blink/public/web/web_view_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"
#include "v8-array-buffer.h"
#include "v8-function.h"
#include "v8-persistent-handle.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

WebFileHost* g_file_host = nullptr;

// Lives as long as the context's ScriptState; the choosers' answers hold
// it weakly, so an answer after the page went reaches nothing.
struct ContextAnchor {
  ScriptState* state;
};

class ContextFiles : public ScriptState::Data {
 public:
  explicit ContextFiles(ScriptState* state)
      : anchor_(std::make_shared<ContextAnchor>(ContextAnchor{state})) {}

  static ContextFiles* From(ScriptState* state) {
    static const char kKey = 0;
    auto* files = static_cast<ContextFiles*>(state->GetData(&kKey));
    if (!files) {
      auto made = std::make_unique<ContextFiles>(state);
      files = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return files;
  }

  std::weak_ptr<ContextAnchor> anchor() const { return anchor_; }

 private:
  std::shared_ptr<ContextAnchor> anchor_;
};

// Calls |callback| in the anchor's context with |argv|, when it still lives.
void CallBack(const std::weak_ptr<ContextAnchor>& weak,
              const v8::Global<v8::Function>& callback,
              const std::function<std::vector<v8::Local<v8::Value>>(
                  v8::Isolate*,
                  v8::Local<v8::Context>)>& make_args) {
  std::shared_ptr<ContextAnchor> anchor = weak.lock();
  if (!anchor || callback.IsEmpty())
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Context> context = anchor->state->context(isolate);
  if (context.IsEmpty())
    return;
  v8::Context::Scope scope(context);
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  std::vector<v8::Local<v8::Value>> argv = make_args(isolate, context);
  IgnoreResult(callback.Get(isolate)->Call(context, v8::Undefined(isolate),
                                           static_cast<int>(argv.size()),
                                           argv.data()));
}

class ChooserCompletion : public WebFileChooserCompletion {
 public:
  ChooserCompletion(std::weak_ptr<ContextAnchor> anchor,
                    v8::Isolate* isolate,
                    v8::Local<v8::Function> callback)
      : anchor_(std::move(anchor)), callback_(isolate, callback) {}

  void didChooseFile(const std::vector<WebFileChooserFile>& files) override {
    CallBack(
        anchor_, callback_,
        [&files](v8::Isolate* isolate, v8::Local<v8::Context> context) {
          v8::Local<v8::Array> list =
              v8::Array::New(isolate, static_cast<int>(files.size()));
          for (size_t i = 0; i < files.size(); ++i) {
            v8::Local<v8::Array> entry = v8::Array::New(isolate, 3);
            entry->Set(context, 0, V8String(isolate, files[i].path.utf8()))
                .FromMaybe(false);
            entry
                ->Set(context, 1,
                      V8String(isolate, files[i].displayName.utf8()))
                .FromMaybe(false);
            // The path's bytes as they are (a name need not be UTF-8),
            // for reading it back.
            const std::string& raw = files[i].path.utf8();
            entry
                ->Set(context, 2,
                      v8::String::NewFromOneByte(
                          isolate, reinterpret_cast<const uint8_t*>(raw.data()),
                          v8::NewStringType::kNormal,
                          static_cast<int>(raw.size()))
                          .ToLocalChecked())
                .FromMaybe(false);
            list->Set(context, static_cast<uint32_t>(i), entry)
                .FromMaybe(false);
          }
          return std::vector<v8::Local<v8::Value>>{list};
        });
  }

 private:
  std::weak_ptr<ContextAnchor> anchor_;
  v8::Global<v8::Function> callback_;
};

class ColorClient : public WebColorChooserClient {
 public:
  ColorClient(std::weak_ptr<ContextAnchor> anchor,
              v8::Isolate* isolate,
              v8::Local<v8::Function> on_event)
      : anchor_(std::move(anchor)), on_event_(isolate, on_event) {}

  void didChooseColor(uint32_t color) override {
    CallBack(anchor_, on_event_,
             [color](v8::Isolate* isolate, v8::Local<v8::Context>) {
               return std::vector<v8::Local<v8::Value>>{
                   V8String(isolate, "color"), v8::Number::New(isolate, color)};
             });
  }
  void didEndChooser() override {
    CallBack(
        anchor_, on_event_, [](v8::Isolate* isolate, v8::Local<v8::Context>) {
          return std::vector<v8::Local<v8::Value>>{V8String(isolate, "end")};
        });
  }

 private:
  std::weak_ptr<ContextAnchor> anchor_;
  v8::Global<v8::Function> on_event_;
};

// Choosers open for the user's input, or at any time in a Node frame.
bool MayOpenChooser(WebLocalFrameImpl* frame) {
  return frame->IsNodeJS() || UserGestureIndicator::ProcessingUserGesture();
}

WebViewClient* ViewClientOf(WebLocalFrameImpl* frame) {
  return frame->view_impl() ? frame->view_impl()->client() : nullptr;
}

bool ReadBool(v8::Local<v8::Context> context,
              v8::Local<v8::Object> object,
              const char* name) {
  v8::Local<v8::Value> value;
  return object->Get(context, V8String(context->GetIsolate(), name))
             .ToLocal(&value) &&
         value->BooleanValue(context->GetIsolate());
}

// Absent (undefined or null) reads as "" and sets |*present| false.
std::string ReadText(v8::Local<v8::Context> context,
                     v8::Local<v8::Object> object,
                     const char* name,
                     bool* present = nullptr) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Value> value;
  const bool has =
      object->Get(context, V8String(isolate, name)).ToLocal(&value) &&
      !value->IsNullOrUndefined();
  if (present)
    *present = has;
  return has ? ToStdString(isolate, value) : std::string();
}

std::vector<WebString> ReadTexts(v8::Local<v8::Context> context,
                                 v8::Local<v8::Object> object,
                                 const char* name) {
  v8::Isolate* isolate = context->GetIsolate();
  std::vector<WebString> out;
  v8::Local<v8::Value> value;
  if (!object->Get(context, V8String(isolate, name)).ToLocal(&value) ||
      !value->IsArray())
    return out;
  v8::Local<v8::Array> list = value.As<v8::Array>();
  for (uint32_t i = 0; i < list->Length() && i < 4096; ++i) {
    v8::Local<v8::Value> item;
    if (list->Get(context, i).ToLocal(&item))
      out.push_back(WebString::fromUTF8(ToStdString(isolate, item)));
  }
  return out;
}

// runFileChooser({multiple, folderUpload, accept: [...], selected: [...],
// capture, qvdirectory, qvsaveas (null when absent), qvworkingdir},
// callback) -> whether the chooser opened; callback([[path, name], ...])
// gets the user's choice (empty when cancelled).
void RunFileChooser(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  args.GetReturnValue().Set(false);
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame || args.Length() < 2 || !args[0]->IsObject() ||
      !args[1]->IsFunction())
    return;
  if (!MayOpenChooser(frame))
    return;
  WebViewClient* client = ViewClientOf(frame);
  if (!client)
    return;
  v8::Local<v8::Object> settings = args[0].As<v8::Object>();
  const bool folder_upload = ReadBool(context, settings, "folderUpload");
  bool save_as = false;
  const std::string suggested =
      ReadText(context, settings, "qvsaveas", &save_as);
  WebFileChooserParams params;
  params.multiSelect = ReadBool(context, settings, "multiple");
  params.directory =
      ReadBool(context, settings, "qvdirectory") || folder_upload;
  params.saveAs = save_as;
  params.extractDirectory = folder_upload;
  params.typeFilterFlag = folder_upload;
  params.useMediaCapture = ReadBool(context, settings, "capture");
  params.acceptTypes = ReadTexts(context, settings, "accept");
  params.selectedFiles = ReadTexts(context, settings, "selected");
  params.initialValue = params.selectedFiles.empty()
                            ? WebString::fromUTF8(suggested)
                            : params.selectedFiles[0];
  params.workingDirectory =
      WebString::fromUTF8(ReadText(context, settings, "qvworkingdir"));
  auto completion = std::make_unique<ChooserCompletion>(
      ContextFiles::From(state)->anchor(), isolate, args[1].As<v8::Function>());
  args.GetReturnValue().Set(
      client->runFileChooser(params, std::move(completion)));
}

// openColorChooser(color, onEvent) -> chooser id, 0 when none opened;
// onEvent('color', 0xAARRGGBB) for each colour, onEvent('end') last.
void OpenColorChooser(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  args.GetReturnValue().Set(0);
  ScriptState* state = NativeState(args);
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!state || !frame || args.Length() < 2 || !args[0]->IsNumber() ||
      !args[1]->IsFunction() || !MayOpenChooser(frame))
    return;
  WebViewClient* client = ViewClientOf(frame);
  if (!client)
    return;
  const uint32_t color = static_cast<uint32_t>(
      args[0]->Uint32Value(isolate->GetCurrentContext()).FromMaybe(0));
  auto color_client = std::make_unique<ColorClient>(
      ContextFiles::From(state)->anchor(), isolate, args[1].As<v8::Function>());
  args.GetReturnValue().Set(
      client->openColorChooser(std::move(color_client), color));
}

void EndColorChooser(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame || args.Length() < 1 || !args[0]->IsNumber())
    return;
  if (WebViewClient* client = ViewClientOf(frame))
    client->endColorChooser(
        args[0]
            ->Int32Value(args.GetIsolate()->GetCurrentContext())
            .FromMaybe(0));
}

// The bytes of a one-byte string (each character one byte); false when a
// character does not fit.
bool OneByteString(v8::Isolate* isolate,
                   v8::Local<v8::Value> value,
                   std::string* out) {
  if (!value->IsString())
    return false;
  v8::Local<v8::String> text = value.As<v8::String>();
  if (!text->ContainsOnlyOneByte())
    return false;
  out->resize(static_cast<size_t>(text->Length()));
  if (!out->empty())
    text->WriteOneByte(isolate, reinterpret_cast<uint8_t*>(&(*out)[0]), 0,
                       text->Length(), v8::String::NO_NULL_TERMINATION);
  return true;
}

// readFile(rawPath, offset, length) -> [error, fileSize, lastModified,
// bytes] (rawPath: the path's bytes, one per character; bytes an
// ArrayBuffer, null unless read). Length 0 asks only for the size and time.
// Without a host every read is refused.
void ReadFile(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (!NativeFrame(args) || args.Length() < 3)
    return;
  std::string path;
  const bool named = OneByteString(isolate, args[0], &path);
  const int64_t offset = args[1]->IntegerValue(context).FromMaybe(-1);
  const int64_t length = args[2]->IntegerValue(context).FromMaybe(-1);
  int64_t file_size = 0;
  double last_modified = 0;
  std::string bytes;
  int error = -10;
  if (g_file_host && named && offset >= 0 && length >= 0) {
    error = g_file_host->readFile(path, offset, length, &file_size,
                                  &last_modified, &bytes);
  }
  v8::Local<v8::Array> result = v8::Array::New(isolate, 4);
  result->Set(context, 0, v8::Integer::New(isolate, error)).FromMaybe(false);
  result
      ->Set(context, 1,
            v8::Number::New(isolate, static_cast<double>(file_size)))
      .FromMaybe(false);
  result->Set(context, 2, v8::Number::New(isolate, last_modified))
      .FromMaybe(false);
  v8::Local<v8::Value> data = v8::Null(isolate);
  if (error == 0 && length > 0) {
    v8::Local<v8::ArrayBuffer> buffer =
        v8::ArrayBuffer::New(isolate, bytes.size());
    if (!bytes.empty())
      memcpy(buffer->GetBackingStore()->Data(), bytes.data(), bytes.size());
    data = buffer;
  }
  result->Set(context, 3, data).FromMaybe(false);
  args.GetReturnValue().Set(result);
}

// isQvDisabledFrame(): the current context's frame sits in an iframe whose
// own element carries "qvdisable".
void IsQvDisabledFrame(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  args.GetReturnValue().Set(frame && frame->IsQvDisabledChildFrame());
}

}  // namespace

// static
void WebFileHost::SetHost(WebFileHost* host) {
  g_file_host = host;
}

// static
WebFileHost* WebFileHost::Get() {
  return g_file_host;
}

void InstallFileNatives(v8::Local<v8::Context> context,
                        v8::Local<v8::Object> native) {
  SetNative(context, native, "runFileChooser", RunFileChooser, 2);
  SetNative(context, native, "openColorChooser", OpenColorChooser, 2);
  SetNative(context, native, "endColorChooser", EndColorChooser, 1);
  SetNative(context, native, "readFile", ReadFile, 3);
  SetNative(context, native, "isQvDisabledFrame", IsQvDisabledFrame);
}

}  // namespace blink
