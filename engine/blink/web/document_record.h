// Copyright (c) The qv authors.
// DocumentRecord: what C++ keeps of one document a frame shows. The
// document itself (its tree, its events) is JavaScript in the frame's
// context (docs/page_engine_dom.md); the record holds its URL, security
// origin and title, and a handle on the JavaScript Document for the
// embedder's WebDocument and for painting.

#ifndef BLINK_WEB_DOCUMENT_RECORD_H_
#define BLINK_WEB_DOCUMENT_RECORD_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "blink/platform/security_origin.h"
#include "url/gurl.h"
#include "v8-context.h"
#include "v8-object.h"
#include "v8-persistent-handle.h"

namespace blink {

class DocumentRecord : public base::RefCounted<DocumentRecord> {
 public:
  DocumentRecord(const GURL& url, scoped_refptr<SecurityOrigin> origin);

  const GURL& url() const { return url_; }
  void set_url(const GURL& url) { url_ = url; }
  SecurityOrigin* security_origin() const { return origin_.get(); }
  scoped_refptr<SecurityOrigin> shared_origin() const { return origin_; }
  const std::string& title() const { return title_; }
  void set_title(const std::string& title) { title_ = title; }

  // The JavaScript Document and its context; empty without script (no
  // isolate) or once the frame moved on and released the context.
  v8::Local<v8::Object> object(v8::Isolate* isolate) const {
    return object_.Get(isolate);
  }
  v8::Local<v8::Context> context(v8::Isolate* isolate) const {
    return context_.Get(isolate);
  }
  bool has_object() const { return !object_.IsEmpty(); }
  void SetObject(v8::Local<v8::Context> context, v8::Local<v8::Object> object);
  void ReleaseObject();

  // The load of this document has reached these points.
  bool parsing_finished() const { return parsing_finished_; }
  void set_parsing_finished() { parsing_finished_ = true; }
  bool load_finished() const { return load_finished_; }
  void set_load_finished() { load_finished_ = true; }

  // The serialized history.state of the document's current entry (empty:
  // none).
  // Author style sheets the embedder inserted, in order.
  const std::string& inserted_style_sheets() const {
    return inserted_style_sheets_;
  }
  void AddInsertedStyleSheet(const std::string& css) {
    inserted_style_sheets_ += css;
    inserted_style_sheets_ += '\n';
  }

  const std::string& history_state() const { return history_state_; }
  void set_history_state(const std::string& state) { history_state_ = state; }

 private:
  friend class base::RefCounted<DocumentRecord>;
  ~DocumentRecord();

  GURL url_;
  scoped_refptr<SecurityOrigin> origin_;
  std::string title_;
  v8::Global<v8::Object> object_;
  v8::Global<v8::Context> context_;
  bool parsing_finished_ = false;
  bool load_finished_ = false;
  std::string history_state_;
  std::string inserted_style_sheets_;
};

}  // namespace blink

#endif  // BLINK_WEB_DOCUMENT_RECORD_H_
