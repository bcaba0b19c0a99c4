// Copyright (c) The qv authors.
// Escaping of text for JSON string literals.

#ifndef BASE_JSON_STRING_ESCAPE_H_
#define BASE_JSON_STRING_ESCAPE_H_

#include <string>
#include <string_view>

#include "base/strings/string16.h"

namespace base {

// Appends |str| escaped for a JSON string (and, with |put_in_quotes|, its
// quotes). Controls become \uXXXX or their short escapes; "<" becomes
// \u003C so the text is safe inside an HTML script; U+2028 and U+2029 are
// escaped for JavaScript. Invalid UTF-8 becomes U+FFFD; returns false then.
bool EscapeJSONString(std::string_view str,
                      bool put_in_quotes,
                      std::string* dest);
bool EscapeJSONString(std::u16string_view str,
                      bool put_in_quotes,
                      std::string* dest);
std::string GetQuotedJSONString(std::string_view str);

}  // namespace base

#endif  // BASE_JSON_STRING_ESCAPE_H_
