// Copyright (c) The qv authors.
// WebString: the text type of the public API. It holds UTF-8; utf16() and
// fromUTF16() convert for callers that keep UTF-16.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_STRING_H_
#define BLINK_PUBLIC_PLATFORM_WEB_STRING_H_

#include <string>

#include "base/strings/string16.h"

namespace blink {

class WebString {
 public:
  WebString() = default;
  WebString(const char* utf8) : data_(utf8 ? utf8 : "") {}  // NOLINT
  WebString(const std::string& utf8) : data_(utf8) {}       // NOLINT
  WebString(const base::string16& utf16);                   // NOLINT

  static WebString fromUTF8(const std::string& utf8) { return WebString(utf8); }
  static WebString fromUTF16(const base::string16& utf16) {
    return WebString(utf16);
  }

  const std::string& utf8() const { return data_; }
  base::string16 utf16() const;
  bool isEmpty() const { return data_.empty(); }
  size_t length() const { return data_.size(); }

  bool operator==(const WebString& other) const { return data_ == other.data_; }
  bool operator!=(const WebString& other) const { return data_ != other.data_; }
  operator std::string() const { return data_; }  // NOLINT

 private:
  std::string data_;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_STRING_H_
