// Copyright (c) The qv authors.
// Storage (localStorage, sessionStorage): methods plus named access
// (storage.key = value), on the frame's area for its origin.

#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/core/storage/storage_area.h"
#include "blink/core/storage/storage_controller.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-container.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Gives scripts the Storage object: its methods, the length accessor and the interceptors for
// plain property access, which all end in a StorageArea of the current frame. The callbacks get
// that area from AreaOf, which also hands writers the frame and the local flag that
// StorageSetItem, StorageRemoveItem and StorageClear need. A null area means stop: an exception is
// pending, or the frame is missing or detached. Internal field 0 holds the flag that picks local
// or session storage, so it must be set before a script gets the object.
StorageArea* AreaOf(v8::Isolate* isolate,
                    v8::Local<v8::Object> holder,
                    WebLocalFrameImpl** frame_out = nullptr,
                    bool* local_out = nullptr) {
  if (holder->InternalFieldCount() < 1) {
    ThrowTypeError(isolate, "Illegal invocation");
    return nullptr;
  }
  WebLocalFrameImpl* frame = CurrentFrame(isolate);
  // No exception here, so in a detached window getItem() gives undefined rather than null.
  if (!frame || frame->detached())
    return nullptr;
  // The object only says which kind of area is meant; the frame comes from CurrentFrame, not from
  // the object.
  bool local = holder->GetInternalField(0)->IsTrue();
  if (frame_out)
    *frame_out = frame;
  if (local_out)
    *local_out = local;
  std::string error;
  StorageArea* area = frame->GetStorageArea(local, &error);
  if (!area)
    ThrowDOMException(isolate, "SecurityError", error);
  return area;
}

// Methods can be called on any receiver, as in getItem.call({}), so the receiver must be an
// instance of the Storage template before its internal field is read. The interceptors pass their
// holder straight to the other overload.
StorageArea* AreaOf(const Args& args,
                    WebLocalFrameImpl** frame = nullptr,
                    bool* local = nullptr) {
  if (!V8PerIsolateData::From(args.GetIsolate())
           ->StorageTemplate()
           ->HasInstance(args.This())) {
    ThrowTypeError(args.GetIsolate(), "Illegal invocation");
    return nullptr;
  }
  return AreaOf(args.GetIsolate(), args.This(), frame, local);
}

// Keys and values keep every code unit (NUL, lone surrogates).
bool StorageText(v8::Isolate* isolate,
                 v8::Local<v8::Value> value,
                 std::string* out) {
  v8::Local<v8::String> text;
  // The conversion can run script, such as an object's own toString, and can throw. On false the
  // exception is pending and callers just return.
  if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&text))
    return false;
  *out = ToWtf8(isolate, text);
  return true;
}

// The cast holds only for strings, not symbols, so the interceptors test IsString() first.
std::string NameText(v8::Isolate* isolate, v8::Local<v8::Name> name) {
  return ToWtf8(isolate, name.As<v8::String>());
}

// |index| counts from 0 and the message from 1: setItem("a") fails at index 1 and reports 2
// arguments required. An explicit undefined counts as given and is stored as the text "undefined".
bool ArgString(const Args& args, int index, std::string* out) {
  if (args.Length() <= index) {
    ThrowTypeError(args.GetIsolate(), "Failed to execute on 'Storage': " +
                                          std::to_string(index + 1) +
                                          " argument(s) required.");
    return false;
  }
  return StorageText(args.GetIsolate(), args[index], out);
}

void ThrowQuota(v8::Isolate* isolate, const std::string& key) {
  ThrowDOMException(isolate, "QuotaExceededError",
                    "Failed to execute 'setItem' on 'Storage': Setting the "
                    "value of '" +
                        key + "' exceeded the quota.");
}

void GetItem(const Args& args) {
  StorageArea* area = AreaOf(args);
  std::string key, value;
  if (!area || !ArgString(args, 0, &key))
    return;
  // A missing key gives null here, while NamedGetter leaves its result unset and the property
  // reads as undefined.
  if (area->GetItem(key, &value))
    args.GetReturnValue().Set(Wtf8String(args.GetIsolate(), value));
  else
    args.GetReturnValue().SetNull();
}

void SetItem(const Args& args) {
  WebLocalFrameImpl* frame = nullptr;
  bool local = false;
  StorageArea* area = AreaOf(args, &frame, &local);
  std::string key, value;
  // The key is converted before the value and the first failure ends the chain, so nothing is
  // stored unless both convert.
  if (!area || !ArgString(args, 0, &key) || !ArgString(args, 1, &value))
    return;
  if (!StorageSetItem(frame, local, area, key, value))
    ThrowQuota(args.GetIsolate(), key);
}

void RemoveItem(const Args& args) {
  WebLocalFrameImpl* frame = nullptr;
  bool local = false;
  StorageArea* area = AreaOf(args, &frame, &local);
  std::string key;
  if (area && ArgString(args, 0, &key))
    StorageRemoveItem(frame, local, area, key);
}

void Clear(const Args& args) {
  WebLocalFrameImpl* frame = nullptr;
  bool local = false;
  if (StorageArea* area = AreaOf(args, &frame, &local))
    StorageClear(frame, local, area);
}

void Key(const Args& args) {
  StorageArea* area = AreaOf(args);
  if (!area || args.Length() < 1)
    return;
  // A failed conversion becomes -1, and NaN fails the >= 0 test, so neither reaches the cast. A
  // fraction is cut: key(1.9) asks for index 1.
  double index = args[0]
                     ->NumberValue(args.GetIsolate()->GetCurrentContext())
                     .FromMaybe(-1);
  std::string key;
  if (index >= 0 && area->Key(static_cast<size_t>(index), &key))
    args.GetReturnValue().Set(Wtf8String(args.GetIsolate(), key));
  else
    args.GetReturnValue().SetNull();
}

