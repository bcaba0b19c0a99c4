// Copyright (c) The qv authors.

#include "base/strings/string_split.h"

#include "base/strings/string_util.h"

namespace base {

namespace {

// Splits strings into pieces at separator characters or at a whole delimiter string. The
// character-set forms share one template, whose output type decides whether the pieces are copies
// or views into the input. Trimming comes before the test for emptiness, so a blank piece counts
// as empty once it is trimmed. The key-value parser builds on the view form: it first cuts the
// input into pairs, then cuts each pair at its first key delimiter.
std::string_view TrimView(std::string_view s) {
  return TrimWhitespaceASCII(s, TRIM_ALL);
}

// Trims the Unicode whitespace set, which is wider than the ASCII set used for 8-bit strings. A
// blank input gives an empty view.
std::u16string_view TrimView(std::u16string_view s) {
  size_t begin = 0, end = s.size();
  std::u16string_view ws(kWhitespaceUTF16);
  while (begin < end && ws.find(s[begin]) != std::u16string_view::npos)
    ++begin;
  while (end > begin && ws.find(s[end - 1]) != std::u16string_view::npos)
    --end;
  return s.substr(begin, end - begin);
}

template <typename View, typename Out>
std::vector<Out> SplitT(View input,
                        View separators,
                        WhitespaceHandling whitespace,
                        SplitResult result_type) {
  std::vector<Out> result;
  if (result_type == SPLIT_WANT_ALL && input.empty()) {
    result.emplace_back();
    return result;
  }
  size_t start = 0;
  // A separator at the very end leaves start equal to the input size, which substr still accepts,
  // so "a," gives "a" and an empty last piece. With no separators at all, the whole input is one
  // piece.
  while (start != View::npos) {
    size_t end = input.find_first_of(separators, start);
    View piece = end == View::npos ? input.substr(start)
                                   : input.substr(start, end - start);
    if (whitespace == TRIM_WHITESPACE)
      piece = TrimView(piece);
    if (result_type == SPLIT_WANT_ALL || !piece.empty())
      result.emplace_back(piece);
    start = end == View::npos ? View::npos : end + 1;
  }
  return result;
}

}  // namespace

std::vector<std::string> SplitString(std::string_view input,
                                     std::string_view separators,
                                     WhitespaceHandling whitespace,
                                     SplitResult result_type) {
  return SplitT<std::string_view, std::string>(input, separators, whitespace,
                                               result_type);
}

std::vector<string16> SplitString(std::u16string_view input,
                                  std::u16string_view separators,
                                  WhitespaceHandling whitespace,
                                  SplitResult result_type) {
  return SplitT<std::u16string_view, string16>(input, separators, whitespace,
                                               result_type);
}

std::vector<std::string_view> SplitStringPiece(std::string_view input,
                                               std::string_view separators,
                                               WhitespaceHandling whitespace,
                                               SplitResult result_type) {
  // The pieces point into the caller's buffer, also after trimming, so that buffer must outlive
  // them.
  return SplitT<std::string_view, std::string_view>(input, separators,
                                                    whitespace, result_type);
}

void SplitString(const std::string& str, char c, std::vector<std::string>* r) {
  // Cleared before |str| is read, so |str| must not be an element of |r|.
  r->clear();
  // Without this return, SPLIT_WANT_ALL would give one empty piece.
  if (str.empty())
    return;
  *r = SplitString(str, std::string_view(&c, 1), TRIM_WHITESPACE,
                   SPLIT_WANT_ALL);
}

void SplitString(const string16& str, char16 c, std::vector<string16>* r) {
  // The same order holds here: |str| must not be an element of |r|.
  r->clear();
  if (str.empty())
    return;
  *r = SplitString(str, std::u16string_view(&c, 1), TRIM_WHITESPACE,
                   SPLIT_WANT_ALL);
}

std::vector<std::string> SplitStringUsingSubstr(std::string_view input,
                                                std::string_view delimiter,
                                                WhitespaceHandling whitespace,
                                                SplitResult result_type) {
  std::vector<std::string> result;
  // An empty delimiter would be found at start each time and the loop below would never advance,
  // so the input is returned as one piece.
  if (delimiter.empty()) {
    std::string_view piece =
        whitespace == TRIM_WHITESPACE ? TrimView(input) : input;
    if (result_type == SPLIT_WANT_ALL || !piece.empty())
      result.emplace_back(piece);
    return result;
  }
  size_t start = 0;
  while (true) {
    size_t end = input.find(delimiter, start);
    std::string_view piece = end == std::string_view::npos
                                 ? input.substr(start)
                                 : input.substr(start, end - start);
    if (whitespace == TRIM_WHITESPACE)
      piece = TrimView(piece);
    if (result_type == SPLIT_WANT_ALL || !piece.empty())
      result.emplace_back(piece);
    if (end == std::string_view::npos)
      break;
    // Matches do not overlap: "aaa" split at "aa" gives an empty piece and "a".
    start = end + delimiter.size();
  }
  return result;
}

bool SplitStringIntoKeyValuePairs(std::string_view input,
                                  char key_value_delimiter,
                                  char key_value_pair_delimiter,
                                  StringPairs* key_value_pairs) {
  key_value_pairs->clear();
  // Blank entries are dropped here and do not count as failures, so "a:1,,b:2" succeeds, as does
  // an empty input.
  std::vector<std::string_view> pairs =
      SplitStringPiece(input, std::string_view(&key_value_pair_delimiter, 1),
                       TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY);
  bool success = true;
  for (std::string_view pair : pairs) {
    size_t end_key = pair.find(key_value_delimiter);
    // Only a missing key or delimiter fails; "k:" is a valid pair with an empty value.
    if (end_key == 0 || end_key == std::string_view::npos) {
      success = false;
      continue;
    }
    // The first delimiter decides, so "k:v:w" has the value "v:w". Repeated keys are all stored,
    // in input order.
    std::string_view key = TrimView(pair.substr(0, end_key));
    std::string_view value = TrimView(pair.substr(end_key + 1));
    key_value_pairs->emplace_back(std::string(key), std::string(value));
  }
  return success;
}

}  // namespace base
