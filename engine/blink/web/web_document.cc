// Copyright (c) The qv authors.
// The handles read the JavaScript DOM through the engine's hooks
// (bindings/engine_hooks.js), in the document's context.

#include "blink/public/web/web_document.h"

#include <vector>

#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/public/web/web_kit.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-persistent-handle.h"

namespace blink {

namespace {

// Calls qv.hooks[name](args) in |document|'s context; empty when the
// document has no live context.
v8::Local<v8::Value> CallDocumentHook(DocumentRecord* document,
                                      const char* name,
                                      std::vector<v8::Local<v8::Value>> args) {
  v8::Isolate* isolate = mainThreadIsolate();
  // Each early return hands back an empty handle, which callers read as no answer. A record
  // without a script object ends here before any V8 scope is opened.
  if (!isolate || !document || !document->has_object())
    return v8::Local<v8::Value>();
  // The escapable scope drops every handle made during the call except the one passed to Escape,
  // so the caller must have a HandleScope of its own open to receive the result.
  v8::EscapableHandleScope handles(isolate);
  ScriptState* state = ScriptState::From(document->context(isolate));
  v8::Local<v8::Value> result;
  if (!state ||
      !state->CallHook(name, static_cast<int>(args.size()), args.data())
           .ToLocal(&result))
    return v8::Local<v8::Value>();
  return handles.Escape(result);
}

// An empty handle and a value that is not a string both read as a default WebString, so a failed
// hook looks the same to callers as a missing value.
WebString StringOf(v8::Local<v8::Value> value) {
  if (value.IsEmpty() || !value->IsString())
    return WebString();
  return WebString(ToStdString(mainThreadIsolate(), value));
}

}  // namespace

WebElement::WebElement() = default;
// The element sits behind a shared persistent handle, so copies of a WebElement refer to one
// handle and it lasts until the last copy goes. A default-made WebElement has a null element_,
// which the methods test before they use it.
WebElement::WebElement(scoped_refptr<DocumentRecord> document,
                       std::shared_ptr<v8::Global<v8::Object>> element)
    : document_(std::move(document)), element_(std::move(element)) {}
WebElement::WebElement(const WebElement& other) = default;
WebElement& WebElement::operator=(const WebElement& other) = default;
WebElement::~WebElement() = default;

// Builds the hook's argument list with the element first. It needs a non-null element_ and an open
// HandleScope at the place of use. The ## drops the comma when no further arguments are given.
#define ELEMENT_ARGS(...) \
  { element_->Get(mainThreadIsolate()).As<v8::Value>(), ##__VA_ARGS__ }

WebString WebElement::tagName() const {
  if (!element_)
    return WebString();
  // The scope must cover both the hook call and the conversion in StringOf, since the returned
  // value is a local handle.
  v8::HandleScope handles(mainThreadIsolate());
  return StringOf(CallDocumentHook(document_.get(), "tagName", ELEMENT_ARGS()));
}

bool WebElement::hasAttribute(const WebString& name) const {
  if (!element_)
    return false;
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> result =
      CallDocumentHook(document_.get(), "hasAttribute",
                       ELEMENT_ARGS(V8String(isolate, name.utf8())));
  // Only a real true counts; a failed hook or another kind of value reads as false.
  return !result.IsEmpty() && result->IsTrue();
}

WebString WebElement::getAttribute(const WebString& name) const {
  if (!element_)
    return WebString();
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handles(isolate);
  return StringOf(
      CallDocumentHook(document_.get(), "getAttribute",
                       ELEMENT_ARGS(V8String(isolate, name.utf8()))));
}

void WebElement::setAttribute(const WebString& name, const WebString& value) {
  if (!element_)
    return;
  v8::Isolate* isolate = mainThreadIsolate();
  v8::HandleScope handles(isolate);
  // The result is ignored, so a hook that fails leaves no sign for the caller.
  CallDocumentHook(document_.get(), "setAttribute",
                   ELEMENT_ARGS(V8String(isolate, name.utf8()),
                                V8String(isolate, value.utf8())));
}

WebString WebElement::textContent() const {
  if (!element_)
    return WebString();
  v8::HandleScope handles(mainThreadIsolate());
  return StringOf(
      CallDocumentHook(document_.get(), "textContent", ELEMENT_ARGS()));
}

WebString WebElement::innerHTML() const {
  if (!element_)
    return WebString();
  v8::HandleScope handles(mainThreadIsolate());
  return StringOf(
      CallDocumentHook(document_.get(), "innerHTML", ELEMENT_ARGS()));
}

#undef ELEMENT_ARGS

WebDocument::WebDocument() = default;
WebDocument::WebDocument(DocumentRecord* document) : document_(document) {}
WebDocument::WebDocument(const WebDocument& other) = default;
WebDocument& WebDocument::operator=(const WebDocument& other) = default;
WebDocument::~WebDocument() = default;

WebURL WebDocument::url() const {
  return document_ ? document_->url() : GURL();
}

void WebDocument::insertStyleSheet(const std::string& css) const {
  if (document_)
    document_->AddInsertedStyleSheet(css);
}

WebSecurityOrigin WebDocument::securityOrigin() const {
  return document_ ? WebSecurityOrigin(document_->shared_origin())
                   : WebSecurityOrigin();
}

// Prefers the live DOM's title and falls back to the one kept on the record, which is what a page
// running without script has. The record also answers when the hook fails.
WebString WebDocument::title() const {
  if (!document_)
    return WebString();
  v8::Isolate* isolate = mainThreadIsolate();
  if (!isolate || !document_->has_object())
    return WebString(document_->title());
  v8::HandleScope handles(isolate);
  v8::Local<v8::Value> title =
      CallDocumentHook(document_.get(), "title", {document_->object(isolate)});
  return title.IsEmpty() ? WebString(document_->title()) : StringOf(title);
}

// Shared path of the element getters. A null |id| means the hook takes the document alone;
// otherwise the id follows it as the second argument.
WebElement WebDocument::ElementFromHook(const char* hook,
                                        const WebString* id) const {
  v8::Isolate* isolate = mainThreadIsolate();
  if (!document_ || !isolate || !document_->has_object())
    return WebElement();
  v8::HandleScope handles(isolate);
  std::vector<v8::Local<v8::Value>> args = {document_->object(isolate)};
  if (id)
    args.push_back(V8String(isolate, id->utf8()));
  v8::Local<v8::Value> element =
      CallDocumentHook(document_.get(), hook, std::move(args));
  // A hook that finds nothing may answer null, which V8 does not count as an object, so it becomes
  // a null WebElement.
  if (element.IsEmpty() || !element->IsObject())
    return WebElement();
  // The local handle ends with this function's scope, so the element is moved into a persistent
  // one that the WebElement keeps.
  return WebElement(document_, std::make_shared<v8::Global<v8::Object>>(
                                   isolate, element.As<v8::Object>()));
}

WebElement WebDocument::documentElement() const {
  return ElementFromHook("documentElement", nullptr);
}

WebElement WebDocument::body() const {
  return ElementFromHook("body", nullptr);
}

WebElement WebDocument::head() const {
  return ElementFromHook("head", nullptr);
}

WebElement WebDocument::getElementById(const WebString& id) const {
  return ElementFromHook("getElementById", &id);
}

WebLocalFrame* WebDocument::frame() const {
  return WebLocalFrameImpl::FromDocument(document_.get());
}

}  // namespace blink
