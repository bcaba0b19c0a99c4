// Copyright (c) The qv authors.
// UTF-16 strings. std::u16string needs an explicit stream operator.

#ifndef BASE_STRINGS_STRING16_H_
#define BASE_STRINGS_STRING16_H_

#include <iosfwd>
#include <string>

namespace base {

typedef char16_t char16;
typedef std::u16string string16;

}  // namespace base

namespace std {
// Writes the UTF-8 form. Declared in std so that lookup finds it from any
// namespace.
std::ostream& operator<<(std::ostream& out, const std::u16string& str);
}  // namespace std

#endif  // BASE_STRINGS_STRING16_H_
