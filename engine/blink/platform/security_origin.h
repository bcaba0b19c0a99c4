// Copyright (c) The qv authors.
// SecurityOrigin: the origin a document runs under, with the grants that
// widen it. Shared (ref-counted) by documents that inherit it, so a grant
// reaches all of them. Each origin has one V8 security token per isolate:
// an internalized string for tuple origins (so equal origins share one
// token object) and a symbol of its own for unique ones.

#ifndef BLINK_PLATFORM_SECURITY_ORIGIN_H_
#define BLINK_PLATFORM_SECURITY_ORIGIN_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "url/gurl.h"
#include "url/origin.h"
#include "v8-local-handle.h"
#include "v8-persistent-handle.h"

namespace v8 {
class Isolate;
class Value;
}  // namespace v8

namespace blink {

class SecurityOrigin : public base::RefCounted<SecurityOrigin> {
 public:
  static scoped_refptr<SecurityOrigin> Create(const GURL& url);
  static scoped_refptr<SecurityOrigin> CreateUnique();
  // "scheme://host[:port]"; anything that does not parse gives a unique one.
  static scoped_refptr<SecurityOrigin> CreateFromString(const std::string& s);

  const std::string& protocol() const { return origin_.scheme(); }
  const std::string& host() const { return origin_.host(); }
  uint16_t port() const { return origin_.port(); }
  bool IsUnique() const { return origin_.unique(); }
  std::string ToString() const { return origin_.Serialize(); }

  bool CanAccess(const SecurityOrigin* other) const;
  bool CanRequest(const GURL& url) const;
  bool IsSameSchemeHostPort(const SecurityOrigin* other) const;

  void GrantUniversalAccess() { universal_access_ = true; }
  bool HasUniversalAccess() const { return universal_access_; }

  // The token contexts of this origin carry.
  v8::Local<v8::Value> SecurityToken(v8::Isolate* isolate);

 private:
  friend class base::RefCounted<SecurityOrigin>;
  explicit SecurityOrigin(const url::Origin& origin);
  ~SecurityOrigin();

  url::Origin origin_;
  bool universal_access_ = false;
  v8::Global<v8::Value> unique_token_;
};

}  // namespace blink

#endif  // BLINK_PLATFORM_SECURITY_ORIGIN_H_
