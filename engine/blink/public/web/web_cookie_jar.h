// Copyright (c) The qv authors.
// WebCookieJar: where document.cookie reads and writes (the embedder's).

#ifndef BLINK_PUBLIC_WEB_WEB_COOKIE_JAR_H_
#define BLINK_PUBLIC_WEB_WEB_COOKIE_JAR_H_

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class WebCookieJar {
 public:
  virtual ~WebCookieJar() = default;
  // |cookie| is one "name=value; attributes" line as the page wrote it.
  virtual void setCookie(const WebURL& url,
                         const WebURL& first_party_for_cookies,
                         const WebString& cookie) = 0;
  // "name=value; name2=value2" of the cookies a script may see.
  virtual WebString cookies(const WebURL& url,
                            const WebURL& first_party_for_cookies) = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_COOKIE_JAR_H_
