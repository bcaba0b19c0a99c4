#include "content/renderer/v8_value_converter_impl.h"

#include <string.h>

#include <algorithm>
#include <string>

#include "base/values.h"

namespace content {

// static
constexpr int V8ValueConverter::kMaxDepth;

// static
std::unique_ptr<V8ValueConverter> V8ValueConverter::create() {
  return std::make_unique<V8ValueConverterImpl>();
}

V8ValueConverterImpl::V8ValueConverterImpl() = default;
V8ValueConverterImpl::~V8ValueConverterImpl() = default;

void V8ValueConverterImpl::SetStripNullFromObjects(bool strip) {
  strip_null_from_objects_ = strip;
}

std::unique_ptr<base::Value> V8ValueConverterImpl::FromV8Value(
    v8::Local<v8::Value> value,
    v8::Local<v8::Context> context) const {
  if (value.IsEmpty() || context.IsEmpty())
    return nullptr;
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Context::Scope context_scope(context);
  // Getters and proxy traps may throw; the conversion then fails and the
  // exception does not reach the caller's script.
  v8::TryCatch catcher(isolate);
  Path path;
  bool failed = false;
  std::unique_ptr<base::Value> result =
      FromV8ValueImpl(value, context, 0, &path, &failed);
  if (failed || catcher.HasCaught())
    return nullptr;
  return result;
}

std::unique_ptr<base::Value> V8ValueConverterImpl::FromV8ValueImpl(
    v8::Local<v8::Value> value,
    v8::Local<v8::Context> context,
    int depth,
    Path* path,
    bool* failed) const {
  if (value->IsNull())
    return base::Value::CreateNullValue();
  if (value->IsBoolean())
    return std::make_unique<base::FundamentalValue>(value->IsTrue());
  if (value->IsInt32()) {
    return std::make_unique<base::FundamentalValue>(
        value.As<v8::Int32>()->Value());
  }
  if (value->IsNumber()) {
    return std::make_unique<base::FundamentalValue>(
        value.As<v8::Number>()->Value());
  }
  if (value->IsString()) {
    v8::String::Utf8Value text(context->GetIsolate(), value);
    return std::make_unique<base::StringValue>(
        std::string(*text ? *text : "", text.length()));
  }
  if (value->IsUndefined() || value->IsFunction() || value->IsSymbol() ||
      !value->IsObject()) {
    return nullptr;
  }

  if (value->IsArrayBuffer()) {
    std::shared_ptr<v8::BackingStore> store =
        value.As<v8::ArrayBuffer>()->GetBackingStore();
    return base::BinaryValue::CreateWithCopiedBuffer(
        static_cast<const char*>(store->Data()), store->ByteLength());
  }
  if (value->IsArrayBufferView()) {
    v8::Local<v8::ArrayBufferView> view = value.As<v8::ArrayBufferView>();
    std::string bytes(view->ByteLength(), '\0');
    if (!bytes.empty())
      view->CopyContents(&bytes[0], bytes.size());
    return base::BinaryValue::CreateWithCopiedBuffer(bytes.data(),
                                                     bytes.size());
  }

  // Containers.
  if (depth > kMaxDepth) {
    *failed = true;
    return nullptr;
  }
  v8::Local<v8::Object> object = value.As<v8::Object>();
  for (const v8::Local<v8::Object>& on_path : *path) {
    if (on_path->StrictEquals(object)) {
      *failed = true;
      return nullptr;
    }
  }
  path->push_back(object);
  std::unique_ptr<base::Value> result =
      value->IsArray()
          ? FromV8Array(value.As<v8::Array>(), context, depth, path, failed)
          : FromV8Object(object, context, depth, path, failed);
  path->pop_back();
  return result;
}

std::unique_ptr<base::Value> V8ValueConverterImpl::FromV8Array(
    v8::Local<v8::Array> array,
    v8::Local<v8::Context> context,
    int depth,
    Path* path,
    bool* failed) const {
  auto list = std::make_unique<base::ListValue>();
  const uint32_t length = array->Length();
  for (uint32_t i = 0; i < length; ++i) {
    v8::Local<v8::Value> element;
    if (!array->Get(context, i).ToLocal(&element)) {
      *failed = true;
      return nullptr;
    }
    std::unique_ptr<base::Value> child =
        FromV8ValueImpl(element, context, depth + 1, path, failed);
    if (*failed)
      return nullptr;
    // Elements keep their places: what has no tree form becomes null.
    list->Append(child ? std::move(child) : base::Value::CreateNullValue());
  }
  return std::move(list);
}

std::unique_ptr<base::Value> V8ValueConverterImpl::FromV8Object(
    v8::Local<v8::Object> object,
    v8::Local<v8::Context> context,
    int depth,
    Path* path,
    bool* failed) const {
  auto dictionary = std::make_unique<base::DictionaryValue>();
  v8::Local<v8::Array> names;
  if (!object
           ->GetOwnPropertyNames(context,
                                 static_cast<v8::PropertyFilter>(
                                     v8::ONLY_ENUMERABLE | v8::SKIP_SYMBOLS),
                                 v8::KeyConversionMode::kConvertToString)
           .ToLocal(&names)) {
    *failed = true;
    return nullptr;
  }
  const uint32_t count = names->Length();
  for (uint32_t i = 0; i < count; ++i) {
    v8::Local<v8::Value> name;
    v8::Local<v8::Value> member;
    if (!names->Get(context, i).ToLocal(&name) ||
        !object->Get(context, name).ToLocal(&member)) {
      *failed = true;
      return nullptr;
    }
    v8::String::Utf8Value key(context->GetIsolate(), name);
    if (!*key) {
      *failed = true;
      return nullptr;
    }
    std::unique_ptr<base::Value> child =
        FromV8ValueImpl(member, context, depth + 1, path, failed);
    if (*failed)
      return nullptr;
    if (!child)
      continue;
    if (strip_null_from_objects_ && child->GetType() == base::Value::TYPE_NULL)
      continue;
    // Keys are literal: "a.b" is one member, not a path.
    dictionary->SetWithoutPathExpansion(std::string(*key, key.length()),
                                        std::move(child));
  }
  return std::move(dictionary);
}

v8::Local<v8::Value> V8ValueConverterImpl::ToV8Value(
    const base::Value* value,
    v8::Local<v8::Context> context) const {
  v8::Isolate* isolate = context->GetIsolate();
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Context::Scope context_scope(context);
  return handle_scope.Escape(ToV8ValueImpl(isolate, value, context));
}

v8::Local<v8::Value> V8ValueConverterImpl::ToV8ValueImpl(
    v8::Isolate* isolate,
    const base::Value* value,
    v8::Local<v8::Context> context) const {
  if (!value)
    return v8::Null(isolate);
  switch (value->GetType()) {
    case base::Value::TYPE_NULL:
      return v8::Null(isolate);
    case base::Value::TYPE_BOOLEAN: {
      bool boolean = false;
      value->GetAsBoolean(&boolean);
      return v8::Boolean::New(isolate, boolean);
    }
    case base::Value::TYPE_INTEGER: {
      int integer = 0;
      value->GetAsInteger(&integer);
      return v8::Integer::New(isolate, integer);
    }
    case base::Value::TYPE_DOUBLE: {
      double number = 0;
      value->GetAsDouble(&number);
      return v8::Number::New(isolate, number);
    }
    case base::Value::TYPE_STRING: {
      std::string text;
      value->GetAsString(&text);
      v8::Local<v8::String> string;
      if (!v8::String::NewFromUtf8(isolate, text.data(),
                                   v8::NewStringType::kNormal,
                                   static_cast<int>(text.size()))
               .ToLocal(&string)) {
        return v8::Null(isolate);
      }
      return string;
    }
    case base::Value::TYPE_BINARY: {
      const base::BinaryValue* binary = nullptr;
      value->GetAsBinary(&binary);
      v8::Local<v8::ArrayBuffer> buffer =
          v8::ArrayBuffer::New(isolate, binary->GetSize());
      if (binary->GetSize() > 0) {
        memcpy(buffer->GetBackingStore()->Data(), binary->GetBuffer(),
               binary->GetSize());
      }
      return buffer;
    }
    case base::Value::TYPE_DICTIONARY: {
      const base::DictionaryValue* dictionary = nullptr;
      value->GetAsDictionary(&dictionary);
      v8::Local<v8::Object> object = v8::Object::New(isolate);
      for (base::DictionaryValue::Iterator it(*dictionary); !it.IsAtEnd();
           it.Advance()) {
        v8::Local<v8::String> key;
        if (!v8::String::NewFromUtf8(isolate, it.key().data(),
                                     v8::NewStringType::kNormal,
                                     static_cast<int>(it.key().size()))
                 .ToLocal(&key)) {
          continue;
        }
        object
            ->CreateDataProperty(context, key,
                                 ToV8ValueImpl(isolate, &it.value(), context))
            .FromMaybe(false);
      }
      return object;
    }
    case base::Value::TYPE_LIST: {
      const base::ListValue* list = nullptr;
      value->GetAsList(&list);
      v8::Local<v8::Array> array =
          v8::Array::New(isolate, static_cast<int>(list->GetSize()));
      uint32_t index = 0;
      for (const auto& element : *list) {
        array
            ->CreateDataProperty(context, index++,
                                 ToV8ValueImpl(isolate, element.get(), context))
            .FromMaybe(false);
      }
      return array;
    }
  }
  return v8::Null(isolate);
}

}  // namespace content
