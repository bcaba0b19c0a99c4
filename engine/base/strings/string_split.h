// Copyright (c) The qv authors.
// Splitting strings at any of a set of separator characters.

#ifndef BASE_STRINGS_STRING_SPLIT_H_
#define BASE_STRINGS_STRING_SPLIT_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/strings/string16.h"

namespace base {

enum WhitespaceHandling {
  KEEP_WHITESPACE,
  TRIM_WHITESPACE,
};

enum SplitResult {
  // Every piece, also empty ones ("a,,b" gives "a", "", "b").
  SPLIT_WANT_ALL,
  // Pieces that are empty (after trimming) are dropped.
  SPLIT_WANT_NONEMPTY,
};

// An empty input gives no pieces with SPLIT_WANT_NONEMPTY and one empty piece
// with SPLIT_WANT_ALL.
std::vector<std::string> SplitString(std::string_view input,
                                     std::string_view separators,
                                     WhitespaceHandling whitespace,
                                     SplitResult result_type);
std::vector<string16> SplitString(std::u16string_view input,
                                  std::u16string_view separators,
                                  WhitespaceHandling whitespace,
                                  SplitResult result_type);
std::vector<std::string_view> SplitStringPiece(std::string_view input,
                                               std::string_view separators,
                                               WhitespaceHandling whitespace,
                                               SplitResult result_type);

// The older form: splits at |c|, trims whitespace from every piece and keeps
// empty pieces, except that an empty |str| gives no pieces at all.
void SplitString(const std::string& str, char c, std::vector<std::string>* r);
void SplitString(const string16& str, char16 c, std::vector<string16>* r);

// Splits at the whole |delimiter| string.
std::vector<std::string> SplitStringUsingSubstr(std::string_view input,
                                                std::string_view delimiter,
                                                WhitespaceHandling whitespace,
                                                SplitResult result_type);

typedef std::vector<std::pair<std::string, std::string>> StringPairs;

// "k1:v1,k2:v2" with ':' and ','. Returns false when a pair lacks its key or
// delimiter (the other pairs are still stored).
bool SplitStringIntoKeyValuePairs(std::string_view input,
                                  char key_value_delimiter,
                                  char key_value_pair_delimiter,
                                  StringPairs* key_value_pairs);

}  // namespace base

#endif  // BASE_STRINGS_STRING_SPLIT_H_
