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

  v8::Local<v8::FunctionTemplate> EventTargetTemplate();
  v8::Local<v8::FunctionTemplate> NodeTemplate();
  v8::Local<v8::FunctionTemplate> ElementTemplate();
  v8::Local<v8::FunctionTemplate> IFrameElementTemplate();
  v8::Local<v8::FunctionTemplate> CharacterDataTemplate();
  v8::Local<v8::FunctionTemplate> TextTemplate();
  v8::Local<v8::FunctionTemplate> CommentTemplate();
  v8::Local<v8::FunctionTemplate> DocumentTemplate();
  v8::Local<v8::FunctionTemplate> EventTemplate();
  v8::Local<v8::FunctionTemplate> CustomEventTemplate();
  v8::Local<v8::FunctionTemplate> WindowTemplate();
  v8::Local<v8::FunctionTemplate> LocationTemplate();
  v8::Local<v8::FunctionTemplate> StorageTemplate();
  v8::Local<v8::FunctionTemplate> NotificationTemplate();

  // A private symbol named |name| (the same one for the same name).
  v8::Local<v8::Private> PrivateKey(const std::string& name);

 private:
  explicit V8PerIsolateData(v8::Isolate* isolate);

  using Maker = v8::Local<v8::FunctionTemplate> (*)(V8PerIsolateData*);
  v8::Local<v8::FunctionTemplate> Get(v8::Global<v8::FunctionTemplate>* slot,
                                      Maker maker);

  v8::Isolate* isolate_;
  v8::Global<v8::FunctionTemplate> event_target_, node_, element_, iframe_,
      character_data_, text_, comment_, document_, event_, custom_event_,
      window_, location_, storage_, notification_;
};

// Template makers, one per binding file.
v8::Local<v8::FunctionTemplate> CreateEventTargetTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateNodeTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateElementTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateIFrameElementTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateCharacterDataTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateTextTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateCommentTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateDocumentTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateEventTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateCustomEventTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateWindowTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateLocationTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateStorageTemplate(V8PerIsolateData*);
v8::Local<v8::FunctionTemplate> CreateNotificationTemplate(V8PerIsolateData*);

}  // namespace blink

#endif  // BLINK_BINDINGS_V8_PER_ISOLATE_DATA_H_
