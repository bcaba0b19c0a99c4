// Copyright (c) The qv authors.

#include "content/public/renderer/v8_value_converter.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/values.h"

namespace content {

namespace {

// Converts between base::Value trees and V8 values by recursion in both directions. ToV8 builds
// fresh script objects. FromV8 reads live ones, so getters on the page may run in the middle of a
// conversion. On the way in, a null pointer means "no value": FromArray turns it into a null
// element, FromObject leaves the key out, and at the top level the caller receives it.
class V8ValueConverterImpl : public V8ValueConverter {
 public:
  // Affects only FromObject, at each nesting level. With it set, {a: null, b: [null]} becomes {b:
  // [null]}, since array elements keep their positions.
  void SetStripNullFromObjects(bool strip) override { strip_null_ = strip; }

  v8::Local<v8::Value> ToV8Value(
      const base::Value* value,
      v8::Local<v8::Context> context) const override {
    v8::Isolate* isolate = context->GetIsolate();
    // The handles made during the recursion die with this scope; only the escaped result survives
    // into the caller's scope.
    v8::EscapableHandleScope scope(isolate);
    v8::Context::Scope context_scope(context);
    return scope.Escape(ToV8(isolate, context, value));
  }

  std::unique_ptr<base::Value> FromV8Value(
      v8::Local<v8::Value> value,
      v8::Local<v8::Context> context) const override {
    v8::Isolate* isolate = context->GetIsolate();
    v8::HandleScope scope(isolate);
    v8::Context::Scope context_scope(context);
    // Holds the objects being converted, outermost first. It starts empty for each call, so no
    // state is carried between conversions.
    std::vector<v8::Local<v8::Object>> path;
    return FromV8(isolate, context, value, &path);
  }

