// Copyright (c) The qv authors.
// Conversions between UTF-8, UTF-16 and wide (UTF-32 here) strings. Invalid
// input is converted with U+FFFD in place of each bad sequence; the bool forms
// also report whether the input was valid.

#ifndef BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
#define BASE_STRINGS_UTF_STRING_CONVERSIONS_H_

#include <stddef.h>

#include <string>
#include <string_view>

#include "base/strings/string16.h"

namespace base {

bool UTF8ToUTF16(const char* src, size_t src_len, string16* output);
string16 UTF8ToUTF16(std::string_view utf8);
bool UTF16ToUTF8(const char16* src, size_t src_len, std::string* output);
std::string UTF16ToUTF8(std::u16string_view utf16);

bool WideToUTF8(const wchar_t* src, size_t src_len, std::string* output);
std::string WideToUTF8(std::wstring_view wide);
bool UTF8ToWide(const char* src, size_t src_len, std::wstring* output);
std::wstring UTF8ToWide(std::string_view utf8);
string16 WideToUTF16(std::wstring_view wide);
std::wstring UTF16ToWide(std::u16string_view utf16);

// The input must be ASCII (checked in debug builds); bytes are copied.
string16 ASCIIToUTF16(std::string_view ascii);
std::string UTF16ToASCII(std::u16string_view utf16);
std::wstring ASCIIToWide(std::string_view ascii);

// Decodes one code point at |*index| and advances |*index| past it (to its
// last unit, as the engine's iterators expect one more increment). Returns
// false for an invalid sequence, with |*code_point| = U+FFFD.
bool ReadUnicodeCharacter(const char* src,
                          size_t src_len,
                          size_t* index,
                          uint32_t* code_point);
bool ReadUnicodeCharacter(const char16* src,
                          size_t src_len,
                          size_t* index,
                          uint32_t* code_point);
void WriteUnicodeCharacter(uint32_t code_point, std::string* output);
void WriteUnicodeCharacter(uint32_t code_point, string16* output);

bool IsValidCodepoint(uint32_t code_point);
// A valid code point that is not a noncharacter (U+FDD0..U+FDEF, U+xFFFE/F).
bool IsValidCharacter(uint32_t code_point);

}  // namespace base

#endif  // BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
