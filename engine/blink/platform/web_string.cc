// Copyright (c) The qv authors.

#include "blink/public/platform/web_string.h"

#include "base/strings/utf_string_conversions.h"

namespace blink {

WebString::WebString(const base::string16& utf16)
    : data_(base::UTF16ToUTF8(utf16)) {}

base::string16 WebString::utf16() const {
  return base::UTF8ToUTF16(data_);
}

}  // namespace blink
