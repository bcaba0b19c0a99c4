// Copyright (c) The qv authors.
// WebDocument and WebElement: embedder handles on a document and its
// elements. They keep the document alive; a handle outliving its frame's
// navigation still reads the old document.

#ifndef BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_
#define BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_

#include "base/memory/ref_counted.h"
#include "blink/public/platform/web_security_origin.h"
#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class Document;
class Element;
class WebLocalFrame;

class WebElement {
 public:
  WebElement();
  WebElement(Element* element);  // NOLINT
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

  Element* unwrap() const { return element_; }

 private:
  scoped_refptr<Document> document_;
  Element* element_ = nullptr;
};

class WebDocument {
 public:
  WebDocument();
  WebDocument(Document* document);  // NOLINT
  WebDocument(const WebDocument& other);
  WebDocument& operator=(const WebDocument& other);
  ~WebDocument();

  bool isNull() const { return !document_; }
  WebURL url() const;
  WebSecurityOrigin securityOrigin() const;
  WebString title() const;
  WebElement documentElement() const;
  WebElement body() const;
  WebElement head() const;
  WebElement getElementById(const WebString& id) const;
  // The frame showing this document, or null once it is no longer shown.
  WebLocalFrame* frame() const;

  Document* unwrap() const { return document_.get(); }

 private:
  scoped_refptr<Document> document_;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_DOCUMENT_H_
