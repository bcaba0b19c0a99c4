// Copyright (c) The qv authors.

#include "engine_changes/node/node_spawn_fds.h"

namespace qv {

std::vector<int32_t> ReadQvFds(v8::Local<v8::Context> context,
                               v8::Local<v8::Value> options) {
  std::vector<int32_t> fds;
  if (!options->IsObject())
    return fds;
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::TryCatch catcher(isolate);
  v8::Local<v8::Value> value;
  if (!options.As<v8::Object>()
           ->Get(context, v8::String::NewFromUtf8Literal(isolate, "qvfds"))
           .ToLocal(&value) ||
      !value->IsArray()) {
    return fds;
  }
  v8::Local<v8::Array> array = value.As<v8::Array>();
  const uint32_t length = array->Length();
  fds.reserve(length);
  for (uint32_t i = 0; i < length; ++i) {
    v8::Local<v8::Value> element;
    int32_t fd;
    if (!array->Get(context, i).ToLocal(&element) ||
        !element->Int32Value(context).To(&fd)) {
      break;
    }
    fds.push_back(fd);
  }
  return fds;
}

}  // namespace qv
