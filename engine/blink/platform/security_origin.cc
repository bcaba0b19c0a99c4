// Copyright (c) The qv authors.

#include "blink/platform/security_origin.h"

#include "blink/platform/origin_access_whitelist.h"
#include "v8-isolate.h"
#include "v8-primitive.h"

namespace blink {

// static
scoped_refptr<SecurityOrigin> SecurityOrigin::Create(const GURL& url) {
  return scoped_refptr<SecurityOrigin>(new SecurityOrigin(url::Origin(url)));
}

// static
scoped_refptr<SecurityOrigin> SecurityOrigin::CreateUnique() {
  return scoped_refptr<SecurityOrigin>(new SecurityOrigin(url::Origin()));
}

// static
scoped_refptr<SecurityOrigin> SecurityOrigin::CreateFromString(
    const std::string& s) {
  GURL url(s);
  if (!url.is_valid() || (url.has_path() && url.path() != "/") ||
      url.has_query() || url.has_ref())
    return CreateUnique();
  return Create(url);
}

SecurityOrigin::SecurityOrigin(const url::Origin& origin) : origin_(origin) {}

SecurityOrigin::~SecurityOrigin() = default;

bool SecurityOrigin::IsSameSchemeHostPort(const SecurityOrigin* other) const {
  if (this == other)
    return true;
  return origin_.IsSameOriginWith(other->origin_);
}

bool SecurityOrigin::CanAccess(const SecurityOrigin* other) const {
  if (universal_access_)
    return true;
  return other && IsSameSchemeHostPort(other);
}

bool SecurityOrigin::CanRequest(const GURL& url) const {
  if (universal_access_)
    return true;
  url::Origin target(url);
  if (!target.unique() && origin_.IsSameOriginWith(target))
    return true;
  return !IsUnique() && OriginAccessWhitelist::Get().Allows(ToString(), url);
}

v8::Local<v8::Value> SecurityOrigin::SecurityToken(v8::Isolate* isolate) {
  if (IsUnique()) {
    // Only documents sharing this very object may reach each other.
    if (unique_token_.IsEmpty())
      unique_token_.Reset(isolate, v8::Symbol::New(isolate));
    return unique_token_.Get(isolate);
  }
  // V8 compares tokens by identity; internalized strings of equal text are
  // one object, so equal origins share a token without a table.
  std::string text = "origin-token:" + ToString();
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kInternalized,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

}  // namespace blink
