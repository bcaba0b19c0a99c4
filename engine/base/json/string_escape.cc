// Copyright (c) The qv authors.

#include "base/json/string_escape.h"

#include "base/strings/stringprintf.h"
#include "base/strings/utf_string_conversions.h"

namespace base {

namespace {

// Writes the escape for |code_point| when it needs one.
bool EscapeSpecialCodePoint(uint32_t code_point, std::string* dest) {
  switch (code_point) {
    case '\b':
      dest->append("\\b");
      break;
    case '\f':
      dest->append("\\f");
      break;
    case '\n':
      dest->append("\\n");
      break;
    case '\r':
      dest->append("\\r");
      break;
    case '\t':
      dest->append("\\t");
      break;
    case '\\':
      dest->append("\\\\");
      break;
    case '"':
      dest->append("\\\"");
      break;
    case '<':
      dest->append("\\u003C");
      break;
    case 0x2028:
      dest->append("\\u2028");
      break;
    case 0x2029:
      dest->append("\\u2029");
      break;
    default:
      if (code_point < 0x20 || code_point == 0x7F) {
        StringAppendF(dest, "\\u%04X", code_point);
        break;
      }
      // Nothing was appended, which tells EscapeT() to write the character itself.
      return false;
  }
  return true;
}

// Shared by the UTF-8 and UTF-16 overloads. It appends to |dest| without clearing it, so callers
// can build longer text around the literal.
template <typename Char>
bool EscapeT(const Char* str,
             size_t length,
             bool put_in_quotes,
             std::string* dest) {
  bool did_replacement = false;
  if (put_in_quotes)
    dest->push_back('"');
  for (size_t i = 0; i < length; ++i) {
    uint32_t code_point;
    // The index is passed by address so that the reader can step over a character of several
    // units; the loop's own increment then moves to the next one.
    if (!ReadUnicodeCharacter(str, length, &i, &code_point) ||
        !IsValidCodepoint(code_point)) {
      // A bad sequence is replaced and the loop continues, so |dest| receives the whole text even
      // when the result is false.
      code_point = 0xFFFD;
      did_replacement = true;
    }
    if (EscapeSpecialCodePoint(code_point, dest))
      continue;
    WriteUnicodeCharacter(code_point, dest);
  }
  if (put_in_quotes)
    dest->push_back('"');
  return !did_replacement;
}

}  // namespace

bool EscapeJSONString(std::string_view str,
                      bool put_in_quotes,
                      std::string* dest) {
  return EscapeT(str.data(), str.size(), put_in_quotes, dest);
}

bool EscapeJSONString(std::u16string_view str,
                      bool put_in_quotes,
                      std::string* dest) {
  return EscapeT(str.data(), str.size(), put_in_quotes, dest);
}

std::string GetQuotedJSONString(std::string_view str) {
  std::string dest;
  // The result is dropped, so callers of this form cannot tell whether anything was replaced.
  EscapeJSONString(str, true, &dest);
  return dest;
}

}  // namespace base
