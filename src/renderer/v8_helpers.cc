// Copyright (c) The qv authors.

#include "src/renderer/v8_helpers.h"

#include "base/values.h"
#include "blink/public/web/web_local_frame.h"
#include "content/public/renderer/render_view.h"
#include "content/public/renderer/v8_value_converter.h"
#include "ui/base/resource/resource_bundle.h"

namespace qv {

v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  v8::String::Utf8Value text(isolate, value);
  return *text ? std::string(*text, text.length()) : std::string();
}

void ThrowError(v8::Isolate* isolate, const std::string& message) {
  isolate->ThrowException(v8::Exception::Error(V8String(isolate, message)));
}

base::StringPiece PackResource(int id) {
  if (!ui::ResourceBundle::HasSharedInstance())
    return base::StringPiece();
  return ui::ResourceBundle::GetSharedInstance().GetRawDataResource(id);
}

content::RenderView* ViewForContext(v8::Local<v8::Context> context) {
  if (context.IsEmpty())
    return nullptr;
  blink::WebLocalFrame* frame = blink::WebLocalFrame::frameForContext(context);
  return frame ? content::RenderView::FromWebView(frame->view()) : nullptr;
}

std::unique_ptr<base::ListValue> ToList(v8::Local<v8::Context> context,
                                        v8::Local<v8::Value> value) {
  std::unique_ptr<base::Value> tree =
      content::V8ValueConverter::create()->FromV8Value(value, context);
  if (!tree || tree->GetType() != base::Value::TYPE_LIST)
    return nullptr;
  return std::unique_ptr<base::ListValue>(
      static_cast<base::ListValue*>(tree.release()));
}

}  // namespace qv
