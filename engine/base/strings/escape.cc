// Copyright (c) The qv authors.

#include "base/strings/escape.h"

#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"

namespace base {

namespace {

// One bit per byte value: set means "escape it". Bytes >= 0x80 are always
// escaped.
struct Charmap {
  bool Contains(unsigned char c) const {
    return (map[c >> 5] & (1u << (c & 31))) != 0;
  }
  uint32_t map[8];
};

// Everything except alphanumerics and !'()*-._~
const Charmap kQueryCharmap = {{0xffffffffu, 0xfc00987du, 0x78000001u,
                                0xb8000001u, 0xffffffffu, 0xffffffffu,
                                0xffffffffu, 0xffffffffu}};

// Controls, non-ASCII, space and "#%:<>?[\]^`{|}
const Charmap kPathCharmap = {{0xffffffffu, 0xd400002du, 0x78000000u,
                               0xb8000001u, 0xffffffffu, 0xffffffffu,
                               0xffffffffu, 0xffffffffu}};

// Controls, non-ASCII, space and "#$%&'+;<=>?@[\]^`{|}
const Charmap kUrlEscape = {{0xffffffffu, 0xf80008fdu, 0x78000001u, 0xb8000001u,
                             0xffffffffu, 0xffffffffu, 0xffffffffu,
                             0xffffffffu}};

const Charmap kNonASCIICharmap = {{0x00000000u, 0x00000000u, 0x00000000u,
                                   0x00000000u, 0xffffffffu, 0xffffffffu,
                                   0xffffffffu, 0xffffffffu}};

const char kHexString[] = "0123456789ABCDEF";

std::string Escape(std::string_view text,
                   const Charmap& charmap,
                   bool use_plus) {
  std::string escaped;
  escaped.reserve(text.size() * 3);
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (use_plus && c == ' ') {
      escaped.push_back('+');
    } else if (charmap.Contains(c)) {
      escaped.push_back('%');
      escaped.push_back(kHexString[c >> 4]);
      escaped.push_back(kHexString[c & 0xf]);
    } else {
      escaped.push_back(ch);
    }
  }
  return escaped;
}

// Characters that NORMAL unescapes: those with no special meaning in a URL.
bool IsNormallyUnescapable(unsigned char c) {
  if (c >= 0x80)
    return true;
  if (c < 0x20 || c == 0x7f)
    return false;
  switch (c) {
    case ' ':
    case '#':
    case '$':
    case '%':
    case '&':
    case '+':
    case ',':
    case '/':
    case ';':
    case '=':
    case '?':
    case '\\':
      return false;
    default:
      return true;
  }
}

bool ShouldUnescape(unsigned char value, UnescapeRule::Type rules) {
  if (value == 0)
    return false;
  if (IsNormallyUnescapable(value))
    return true;
  if (value == ' ')
    return (rules & UnescapeRule::SPACES) != 0;
  if (value == '/' || value == '\\')
    return (rules & UnescapeRule::PATH_SEPARATORS) != 0;
  if (value < 0x20 || value == 0x7f)
    return (rules & UnescapeRule::SPOOFING_AND_CONTROL_CHARS) != 0;
  return (rules & UnescapeRule::URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS) != 0;
}

template <typename Str, typename View>
Str UnescapeT(View escaped_text, UnescapeRule::Type rules) {
  if (rules == UnescapeRule::NONE)
    return Str(escaped_text);
  Str result;
  result.reserve(escaped_text.size());
  for (size_t i = 0; i < escaped_text.size(); ++i) {
    auto c = escaped_text[i];
    if (c == '%' && i + 2 < escaped_text.size() &&
        IsHexDigit(escaped_text[i + 1]) && IsHexDigit(escaped_text[i + 2])) {
      unsigned char value =
          static_cast<unsigned char>(HexDigitToInt(escaped_text[i + 1]) * 16 +
                                     HexDigitToInt(escaped_text[i + 2]));
      if (ShouldUnescape(value, rules)) {
        result.push_back(static_cast<typename Str::value_type>(value));
        i += 2;
        continue;
      }
    }
    if (c == '+' && (rules & UnescapeRule::REPLACE_PLUS_WITH_SPACE))
      result.push_back(' ');
    else
      result.push_back(c);
  }
  return result;
}

template <typename Str>
void AppendEntity(Str* out, const char* entity) {
  for (const char* p = entity; *p; ++p)
    out->push_back(static_cast<typename Str::value_type>(*p));
}

template <typename Str, typename View>
Str EscapeHTML(View text) {
  Str result;
  result.reserve(text.size());
  for (auto c : text) {
    switch (c) {
      case '<':
        AppendEntity(&result, "&lt;");
        break;
      case '>':
        AppendEntity(&result, "&gt;");
        break;
      case '&':
        AppendEntity(&result, "&amp;");
        break;
      case '"':
        AppendEntity(&result, "&quot;");
        break;
      case '\'':
        AppendEntity(&result, "&#39;");
        break;
      default:
        result.push_back(c);
    }
  }
  return result;
}

}  // namespace

std::string EscapeQueryParamValue(std::string_view text, bool use_plus) {
  return Escape(text, kQueryCharmap, use_plus);
}

std::string EscapePath(std::string_view path) {
  return Escape(path, kPathCharmap, false);
}

std::string EscapeUrlEncodedData(std::string_view path, bool use_plus) {
  return Escape(path, kUrlEscape, use_plus);
}

std::string EscapeNonASCII(std::string_view input) {
  return Escape(input, kNonASCIICharmap, false);
}

std::string EscapeForHTML(std::string_view text) {
  return EscapeHTML<std::string>(text);
}

string16 EscapeForHTML(std::u16string_view text) {
  return EscapeHTML<string16>(text);
}

std::string UnescapeURLComponent(std::string_view escaped_text,
                                 UnescapeRule::Type rules) {
  return UnescapeT<std::string>(escaped_text, rules);
}

string16 UnescapeURLComponent(std::u16string_view escaped_text,
                              UnescapeRule::Type rules) {
  // Escapes of bytes >= 0x80 are UTF-8 pieces that a UTF-16 string cannot
  // hold as such: go through UTF-8 and back.
  std::string unescaped =
      UnescapeURLComponent(UTF16ToUTF8(escaped_text), rules);
  return UTF8ToUTF16(unescaped);
}

string16 UnescapeAndDecodeUTF8URLComponent(std::string_view text,
                                           UnescapeRule::Type rules) {
  std::string unescaped = UnescapeURLComponent(text, rules);
  string16 result;
  if (UTF8ToUTF16(unescaped.data(), unescaped.size(), &result))
    return result;
  return UTF8ToUTF16(text);
}

}  // namespace base
