// Copyright (c) The qv authors.
// WebDocument and WebElement: embedder handles on a document and its
// elements. The document is JavaScript in its frame's context; a handle
// keeps the document's record (URL, origin, title) and the JavaScript
// object alive, so a handle outliving its frame's navigation still reads
// the old document.

#ifndef BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_
#define BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_

#include <memory>

#include <string>
#include "base/memory/ref_counted.h"
#include "blink/public/platform/web_security_origin.h"

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace v8 {
template <class T>
class Global;
class Object;
}  // namespace v8

namespace blink {

class DocumentRecord;
class WebLocalFrame;

class WebElement {
 public:
  WebElement();
  WebElement(const WebElement& other);
  WebElement& operator=(const WebElement& other);
  ~WebElement();

  bool isNull() const { return !element_; }
  WebString tagName() const;
  bool hasAttribute(const WebString& name) const;
  WebString getAttribute(const WebString& name) const;
  void setAttribute(const WebString& name, const WebString& value);
  WebString textContent() const;
  WebString innerHTML() const;

 private:
  friend class WebDocument;
  WebElement(scoped_refptr<DocumentRecord> document,
             std::shared_ptr<v8::Global<v8::Object>> element);

  scoped_refptr<DocumentRecord> document_;
  std::shared_ptr<v8::Global<v8::Object>> element_;
};

class WebDocument {
 public:
  WebDocument();
  WebDocument(DocumentRecord* document);  // NOLINT
  WebDocument(const WebDocument& other);
  WebDocument& operator=(const WebDocument& other);
  ~WebDocument();

  bool isNull() const { return !document_; }
  WebURL url() const;
  WebSecurityOrigin securityOrigin() const;
  WebString title() const;
  // Adds |css| to the document's author style sheets (no element in the
  // tree stands for it); it lasts as long as the document.
  void insertStyleSheet(const std::string& css) const;
  WebElement documentElement() const;
  WebElement body() const;
  WebElement head() const;
  WebElement getElementById(const WebString& id) const;
  // The frame showing this document, or null once it is no longer shown.
  WebLocalFrame* frame() const;

  DocumentRecord* unwrap() const { return document_.get(); }

 private:
  WebElement ElementFromHook(const char* hook, const WebString* id) const;

  scoped_refptr<DocumentRecord> document_;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_
