// Copyright (c) The qv authors.
// WebURLResponse and WebURLError: the answer of a WebURLLoader.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_RESPONSE_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_RESPONSE_H_

#include <stdint.h>

#include <map>
#include <string>

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

class WebURLResponse {
 public:
  const WebURL& url() const { return url_; }
  void setURL(const WebURL& url) { url_ = url; }
  int httpStatusCode() const { return status_code_; }
  void setHTTPStatusCode(int code) { status_code_ = code; }
  const WebString& httpStatusText() const { return status_text_; }
  void setHTTPStatusText(const WebString& text) { status_text_ = text; }
  const WebString& mimeType() const { return mime_type_; }
  void setMIMEType(const WebString& type) { mime_type_ = type; }
  // The body's length announced by the response; -1 when unknown.
  int64_t expectedContentLength() const { return expected_content_length_; }
  void setExpectedContentLength(int64_t length) {
    expected_content_length_ = length;
  }
  // Names are kept lower-case; a repeated header is joined with ", ".
  WebString httpHeaderField(const WebString& name) const;
  void addHTTPHeaderField(const WebString& name, const WebString& value);
  const std::map<std::string, std::string>& httpHeaderFields() const {
    return headers_;
  }

 private:
  WebURL url_;
  int status_code_ = 0;
  int64_t expected_content_length_ = -1;
  WebString status_text_;
  WebString mime_type_;
  std::map<std::string, std::string> headers_;
};

struct WebURLError {
  // 0 means no error; otherwise a negative network error code.
  int reason = 0;
  WebString domain;
  WebString localizedDescription;
  WebURL unreachableURL;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_RESPONSE_H_
