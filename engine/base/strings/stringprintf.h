// Copyright (c) The qv authors.
// printf-style formatting into std::string.

#ifndef BASE_STRINGS_STRINGPRINTF_H_
#define BASE_STRINGS_STRINGPRINTF_H_

#include <stdarg.h>

#include <string>

namespace base {

std::string StringPrintf(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
// Sets |*dst| and returns it.
const std::string& SStringPrintf(std::string* dst, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void StringAppendF(std::string* dst, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void StringAppendV(std::string* dst, const char* format, va_list ap)
    __attribute__((format(printf, 2, 0)));
std::string StringPrintV(const char* format, va_list ap)
    __attribute__((format(printf, 1, 0)));

}  // namespace base

#endif  // BASE_STRINGS_STRINGPRINTF_H_
