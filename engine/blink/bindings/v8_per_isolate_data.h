// Copyright (c) The qv authors.
// V8PerIsolateData: the bindings' templates and private keys of an
// isolate, made on first use.

#ifndef BLINK_BINDINGS_V8_PER_ISOLATE_DATA_H_
#define BLINK_BINDINGS_V8_PER_ISOLATE_DATA_H_

#include <string>

#include "v8-local-handle.h"
#include "v8-persistent-handle.h"
#include "v8-template.h"

namespace v8 {
class Isolate;
class Private;
}  // namespace v8

namespace blink {

class V8PerIsolateData {
 public:
  static V8PerIsolateData* From(v8::Isolate* isolate);
  // Tests that reset the engine drop the data with it.
  static void Dispose(v8::Isolate* isolate);

  v8::Isolate* isolate() const { return isolate_; }

  v8::Local<v8::FunctionTemplate> WindowTemplate();
  v8::Local<v8::FunctionTemplate> LocationTemplate();
  v8::Local<v8::FunctionTemplate> StorageTemplate();

  // A private symbol named |name| (the same one for the same name).
  v8::Local<v8::Private> PrivateKey(const std::string& name);

 private:
  explicit V8PerIsolateData(v8::Isolate* isolate);

  using Maker = v8::Local<v8::FunctionTemplate> (*)(V8PerIsolateData*);
  v8::Local<v8::FunctionTemplate> Get(v8::Global<v8::FunctionTemplate>* slot,
                                      Maker maker);

  v8::Isolate* isolate_;
  v8::Global<v8::FunctionTemplate> window_, location_, storage_;
};

// Template makers, one per binding file.
v8::Local<v8::FunctionTemplate> CreateWindowTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateLocationTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateStorageTemplate(V8PerIsolateData*);

}  // namespace blink

#endif  // BLINK_BINDINGS_V8_PER_ISOLATE_DATA_H_
