// Copyright (c) The qv authors.

#include "base/strings/utf_string_conversions.h"

#include <ostream>

namespace base {

namespace {

const uint32_t kReplacement = 0xFFFD;

bool IsSurrogate(uint32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

bool IsValidCodepoint(uint32_t code_point) {
  return code_point < 0xD800u ||
         (code_point >= 0xE000u && code_point <= 0x10FFFFu);
}

bool IsValidCharacter(uint32_t code_point) {
  return code_point < 0xD800u ||
         (code_point >= 0xE000u && code_point < 0xFDD0u) ||
         (code_point > 0xFDEFu && code_point <= 0x10FFFFu &&
          (code_point & 0xFFFEu) != 0xFFFEu);
}

bool ReadUnicodeCharacter(const char* src,
                          size_t src_len,
                          size_t* index,
                          uint32_t* code_point) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
  size_t i = *index;
  unsigned char lead = s[i];
  *code_point = kReplacement;
  if (lead < 0x80) {
    *code_point = lead;
    return true;
  }
  int extra;
  uint32_t min;
  uint32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    min = 0x80;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    min = 0x800;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    min = 0x10000;
    cp = lead & 0x07;
  } else {
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= src_len || (s[i + k] & 0xC0) != 0x80) {
      // Consume the valid prefix only, so the next byte is read afresh.
      *index = i + k - 1;
      return false;
    }
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  *index = i + extra;
  if (cp < min || !IsValidCodepoint(cp))
    return false;
  *code_point = cp;
  return true;
}

bool ReadUnicodeCharacter(const char16* src,
                          size_t src_len,
                          size_t* index,
                          uint32_t* code_point) {
  uint32_t unit = src[*index];
  if (!IsSurrogate(unit)) {
    *code_point = unit;
    return true;
  }
  if (unit <= 0xDBFF && *index + 1 < src_len) {
    uint32_t low = src[*index + 1];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      *code_point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      ++*index;
      return true;
    }
  }
  *code_point = kReplacement;
  return false;
}

void WriteUnicodeCharacter(uint32_t cp, std::string* output) {
  if (cp < 0x80) {
    output->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    output->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    output->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    output->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    output->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    output->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    output->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void WriteUnicodeCharacter(uint32_t cp, string16* output) {
  if (cp < 0x10000) {
    output->push_back(static_cast<char16>(cp));
  } else {
    cp -= 0x10000;
    output->push_back(static_cast<char16>(0xD800 + (cp >> 10)));
    output->push_back(static_cast<char16>(0xDC00 + (cp & 0x3FF)));
  }
}

namespace {

template <typename SrcChar, typename DestString>
bool ConvertUnicode(const SrcChar* src, size_t src_len, DestString* output) {
  output->clear();
  bool success = true;
  for (size_t i = 0; i < src_len; ++i) {
    uint32_t cp;
    if (!ReadUnicodeCharacter(src, src_len, &i, &cp))
      success = false;
    WriteUnicodeCharacter(cp, output);
  }
  return success;
}

// Wide strings hold UTF-32 code points on this platform.
template <typename DestString>
bool ConvertFromWide(const wchar_t* src, size_t src_len, DestString* output) {
  output->clear();
  bool success = true;
  for (size_t i = 0; i < src_len; ++i) {
    uint32_t cp = static_cast<uint32_t>(src[i]);
    if (!IsValidCodepoint(cp)) {
      cp = kReplacement;
      success = false;
    }
    WriteUnicodeCharacter(cp, output);
  }
  return success;
}

template <typename SrcChar>
bool ConvertToWide(const SrcChar* src, size_t src_len, std::wstring* output) {
  output->clear();
  bool success = true;
  for (size_t i = 0; i < src_len; ++i) {
    uint32_t cp;
    if (!ReadUnicodeCharacter(src, src_len, &i, &cp))
      success = false;
    output->push_back(static_cast<wchar_t>(cp));
  }
  return success;
}

}  // namespace

bool UTF8ToUTF16(const char* src, size_t src_len, string16* output) {
  return ConvertUnicode(src, src_len, output);
}

string16 UTF8ToUTF16(std::string_view utf8) {
  string16 result;
  ConvertUnicode(utf8.data(), utf8.size(), &result);
  return result;
}

bool UTF16ToUTF8(const char16* src, size_t src_len, std::string* output) {
  return ConvertUnicode(src, src_len, output);
}

std::string UTF16ToUTF8(std::u16string_view utf16) {
  std::string result;
  ConvertUnicode(utf16.data(), utf16.size(), &result);
  return result;
}

bool WideToUTF8(const wchar_t* src, size_t src_len, std::string* output) {
  return ConvertFromWide(src, src_len, output);
}

std::string WideToUTF8(std::wstring_view wide) {
  std::string result;
  ConvertFromWide(wide.data(), wide.size(), &result);
  return result;
}

bool UTF8ToWide(const char* src, size_t src_len, std::wstring* output) {
  return ConvertToWide(src, src_len, output);
}

std::wstring UTF8ToWide(std::string_view utf8) {
  std::wstring result;
  ConvertToWide(utf8.data(), utf8.size(), &result);
  return result;
}

string16 WideToUTF16(std::wstring_view wide) {
  string16 result;
  ConvertFromWide(wide.data(), wide.size(), &result);
  return result;
}

std::wstring UTF16ToWide(std::u16string_view utf16) {
  std::wstring result;
  ConvertToWide(utf16.data(), utf16.size(), &result);
  return result;
}

string16 ASCIIToUTF16(std::string_view ascii) {
  string16 result;
  result.reserve(ascii.size());
  for (unsigned char c : ascii)
    result.push_back(c);
  return result;
}

std::string UTF16ToASCII(std::u16string_view utf16) {
  std::string result;
  result.reserve(utf16.size());
  for (char16 c : utf16)
    result.push_back(static_cast<char>(c));
  return result;
}

std::wstring ASCIIToWide(std::string_view ascii) {
  std::wstring result;
  result.reserve(ascii.size());
  for (unsigned char c : ascii)
    result.push_back(c);
  return result;
}

}  // namespace base

namespace std {
std::ostream& operator<<(std::ostream& out, const std::u16string& str) {
  return out << base::UTF16ToUTF8(str);
}
}  // namespace std
