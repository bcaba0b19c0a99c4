// Copyright (c) The qv authors.
// Small string helpers. The ASCII forms change or compare only A-Z/a-z and
// leave other bytes alone.

#ifndef BASE_STRINGS_STRING_UTIL_H_
#define BASE_STRINGS_STRING_UTIL_H_

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/strings/string16.h"

namespace base {

enum class CompareCase {
  SENSITIVE,
  INSENSITIVE_ASCII,
};

enum TrimPositions {
  TRIM_NONE = 0,
  TRIM_LEADING = 1 << 0,
  TRIM_TRAILING = 1 << 1,
  TRIM_ALL = TRIM_LEADING | TRIM_TRAILING,
};

// " \t\n\v\f\r".
extern const char kWhitespaceASCII[];
extern const char16 kWhitespaceASCIIAs16[];
// ASCII whitespace plus the Unicode spaces (NBSP, the U+2000 block, ...).
extern const char16 kWhitespaceUTF16[];

const std::string& EmptyString();
const string16& EmptyString16();

inline bool IsAsciiWhitespace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}
inline bool IsAsciiAlpha(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool IsAsciiDigit(int c) {
  return c >= '0' && c <= '9';
}
inline bool IsHexDigit(int c) {
  return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// The value of a hex digit (0 for anything else).
int HexDigitToInt(int c);

inline char ToLowerASCII(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
inline char16 ToLowerASCII(char16 c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char16>(c + ('a' - 'A')) : c;
}
inline char ToUpperASCII(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}
inline char16 ToUpperASCII(char16 c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char16>(c - ('a' - 'A')) : c;
}
std::string ToLowerASCII(std::string_view str);
string16 ToLowerASCII(std::u16string_view str);
std::string ToUpperASCII(std::string_view str);
string16 ToUpperASCII(std::u16string_view str);
// Older names.
inline std::string StringToLowerASCII(std::string_view str) {
  return ToLowerASCII(str);
}
inline std::string StringToUpperASCII(std::string_view str) {
  return ToUpperASCII(str);
}

int CompareCaseInsensitiveASCII(std::string_view a, std::string_view b);
bool EqualsCaseInsensitiveASCII(std::string_view a, std::string_view b);
bool EqualsCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b);

// |lowercase_ascii| must be lower case already.
bool LowerCaseEqualsASCII(std::string_view str,
                          std::string_view lowercase_ascii);
bool LowerCaseEqualsASCII(std::u16string_view str,
                          std::string_view lowercase_ascii);
bool EqualsASCII(std::u16string_view str, std::string_view ascii);

bool StartsWith(std::string_view str,
                std::string_view search_for,
                CompareCase case_sensitivity);
bool StartsWith(std::u16string_view str,
                std::u16string_view search_for,
                CompareCase case_sensitivity);
bool EndsWith(std::string_view str,
              std::string_view search_for,
              CompareCase case_sensitivity);
bool EndsWith(std::u16string_view str,
              std::u16string_view search_for,
              CompareCase case_sensitivity);

// Removes the characters of |trim_chars| from the chosen ends. Returns true
// when something was removed.
bool TrimString(const std::string& input,
                std::string_view trim_chars,
                std::string* output);
bool TrimString(const string16& input,
                std::u16string_view trim_chars,
                string16* output);
std::string_view TrimString(std::string_view input,
                            std::string_view trim_chars,
                            TrimPositions positions);

// Returns which ends had whitespace.
TrimPositions TrimWhitespaceASCII(const std::string& input,
                                  TrimPositions positions,
                                  std::string* output);
std::string_view TrimWhitespaceASCII(std::string_view input,
                                     TrimPositions positions);
TrimPositions TrimWhitespace(const std::string& input,
                             TrimPositions positions,
                             std::string* output);
TrimPositions TrimWhitespace(const string16& input,
                             TrimPositions positions,
                             string16* output);

// Runs of whitespace become one space; leading and trailing whitespace goes.
// With |trim_sequences_with_line_breaks|, runs that hold a line break vanish.
std::string CollapseWhitespaceASCII(const std::string& text,
                                    bool trim_sequences_with_line_breaks);

bool IsStringASCII(std::string_view str);
bool IsStringASCII(std::u16string_view str);
// Valid UTF-8 without noncharacters.
bool IsStringUTF8(std::string_view str);

// True when every character of |input| is in |characters|.
bool ContainsOnlyChars(std::string_view input, std::string_view characters);
bool ContainsOnlyChars(std::u16string_view input,
                       std::u16string_view characters);

// Replaces every occurrence of |find_this| at or after |start_offset|.
void ReplaceSubstringsAfterOffset(std::string* str,
                                  size_t start_offset,
                                  std::string_view find_this,
                                  std::string_view replace_with);
void ReplaceSubstringsAfterOffset(string16* str,
                                  size_t start_offset,
                                  std::u16string_view find_this,
                                  std::u16string_view replace_with);
void ReplaceFirstSubstringAfterOffset(std::string* str,
                                      size_t start_offset,
                                      std::string_view find_this,
                                      std::string_view replace_with);
void ReplaceFirstSubstringAfterOffset(string16* str,
                                      size_t start_offset,
                                      std::u16string_view find_this,
                                      std::u16string_view replace_with);
// Removes every character of |remove_chars|; true when any was removed.
bool RemoveChars(const std::string& input,
                 std::string_view remove_chars,
                 std::string* output);
bool RemoveChars(const string16& input,
                 std::u16string_view remove_chars,
                 string16* output);

// Replaces each character of |replace_chars| by |replace_with|.
bool ReplaceChars(const std::string& input,
                  std::string_view replace_chars,
                  const std::string& replace_with,
                  std::string* output);

std::string JoinString(const std::vector<std::string>& parts,
                       std::string_view separator);
string16 JoinString(const std::vector<string16>& parts,
                    std::u16string_view separator);

// "$1".."$9" are replaced by the matching element of |subst| (nothing when
// there is no such element) and "$$" gives "$". A "$" before anything else is
// kept. |offsets|, when given, receives where each replacement starts, in
// order of position.
std::string ReplaceStringPlaceholders(const std::string& format_string,
                                      const std::vector<std::string>& subst,
                                      std::vector<size_t>* offsets);
string16 ReplaceStringPlaceholders(const string16& format_string,
                                   const std::vector<string16>& subst,
                                   std::vector<size_t>* offsets);
string16 ReplaceStringPlaceholders(const string16& format_string,
                                   const string16& a,
                                   size_t* offset);

// Wildcard match: "*" any run (also empty), "?" one character (one UTF-8
// sequence).
bool MatchPattern(std::string_view eval, std::string_view pattern);
bool MatchPattern(std::u16string_view eval, std::u16string_view pattern);

}  // namespace base

#endif  // BASE_STRINGS_STRING_UTIL_H_
