// Copyright (c) The qv authors.
// StringPiece is std::string_view here.

#ifndef BASE_STRINGS_STRING_PIECE_H_
#define BASE_STRINGS_STRING_PIECE_H_

#include <string_view>

namespace base {

typedef std::string_view StringPiece;
typedef std::u16string_view StringPiece16;

}  // namespace base

#endif  // BASE_STRINGS_STRING_PIECE_H_
