// Copyright (c) The qv authors.

#include "blink/public/web/web_document.h"

#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"
#include "blink/core/html/html_serializer.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

WebElement::WebElement() = default;
WebElement::WebElement(Element* element)
    : document_(element ? element->document() : nullptr), element_(element) {}
WebElement::WebElement(const WebElement& other) = default;
WebElement& WebElement::operator=(const WebElement& other) = default;
WebElement::~WebElement() = default;

WebString WebElement::tagName() const {
  return element_ ? WebString(element_->NodeName()) : WebString();
}

bool WebElement::hasAttribute(const WebString& name) const {
  return element_ && element_->HasAttribute(name.utf8());
}

WebString WebElement::getAttribute(const WebString& name) const {
  const std::string* value =
      element_ ? element_->GetAttribute(name.utf8()) : nullptr;
  return value ? WebString(*value) : WebString();
}

void WebElement::setAttribute(const WebString& name, const WebString& value) {
  if (element_)
    element_->SetAttribute(name.utf8(), value.utf8());
}

WebString WebElement::textContent() const {
  return element_ ? WebString(element_->TextContent()) : WebString();
}

WebString WebElement::innerHTML() const {
  return element_ ? WebString(SerializeChildren(element_)) : WebString();
}

WebDocument::WebDocument() = default;
WebDocument::WebDocument(Document* document) : document_(document) {}
WebDocument::WebDocument(const WebDocument& other) = default;
WebDocument& WebDocument::operator=(const WebDocument& other) = default;
WebDocument::~WebDocument() = default;

WebURL WebDocument::url() const {
  return document_ ? document_->url() : GURL();
}

WebSecurityOrigin WebDocument::securityOrigin() const {
  return document_ ? WebSecurityOrigin(document_->shared_origin())
                   : WebSecurityOrigin();
}

WebString WebDocument::title() const {
  return document_ ? WebString(document_->title()) : WebString();
}

WebElement WebDocument::documentElement() const {
  return document_ ? WebElement(document_->documentElement()) : WebElement();
}

WebElement WebDocument::body() const {
  return document_ ? WebElement(document_->body()) : WebElement();
}

WebElement WebDocument::head() const {
  return document_ ? WebElement(document_->head()) : WebElement();
}

WebElement WebDocument::getElementById(const WebString& id) const {
  return document_ ? WebElement(document_->GetElementById(id.utf8()))
                   : WebElement();
}

WebLocalFrame* WebDocument::frame() const {
  return WebLocalFrameImpl::FromDocument(document_.get());
}

}  // namespace blink
