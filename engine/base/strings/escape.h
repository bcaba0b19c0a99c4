// Copyright (c) The qv authors.
// Percent-escaping for URLs and forms, and HTML escaping.

#ifndef BASE_STRINGS_ESCAPE_H_
#define BASE_STRINGS_ESCAPE_H_

#include <stdint.h>

#include <string>
#include <string_view>

#include "base/strings/string16.h"

namespace base {

// For a query parameter value: all but alphanumerics and !'()*-._~ are
// escaped; a space becomes "+" when |use_plus|, else "%20".
std::string EscapeQueryParamValue(std::string_view text, bool use_plus);

// For a URL path: escapes controls, non-ASCII, space and "#%:<>?[\]^`{|}.
std::string EscapePath(std::string_view path);

// For application/x-www-form-urlencoded data.
std::string EscapeUrlEncodedData(std::string_view path, bool use_plus);

// Escapes every byte >= 0x80.
std::string EscapeNonASCII(std::string_view input);

// & < > " ' as entities.
std::string EscapeForHTML(std::string_view text);
string16 EscapeForHTML(std::u16string_view text);

class UnescapeRule {
 public:
  typedef uint32_t Type;
  enum {
    // Nothing is unescaped.
    NONE = 0,
    // Characters with no special meaning in a URL.
    NORMAL = 1 << 0,
    // Also "%20".
    SPACES = 1 << 1,
    // Also "%2F" and "%5C", which would change how a path splits.
    PATH_SEPARATORS = 1 << 2,
    // Also the other characters with a meaning in a URL: "#$%&+,;=?" (and
    // with PATH_SEPARATORS included by URL_SPECIAL_CHARS).
    URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS = 1 << 3,
    URL_SPECIAL_CHARS =
        PATH_SEPARATORS | URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS,
    // Also control characters other than NUL, which is never unescaped.
    SPOOFING_AND_CONTROL_CHARS = 1 << 4,
    CONTROL_CHARS = SPOOFING_AND_CONTROL_CHARS,
    // A literal "+" becomes a space (form data).
    REPLACE_PLUS_WITH_SPACE = 1 << 5,
  };
};

// Unescapes "%XX" sequences the rules allow; others are left as they are.
std::string UnescapeURLComponent(std::string_view escaped_text,
                                 UnescapeRule::Type rules);
string16 UnescapeURLComponent(std::u16string_view escaped_text,
                              UnescapeRule::Type rules);

// Unescapes with |rules| and decodes the result as UTF-8 when it is valid;
// otherwise returns |text| itself as UTF-16.
string16 UnescapeAndDecodeUTF8URLComponent(std::string_view text,
                                           UnescapeRule::Type rules);

}  // namespace base

#endif  // BASE_STRINGS_ESCAPE_H_
