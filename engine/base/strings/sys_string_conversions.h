// Copyright (c) The qv authors.
// Conversions to and from the system's multi-byte encoding, which is UTF-8
// here.

#ifndef BASE_STRINGS_SYS_STRING_CONVERSIONS_H_
#define BASE_STRINGS_SYS_STRING_CONVERSIONS_H_

#include <string>
#include <string_view>

namespace base {

std::string SysWideToUTF8(const std::wstring& wide);
std::wstring SysUTF8ToWide(std::string_view utf8);
std::string SysWideToNativeMB(const std::wstring& wide);
std::wstring SysNativeMBToWide(std::string_view native_mb);

}  // namespace base

#endif  // BASE_STRINGS_SYS_STRING_CONVERSIONS_H_
