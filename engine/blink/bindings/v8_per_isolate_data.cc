// Copyright (c) The qv authors.

#include "blink/bindings/v8_per_isolate_data.h"

#include <map>
#include <memory>

#include "blink/bindings/v8_binding.h"
#include "v8-isolate.h"
#include "v8-primitive.h"

namespace blink {

namespace {

// Keeps one V8PerIsolateData per isolate in a process-wide map that is made on first use and
// itself never freed. From() finds the entry or adds it, the template getters fill their slot
// through Get() on the first call and reuse it after that, and Dispose() erases the entry, which
// deletes the object with its handles. A pointer got from From() is therefore good only until
// Dispose().
std::map<v8::Isolate*, std::unique_ptr<V8PerIsolateData>>& AllData() {
  static auto* data =
      new std::map<v8::Isolate*, std::unique_ptr<V8PerIsolateData>>();
  return *data;
}

}  // namespace

// static
V8PerIsolateData* V8PerIsolateData::From(v8::Isolate* isolate) {
  auto& all = AllData();
  auto it = all.find(isolate);
  if (it != all.end())
    return it->second.get();
  V8PerIsolateData* data = new V8PerIsolateData(isolate);
  all[isolate].reset(data);
  return data;
}

// static
void V8PerIsolateData::Dispose(v8::Isolate* isolate) {
  AllData().erase(isolate);
}

V8PerIsolateData::V8PerIsolateData(v8::Isolate* isolate) : isolate_(isolate) {}

v8::Local<v8::FunctionTemplate> V8PerIsolateData::Get(
    v8::Global<v8::FunctionTemplate>* slot,
    Maker maker) {
  // The maker gets this object so that it can ask for further templates, as CreateWindowTemplate
  // does with StorageTemplate().
  if (slot->IsEmpty())
    slot->Reset(isolate_, maker(this));
  return slot->Get(isolate_);
}

v8::Local<v8::FunctionTemplate> V8PerIsolateData::WindowTemplate() {
  return Get(&window_, CreateWindowTemplate);
}
v8::Local<v8::FunctionTemplate> V8PerIsolateData::LocationTemplate() {
  return Get(&location_, CreateLocationTemplate);
}
v8::Local<v8::FunctionTemplate> V8PerIsolateData::StorageTemplate() {
  return Get(&storage_, CreateStorageTemplate);
}

v8::Local<v8::Private> V8PerIsolateData::PrivateKey(const std::string& name) {
  return v8::Private::ForApi(isolate_, V8String(isolate_, "blink:" + name));
}

}  // namespace blink
