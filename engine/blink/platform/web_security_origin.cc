// Copyright (c) The qv authors.

#include "blink/public/platform/web_security_origin.h"

#include "blink/platform/security_origin.h"

namespace blink {

// Forwards each question to a ref-counted SecurityOrigin that copies of the handle share, so
// universal access granted through one copy shows in the others. A handle may also hold no origin;
// it then answers like a unique one without rights, with empty strings, port 0 and false for every
// access check.
WebSecurityOrigin::WebSecurityOrigin() = default;
WebSecurityOrigin::WebSecurityOrigin(scoped_refptr<SecurityOrigin> origin)
    : origin_(std::move(origin)) {}
WebSecurityOrigin::WebSecurityOrigin(const WebSecurityOrigin& other) = default;
WebSecurityOrigin& WebSecurityOrigin::operator=(
    const WebSecurityOrigin& other) = default;
// Defined here, where SecurityOrigin is complete, because releasing the last reference deletes it;
// the header only forward-declares the class.
WebSecurityOrigin::~WebSecurityOrigin() = default;

// static
WebSecurityOrigin WebSecurityOrigin::create(const WebURL& url) {
  return WebSecurityOrigin(SecurityOrigin::Create(url));
}

// static
WebSecurityOrigin WebSecurityOrigin::createFromString(const WebString& origin) {
  return WebSecurityOrigin(SecurityOrigin::CreateFromString(origin.utf8()));
}

// static
WebSecurityOrigin WebSecurityOrigin::createUnique() {
  return WebSecurityOrigin(SecurityOrigin::CreateUnique());
}

WebString WebSecurityOrigin::protocol() const {
  return origin_ ? WebString(origin_->protocol()) : WebString();
}

WebString WebSecurityOrigin::host() const {
  return origin_ ? WebString(origin_->host()) : WebString();
}

unsigned short WebSecurityOrigin::port() const {
  return origin_ ? origin_->port() : 0;
}

bool WebSecurityOrigin::isUnique() const {
  return !origin_ || origin_->IsUnique();
}

WebString WebSecurityOrigin::toString() const {
  // A handle without an origin gives the same text as a unique origin, so the string cannot tell
  // the two apart; isNull() can.
  return origin_ ? WebString(origin_->ToString()) : WebString("null");
}

bool WebSecurityOrigin::canAccess(const WebSecurityOrigin& other) const {
  // The other handle may be null: CanAccess tests universal access first, then refuses a null
  // pointer.
  return origin_ && origin_->CanAccess(other.origin_.get());
}

bool WebSecurityOrigin::canRequest(const WebURL& url) const {
  return origin_ && origin_->CanRequest(url);
}

bool WebSecurityOrigin::isSameSchemeHostPort(
    const WebSecurityOrigin& other) const {
  // Both sides are checked because SecurityOrigin's version dereferences its argument. Two null
  // handles therefore do not count as the same origin.
  return origin_ && other.origin_ &&
         origin_->IsSameSchemeHostPort(other.origin_.get());
}

void WebSecurityOrigin::grantUniversalAccess() {
  if (origin_)
    origin_->GrantUniversalAccess();
}

bool WebSecurityOrigin::hasUniversalAccess() const {
  return origin_ && origin_->HasUniversalAccess();
}

}  // namespace blink
