// Copyright (c) The qv authors.

#include "blink/bindings/v8_binding.h"

#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-template.h"

namespace blink {

v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

std::string ToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  v8::String::Utf8Value utf8(isolate, value);
  return *utf8 ? std::string(*utf8, utf8.length()) : std::string();
}

bool ToStdString(v8::Local<v8::Context> context,
                 v8::Local<v8::Value> value,
                 std::string* out) {
  v8::Local<v8::String> text;
  if (!value->ToString(context).ToLocal(&text))
    return false;
  *out = ToStdString(context->GetIsolate(), text);
  return true;
}

void ThrowTypeError(v8::Isolate* isolate, const std::string& message) {
  isolate->ThrowException(v8::Exception::TypeError(V8String(isolate, message)));
}

void ThrowDOMException(v8::Isolate* isolate,
                       const std::string& name,
                       const std::string& message) {
  v8::Local<v8::Value> error = v8::Exception::Error(V8String(isolate, message));
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (!context.IsEmpty()) {
    error.As<v8::Object>()
        ->Set(context, V8String(isolate, "name"), V8String(isolate, name))
        .Check();
  }
  isolate->ThrowException(error);
}

Node* ToNode(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  if (!value->IsObject())
    return nullptr;
  V8PerIsolateData* data = V8PerIsolateData::From(isolate);
  v8::Local<v8::Object> object = value.As<v8::Object>();
  if (!data->NodeTemplate()->HasInstance(object))
    return nullptr;
  return static_cast<Node*>(
      object->GetAlignedPointerFromInternalField(kWrapperObjectField));
}

namespace {

v8::Local<v8::FunctionTemplate> TemplateFor(V8PerIsolateData* data,
                                            Node* node) {
  switch (node->type()) {
    case Node::kElementNode:
      return node->IsElementNamed("iframe") ? data->IFrameElementTemplate()
                                            : data->ElementTemplate();
    case Node::kTextNode:
      return data->TextTemplate();
    case Node::kCommentNode:
      return data->CommentTemplate();
    case Node::kDocumentNode:
      return data->DocumentTemplate();
  }
  return data->NodeTemplate();
}

}  // namespace

v8::Local<v8::Value> ToV8(v8::Isolate* isolate, Node* node) {
  if (!node)
    return v8::Null(isolate);
  if (!node->wrapper().IsEmpty())
    return node->wrapper().Get(isolate);
  v8::Local<v8::Context> context;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromDocument(node->document());
  if (frame)
    context = frame->EnsureContext();
  if (context.IsEmpty())
    context = isolate->GetCurrentContext();
  if (context.IsEmpty())
    return v8::Null(isolate);
  V8PerIsolateData* data = V8PerIsolateData::From(isolate);
  v8::Local<v8::Object> wrapper;
  if (!TemplateFor(data, node)
           ->InstanceTemplate()
           ->NewInstance(context)
           .ToLocal(&wrapper))
    return v8::Null(isolate);
  wrapper->SetAlignedPointerInInternalField(kWrapperTypeField, nullptr);
  wrapper->SetAlignedPointerInInternalField(kWrapperObjectField, node);
  node->wrapper().Reset(isolate, wrapper);
  return wrapper;
}

WebLocalFrameImpl* CurrentFrame(v8::Isolate* isolate) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (context.IsEmpty())
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

WebLocalFrameImpl* FrameOfObject(v8::Local<v8::Object> object) {
  v8::Local<v8::Context> context;
  if (!object->GetCreationContext().ToLocal(&context))
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

}  // namespace blink
