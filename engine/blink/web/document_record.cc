// Copyright (c) The qv authors.

#include "blink/web/document_record.h"

namespace blink {

// Holds a document's URL and origin for the record's lifetime, its V8 handles only between
// SetObject() and ReleaseObject().
DocumentRecord::DocumentRecord(const GURL& url,
                               scoped_refptr<SecurityOrigin> origin)
    : url_(url), origin_(std::move(origin)) {}

DocumentRecord::~DocumentRecord() = default;

void DocumentRecord::SetObject(v8::Local<v8::Context> context,
                               v8::Local<v8::Object> object) {
  v8::Isolate* isolate = context->GetIsolate();
  object_.Reset(isolate, object);
  context_.Reset(isolate, context);
}

// Both globals are strong: until reset, they keep the context from being collected.
void DocumentRecord::ReleaseObject() {
  object_.Reset();
  context_.Reset();
}

}  // namespace blink
