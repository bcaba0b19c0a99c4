// Copyright (c) The qv authors.
// WebSecurityOrigin: a handle on a document's origin. Documents of one
// origin share the SecurityOrigin object only when one inherits it (about:
// blank children); equality of origins is by tuple, except that a unique
// origin equals only itself.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_SECURITY_ORIGIN_H_
#define BLINK_PUBLIC_PLATFORM_WEB_SECURITY_ORIGIN_H_

#include "base/memory/ref_counted.h"
#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class SecurityOrigin;

class WebSecurityOrigin {
 public:
  WebSecurityOrigin();
  explicit WebSecurityOrigin(scoped_refptr<SecurityOrigin> origin);
  WebSecurityOrigin(const WebSecurityOrigin& other);
  WebSecurityOrigin& operator=(const WebSecurityOrigin& other);
  ~WebSecurityOrigin();

  static WebSecurityOrigin create(const WebURL& url);
  static WebSecurityOrigin createFromString(const WebString& origin);
  static WebSecurityOrigin createUnique();

  bool isNull() const { return !origin_; }
  WebString protocol() const;
  WebString host() const;
  unsigned short port() const;
  bool isUnique() const;
  // "scheme://host[:port]", or "null" for a unique origin.
  WebString toString() const;

  // Script access: same origin, or this origin has universal access.
  bool canAccess(const WebSecurityOrigin& other) const;
  // Loading |url| from this origin: same origin, or universal access.
  bool canRequest(const WebURL& url) const;
  bool isSameSchemeHostPort(const WebSecurityOrigin& other) const;

  // From now on this origin (and every document sharing it) may script and
  // load anything.
  void grantUniversalAccess();
  bool hasUniversalAccess() const;

  SecurityOrigin* get() const { return origin_.get(); }

 private:
  scoped_refptr<SecurityOrigin> origin_;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_SECURITY_ORIGIN_H_