void Length(const Args& args) {
  if (StorageArea* area = AreaOf(args))
    args.GetReturnValue().Set(static_cast<uint32_t>(area->length()));
}

// Named access; the interceptors run only for names the object and its
// prototype do not have (getItem, length, ... stay methods).
void NamedGetter(v8::Local<v8::Name> name,
                 const v8::PropertyCallbackInfo<v8::Value>& info) {
  if (!name->IsString())
    return;
  StorageArea* area = AreaOf(info.GetIsolate(), info.Holder());
  std::string value;
  // Leaving the return value unset tells V8 that the name was not handled, and its ordinary lookup
  // goes on.
  if (area && area->GetItem(NameText(info.GetIsolate(), name), &value))
    info.GetReturnValue().Set(Wtf8String(info.GetIsolate(), value));
}

void NamedSetter(v8::Local<v8::Name> name,
                 v8::Local<v8::Value> value,
                 const v8::PropertyCallbackInfo<v8::Value>& info) {
  if (!name->IsString())
    return;
  WebLocalFrameImpl* frame = nullptr;
  bool local = false;
  StorageArea* area = AreaOf(info.GetIsolate(), info.Holder(), &frame, &local);
  std::string text;
  if (!area || !StorageText(info.GetIsolate(), value, &text))
    return;
  std::string key = NameText(info.GetIsolate(), name);
  if (!StorageSetItem(frame, local, area, key, text)) {
    ThrowQuota(info.GetIsolate(), key);
    return;
  }
  // Setting a result marks the write as handled; otherwise V8 would also put an ordinary property
  // on the object.
  info.GetReturnValue().Set(value);
}

// Answers questions such as "key" in storage. None stands for a writable, enumerable and deletable
// property; no result means that there is no such key.
void NamedQuery(v8::Local<v8::Name> name,
                const v8::PropertyCallbackInfo<v8::Integer>& info) {
  if (!name->IsString())
    return;
  StorageArea* area = AreaOf(info.GetIsolate(), info.Holder());
  std::string value;
  if (area && area->GetItem(NameText(info.GetIsolate(), name), &value))
    info.GetReturnValue().Set(static_cast<int32_t>(v8::None));
}

void NamedDeleter(v8::Local<v8::Name> name,
                  const v8::PropertyCallbackInfo<v8::Boolean>& info) {
  if (!name->IsString())
    return;
  WebLocalFrameImpl* frame = nullptr;
  bool local = false;
  StorageArea* area = AreaOf(info.GetIsolate(), info.Holder(), &frame, &local);
  std::string key = NameText(info.GetIsolate(), name), value;
  // The area is read first so that only stored keys are claimed; for other names V8's ordinary
  // delete decides.
  if (area && area->GetItem(key, &value)) {
    StorageRemoveItem(frame, local, area, key);
    info.GetReturnValue().Set(true);
  }
}

void NamedEnumerator(const v8::PropertyCallbackInfo<v8::Array>& info) {
  StorageArea* area = AreaOf(info.GetIsolate(), info.Holder());
  if (!area)
    return;
  v8::Isolate* isolate = info.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> keys = v8::Array::New(isolate);
  uint32_t i = 0;
  // CreateDataProperty defines each element directly, so setters that a page put on
  // Array.prototype do not run.
  for (const auto& key : area->Keys())
    keys->CreateDataProperty(context, i++, Wtf8String(isolate, key))
        .FromMaybe(false);
  info.GetReturnValue().Set(keys);
}

void IllegalConstructor(const Args& args) {
  ThrowTypeError(args.GetIsolate(), "Illegal constructor");
}

}  // namespace

v8::Local<v8::FunctionTemplate> CreateStorageTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  // A script's new Storage() runs this callback and throws. The window binding makes its objects
  // with NewInstance on the instance template, which does not call it.
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, IllegalConstructor);
  tmpl->SetClassName(V8String(isolate, "Storage"));
  v8::Local<v8::ObjectTemplate> instance = tmpl->InstanceTemplate();
  instance->SetInternalFieldCount(1);
  // Without kNonMasking a stored key named "getItem" would hide the method; with it,
  // storage.getItem stays the method and the stored text is read with getItem("getItem").
  instance->SetHandler(v8::NamedPropertyHandlerConfiguration(
      NamedGetter, NamedSetter, NamedQuery, NamedDeleter, NamedEnumerator,
      v8::Local<v8::Value>(),
      static_cast<v8::PropertyHandlerFlags>(
          static_cast<int>(v8::PropertyHandlerFlags::kOnlyInterceptStrings) |
          static_cast<int>(v8::PropertyHandlerFlags::kNonMasking))));
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  proto->Set(isolate, "getItem", v8::FunctionTemplate::New(isolate, GetItem));
  proto->Set(isolate, "setItem", v8::FunctionTemplate::New(isolate, SetItem));
  proto->Set(isolate, "removeItem",
             v8::FunctionTemplate::New(isolate, RemoveItem));
  proto->Set(isolate, "clear", v8::FunctionTemplate::New(isolate, Clear));
  proto->Set(isolate, "key", v8::FunctionTemplate::New(isolate, Key));
  proto->SetAccessorProperty(V8String(isolate, "length"),
                             v8::FunctionTemplate::New(isolate, Length));
  return tmpl;
}

}  // namespace blink