 private:
  // A null |value| and a type outside the cases both become script null, so the result is never an
  // empty handle.
  v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                            v8::Local<v8::Context> context,
                            const base::Value* value) const {
    if (!value)
      return v8::Null(isolate);
    switch (value->GetType()) {
      case base::Value::TYPE_NULL:
        return v8::Null(isolate);
      case base::Value::TYPE_BOOLEAN: {
        bool b = false;
        value->GetAsBoolean(&b);
        return v8::Boolean::New(isolate, b);
      }
      case base::Value::TYPE_INTEGER: {
        int i = 0;
        value->GetAsInteger(&i);
        return v8::Integer::New(isolate, i);
      }
      case base::Value::TYPE_DOUBLE: {
        double d = 0;
        value->GetAsDouble(&d);
        return v8::Number::New(isolate, d);
      }
      case base::Value::TYPE_STRING: {
        std::string s;
        value->GetAsString(&s);
        v8::Local<v8::String> text;
        // The explicit length keeps embedded NUL characters. V8 returns nothing for a string
        // beyond its length limit, which then becomes null.
        if (!v8::String::NewFromUtf8(isolate, s.data(),
                                     v8::NewStringType::kNormal,
                                     static_cast<int>(s.size()))
                 .ToLocal(&text)) {
          return v8::Null(isolate);
        }
        return text;
      }
      case base::Value::TYPE_BINARY: {
        const base::BinaryValue* binary = nullptr;
        value->GetAsBinary(&binary);
        v8::Local<v8::ArrayBuffer> buffer =
            v8::ArrayBuffer::New(isolate, binary->GetSize());
        // An empty binary may have no storage behind it, so memcpy is not called with its
        // pointers.
        if (binary->GetSize())
          memcpy(buffer->GetBackingStore()->Data(), binary->GetBuffer(),
                 binary->GetSize());
        return buffer;
      }
      case base::Value::TYPE_LIST: {
        const base::ListValue* list = nullptr;
        value->GetAsList(&list);
        v8::Local<v8::Array> array =
            v8::Array::New(isolate, static_cast<int>(list->GetSize()));
        for (size_t i = 0; i < list->GetSize(); ++i) {
          const base::Value* item = nullptr;
          list->Get(i, &item);
          array
              ->Set(context, static_cast<uint32_t>(i),
                    ToV8(isolate, context, item))
              .Check();
        }
        return array;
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
            // A key that V8 cannot make into a string drops its entry; the other entries are still
            // converted.
            continue;
          }
          object->Set(context, key, ToV8(isolate, context, &it.value()))
              .Check();
        }
        return object;
      }
    }
    return v8::Null(isolate);
  }

  // The order of the tests matters, as the V8 types overlap: an int32 is also a number, and arrays
  // and buffers are also objects.
  std::unique_ptr<base::Value> FromV8(
      v8::Isolate* isolate,
      v8::Local<v8::Context> context,
      v8::Local<v8::Value> value,
      std::vector<v8::Local<v8::Object>>* path) const {
    if (value.IsEmpty() || value->IsUndefined() || value->IsFunction() ||
        value->IsSymbol()) {
      return nullptr;
    }
    if (value->IsNull())
      return base::Value::CreateNullValue();
    if (value->IsBoolean())
      return std::make_unique<base::FundamentalValue>(
          value->BooleanValue(isolate));
    // Whole numbers in the int32 range stay integers and the rest become doubles: 7 gives an
    // integer, while 7.5 and 2147483648 fall through to the next test.
    if (value->IsInt32())
      return std::make_unique<base::FundamentalValue>(
          value.As<v8::Int32>()->Value());
    if (value->IsNumber())
      return std::make_unique<base::FundamentalValue>(
          value.As<v8::Number>()->Value());
    if (value->IsString()) {
      v8::String::Utf8Value text(isolate, value);
      return std::make_unique<base::StringValue>(
          std::string(*text ? *text : "", text.length()));
    }
    if (value->IsBigInt()) {
      // No integer wide enough: as the number it approximates.
      return std::make_unique<base::FundamentalValue>(
          value.As<v8::BigInt>()->Int64Value() * 1.0);
    }
    // Must come before the object branch, which would list the bytes of a typed array as
    // dictionary entries.
    if (value->IsArrayBuffer() || value->IsArrayBufferView())
      return FromBinary(value);
    if (!value->IsObject())
      return nullptr;

    v8::Local<v8::Object> object = value.As<v8::Object>();
    // |path| has one entry per enclosing object or array, so its size is the current depth. This
    // bounds the native stack used by the recursion.
    if (static_cast<int>(path->size()) >= kMaxDepth)
      return nullptr;
    // Finds cycles by identity among the ancestors only. With a.self = a, converting "self" finds
    // a in |path| and returns null, so the result for a has no "self" key.
    for (const v8::Local<v8::Object>& seen : *path) {
      if (seen->StrictEquals(object))
        return nullptr;
    }
    path->push_back(object);
    std::unique_ptr<base::Value> result =
        value->IsArray()
            ? FromArray(isolate, context, object.As<v8::Array>(), path)
            : FromObject(isolate, context, object, path);
    // Removed again so that siblings may share an object: {a: x, b: x} converts x twice and is not
    // taken for a cycle.
    path->pop_back();
    return result;
  }

  std::unique_ptr<base::Value> FromBinary(v8::Local<v8::Value> value) const {
    const char* data = nullptr;
    size_t size = 0;
    std::shared_ptr<v8::BackingStore> store;
    if (value->IsArrayBuffer()) {
      store = value.As<v8::ArrayBuffer>()->GetBackingStore();
      data = static_cast<const char*>(store->Data());
      size = store->ByteLength();
    } else {
      v8::Local<v8::ArrayBufferView> view = value.As<v8::ArrayBufferView>();
      store = view->Buffer()->GetBackingStore();
      // A view may cover part of its buffer: with offset 4 and length 8, bytes 4 to 11 are copied.
      data = static_cast<const char*>(store->Data()) + view->ByteOffset();
      size = view->ByteLength();
    }
    // The copy makes the result independent of the script's buffer; |store| holds the memory until
    // it is done.
    return base::BinaryValue::CreateWithCopiedBuffer(data, size);
  }

  std::unique_ptr<base::Value> FromArray(
      v8::Isolate* isolate,
      v8::Local<v8::Context> context,
      v8::Local<v8::Array> array,
      std::vector<v8::Local<v8::Object>>* path) const {
    auto list = std::make_unique<base::ListValue>();
    for (uint32_t i = 0; i < array->Length(); ++i) {
      // A getter that throws affects its own element only, and the exception does not reach the
      // calling script.
      v8::TryCatch catcher(isolate);
      v8::Local<v8::Value> item;
      std::unique_ptr<base::Value> converted;
      if (array->Get(context, i).ToLocal(&item))
        converted = FromV8(isolate, context, item, path);
      // Each index appends exactly one element, so positions hold: [1, undefined, 3] becomes [1,
      // null, 3].
      list->Append(converted ? std::move(converted)
                             : base::Value::CreateNullValue());
    }
    return list;
  }

  // Takes the object's own enumerable properties, leaving out symbols and inherited ones. An
  // object without such properties, such as a plain Date, gives an empty dictionary.
  std::unique_ptr<base::Value> FromObject(
      v8::Isolate* isolate,
      v8::Local<v8::Context> context,
      v8::Local<v8::Object> object,
      std::vector<v8::Local<v8::Object>>* path) const {
    auto dictionary = std::make_unique<base::DictionaryValue>();
    v8::TryCatch catcher(isolate);
    v8::Local<v8::Array> names;
    if (!object->GetOwnPropertyNames(context).ToLocal(&names))
      return dictionary;
    for (uint32_t i = 0; i < names->Length(); ++i) {
      v8::Local<v8::Value> name;
      v8::Local<v8::Value> item;
      if (!names->Get(context, i).ToLocal(&name) ||
          !object->Get(context, name).ToLocal(&item)) {
        // One catcher serves the whole loop, so a caught exception is cleared before the next
        // property is read.
        catcher.Reset();
        continue;
      }
      v8::String::Utf8Value key(isolate, name);
      if (!*key)
        continue;
      std::unique_ptr<base::Value> converted =
          FromV8(isolate, context, item, path);
      if (!converted)
        continue;
      if (strip_null_ && converted->IsType(base::Value::TYPE_NULL))
        continue;
      // The key is stored as it stands: "a.b" stays one entry and is not split at the dot into
      // nested dictionaries.
      dictionary->SetWithoutPathExpansion(std::string(*key, key.length()),
                                          std::move(converted));
    }
    return dictionary;
  }

  bool strip_null_ = false;
};

}  // namespace

// static
std::unique_ptr<V8ValueConverter> V8ValueConverter::create() {
  return std::make_unique<V8ValueConverterImpl>();
}

}  // namespace content
