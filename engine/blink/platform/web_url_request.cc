// Copyright (c) The qv authors.

#include "blink/public/platform/web_url_request.h"

#include "base/strings/string_util.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

// Stores and looks up request and response headers under lowercased names, so "Accept" and
// "accept" are one field. A missing header reads as a default WebString. The two classes differ on
// repeats: a request replaces the value, a response joins them.
WebString WebURLRequest::httpHeaderField(const WebString& name) const {
  auto it = headers_.find(base::ToLowerASCII(name.utf8()));
  return it == headers_.end() ? WebString() : WebString(it->second);
}

void WebURLRequest::setHTTPHeaderField(const WebString& name,
                                       const WebString& value) {
  headers_[base::ToLowerASCII(name.utf8())] = value.utf8();
}

WebString WebURLResponse::httpHeaderField(const WebString& name) const {
  auto it = headers_.find(base::ToLowerASCII(name.utf8()));
  return it == headers_.end() ? WebString() : WebString(it->second);
}

void WebURLResponse::addHTTPHeaderField(const WebString& name,
                                        const WebString& value) {
  std::string& slot = headers_[base::ToLowerASCII(name.utf8())];
  // Adding "a" and then "b" gives "a, b". An empty stored value is replaced, so no leading comma
  // appears.
  slot = slot.empty() ? value.utf8() : slot + ", " + value.utf8();
}

}  // namespace blink
