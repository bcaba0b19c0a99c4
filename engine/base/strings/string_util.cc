// Copyright (c) The qv authors.

#include "base/strings/string_util.h"

#include <algorithm>

#include "base/strings/utf_string_conversions.h"

namespace base {

// ASCII-minded string helpers for 8-bit and UTF-16 text: case folding, comparing, trimming,
// replacing, joining, placeholder filling and wildcard matching. Most public functions are thin
// wrappers that pick the character type for a shared template in the unnamed namespace. Code units
// are widened to unsigned 32-bit values before they are compared, so 8-bit and 16-bit text go
// through the same code. Pattern matching and the UTF-8 check work on decoded characters, while
// the rest works unit by unit.
const char kWhitespaceASCII[] = " \t\n\v\f\r";
const char16 kWhitespaceASCIIAs16[] = u" \t\n\v\f\r";
// Each entry is a single UTF-16 unit, so trimming can test unit by unit without cutting a
// surrogate pair in half.
const char16 kWhitespaceUTF16[] =
    u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
    u"\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";

const std::string& EmptyString() {
  // Allocated once and never deleted, so the reference stays valid even while other static objects
  // are being destroyed at exit.
  static const std::string* empty = new std::string;
  return *empty;
}

const string16& EmptyString16() {
  static const string16* empty = new string16;
  return *empty;
}

// Anything that is not a hex digit gives 0, the same as '0', so callers must check the character
// first.
int HexDigitToInt(int c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return 0;
}

namespace {

// The cast through unsigned char matters where char is signed: byte 0x80 must become 128, not
// 0xFFFFFF80.
uint32_t Unit(char c) {
  return static_cast<unsigned char>(c);
}
uint32_t Unit(char16 c) {
  return c;
}

// Works on a copy and maps one unit to one unit, so the length does not change.
template <typename Str, typename View>
Str ToLowerT(View str) {
  Str out(str);
  for (auto& c : out)
    c = ToLowerASCII(c);
  return out;
}

template <typename Str, typename View>
Str ToUpperT(View str) {
  Str out(str);
  for (auto& c : out)
    c = ToUpperASCII(c);
  return out;
}

// Folds A to Z only; all other units, accented letters included, compare as they are.
uint32_t LowerUnit(uint32_t c) {
  return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Orders by folded unit value, and a string that is a prefix of the other comes first. "abc"
// against "ABD" differs at the third unit, where 'c' is below 'd', giving -1. Since folding is to
// lower case, '_' (0x5F) sorts before the letters.
template <typename ViewA, typename ViewB>
int CompareNoCaseT(ViewA a, ViewB b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    uint32_t ca = LowerUnit(Unit(a[i]));
    uint32_t cb = LowerUnit(Unit(b[i]));
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

template <typename View>
bool StartsWithT(View str, View search_for, CompareCase case_sensitivity) {
  // A longer search string can't match. An empty one matches any string, in both case modes.
  if (search_for.size() > str.size())
    return false;
  View source = str.substr(0, search_for.size());
  if (case_sensitivity == CompareCase::SENSITIVE)
    return source == search_for;
  return CompareNoCaseT(source, search_for) == 0;
}

template <typename View>
bool EndsWithT(View str, View search_for, CompareCase case_sensitivity) {
  // Must come before the subtraction below, which would wrap around for a longer search string and
  // make substr throw.
  if (search_for.size() > str.size())
    return false;
  View source = str.substr(str.size() - search_for.size());
  if (case_sensitivity == CompareCase::SENSITIVE)
    return source == search_for;
  return CompareNoCaseT(source, search_for) == 0;
}

// Narrows a view without copying. The result always lies inside |input|, also when nothing is
// left, and TrimStringT depends on that to measure what was cut.
template <typename View>
View TrimT(View input, View trim_chars, TrimPositions positions) {
  size_t begin = 0;
  size_t end = input.size();
  if (positions & TRIM_LEADING) {
    while (begin < end && trim_chars.find(input[begin]) != View::npos)
      ++begin;
  }
  if (positions & TRIM_TRAILING) {
    while (end > begin && trim_chars.find(input[end - 1]) != View::npos)
      --end;
  }
  return input.substr(begin, end - begin);
}

template <typename Str, typename View>
TrimPositions TrimStringT(const Str& input,
                          View trim_chars,
                          TrimPositions positions,
                          Str* output) {
  View view(input);
  View trimmed = TrimT(view, trim_chars, positions);
  int result = TRIM_NONE;
  // The distance between the two data pointers is the number of units cut in front. For "  a " it
  // is 2, and 2 + 1 is less than 4, so both ends are reported. When a blank string is trimmed at
  // both ends, the leading pass takes it all and only TRIM_LEADING is reported.
  size_t leading = trimmed.data() - view.data();
  if (leading > 0)
    result |= TRIM_LEADING;
  if (leading + trimmed.size() < view.size())
    result |= TRIM_TRAILING;
  *output = Str(trimmed);
  return static_cast<TrimPositions>(result);
}

// Edits |str| in place, so |find_this| and |replace_with| must not point into it: a replacement
// may move or overwrite the buffer they view.
template <typename Str, typename View>
void DoReplace(Str* str,
               size_t start_offset,
               View find_this,
               View replace_with,
               bool replace_all) {
  // An empty search string would match at every position, so it is treated as nothing to do, as is
  // an offset past the end.
  if (find_this.empty() || start_offset > str->size())
    return;
  size_t pos = start_offset;
  while ((pos = str->find(find_this.data(), pos, find_this.size())) !=
         Str::npos) {
    str->replace(pos, find_this.size(), replace_with.data(),
                 replace_with.size());
    // Steps over the inserted text so that it is not searched again. Replacing "a" with "aa" would
    // otherwise never finish.
    pos += replace_with.size();
    if (!replace_all)
      break;
  }
}

template <typename Str>
Str JoinT(const std::vector<Str>& parts,
          std::basic_string_view<typename Str::value_type> sep) {
  Str result;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The separator goes in front of each part but the first, so one part gives no separator and
    // an empty list gives an empty string.
    if (i)
      result.append(sep);
    result.append(parts[i]);
  }
  return result;
}

// Replaces "$1" to "$9" in a single pass. Inserted text is not scanned again, so a "$1" inside a
// substitution stays as it is. Only one digit is read, so "$10" is the first substitution followed
// by "0".
template <typename Str>
Str ReplacePlaceholdersT(const Str& format_string,
                         const std::vector<Str>& subst,
                         std::vector<size_t>* offsets) {
  Str formatted;
  std::vector<std::pair<size_t, size_t>> r_offsets;  // (index, offset)
  for (size_t i = 0; i < format_string.size(); ++i) {
    auto c = format_string[i];
    // A "$" at the very end has nothing after it to read and is kept as text.
    if (c != '$' || i + 1 == format_string.size()) {
      formatted.push_back(c);
      continue;
    }
    auto next = format_string[i + 1];
    if (next == '$') {
      formatted.push_back('$');
      ++i;
    } else if (next >= '1' && next <= '9') {
      size_t index = next - '1';
      // Positions refer to the output, taken just before the text is inserted. They are recorded
      // even when |subst| has no such entry and nothing is inserted.
      r_offsets.emplace_back(index, formatted.size());
      if (index < subst.size())
        formatted.append(subst[index]);
      ++i;
    } else {
      // Keeps the "$" alone; the character after it is handled by the next round.
      formatted.push_back(c);
    }
  }
  if (offsets) {
    // Ordered by placeholder number, like the substitutions they mark.
    std::stable_sort(
        r_offsets.begin(), r_offsets.end(),
        [](const std::pair<size_t, size_t>& a,
           const std::pair<size_t, size_t>& b) { return a.first < b.first; });
    // Appends without clearing |offsets|. For "$2-$1" with "a" and "bc" the output is "bc-a" and
    // the offsets are 3, then 0. A repeated placeholder keeps its order of appearance.
    for (const auto& r : r_offsets)
      offsets->push_back(r.second);
  }
  return formatted;
}

// Pattern units: a code point, or a wildcard.
const uint32_t kStar = 0xFFFFFFFFu;
// Both wildcard values lie above 0x10FFFF, the highest code point, so they can't be mistaken for a
// valid character.
const uint32_t kQuestion = 0xFFFFFFFEu;

// Turns text into one value per character, so that "?" stands for a whole character and not for
// one byte or surrogate. Wildcards and escapes are recognised only when |is_pattern| is set; in
// the text being matched, "*" is an ordinary character.
template <typename Char>
std::vector<uint32_t> Decode(const Char* s, size_t n, bool is_pattern) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp;
    // A backslash escapes only "*" and "?". Before anything else, or at the end, it is a plain
    // character.
    if (is_pattern && Unit(s[i]) == '\\' && i + 1 < n &&
        (Unit(s[i + 1]) == '*' || Unit(s[i + 1]) == '?')) {
      out.push_back(Unit(s[i + 1]));
      ++i;
      continue;
    }
    if (is_pattern && Unit(s[i]) == '*') {
      out.push_back(kStar);
      continue;
    }
    if (is_pattern && Unit(s[i]) == '?') {
      out.push_back(kQuestion);
      continue;
    }
    // The loop's own ++i steps to the next character, so the call has to leave i on the last unit
    // of the one it read.
    ReadUnicodeCharacter(s, n, &i, &cp);
    out.push_back(cp);
  }
  return out;
}

// Iterative matching with one backtrack point: linear in practice, never
// exponential.
bool MatchUnits(const std::vector<uint32_t>& eval,
                const std::vector<uint32_t>& pattern) {
  size_t e = 0, p = 0;
  // star_p is the last "*" seen and star_e the text position up to which it has matched. Only the
  // last star needs retrying, since an earlier one has already reached its first possible match.
  size_t star_p = std::string::npos, star_e = 0;
  while (e < eval.size()) {
    if (p < pattern.size() &&
        (pattern[p] == kQuestion || pattern[p] == eval[e])) {
      ++e;
      ++p;
    } else if (p < pattern.size() && pattern[p] == kStar) {
      star_p = p++;
      star_e = e;
    } else if (star_p != std::string::npos) {
      // On a mismatch the star takes in one more character and the rest of the pattern starts
      // over. With "aab" and "*ab", the first try fails at the second 'a'; the star then covers
      // the first 'a' and the remaining "ab" matches.
      p = star_p + 1;
      e = ++star_e;
    } else {
      return false;
    }
  }
  // The text is used up, so what is left of the pattern may only be stars, which can match
  // nothing.
  while (p < pattern.size() && pattern[p] == kStar)
    ++p;
  return p == pattern.size();
}

}  // namespace

std::string ToLowerASCII(std::string_view str) {
  return ToLowerT<std::string>(str);
}
string16 ToLowerASCII(std::u16string_view str) {
  return ToLowerT<string16>(str);
}
std::string ToUpperASCII(std::string_view str) {
  return ToUpperT<std::string>(str);
}
string16 ToUpperASCII(std::u16string_view str) {
  return ToUpperT<string16>(str);
}

// Returns -1, 0 or 1, so it can serve as an ordering.
int CompareCaseInsensitiveASCII(std::string_view a, std::string_view b) {
  return CompareNoCaseT(a, b);
}

bool EqualsCaseInsensitiveASCII(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCaseT(a, b) == 0;
}

bool EqualsCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNoCaseT(a, b) == 0;
}

// Only |str| is folded, so |lowercase_ascii| must already be lower case to match.
bool LowerCaseEqualsASCII(std::string_view str,
                          std::string_view lowercase_ascii) {
  if (str.size() != lowercase_ascii.size())
    return false;
  for (size_t i = 0; i < str.size(); ++i) {
    if (ToLowerASCII(str[i]) != lowercase_ascii[i])
      return false;
  }
  return true;
}

bool LowerCaseEqualsASCII(std::u16string_view str,
                          std::string_view lowercase_ascii) {
  if (str.size() != lowercase_ascii.size())
    return false;
  for (size_t i = 0; i < str.size(); ++i) {
    // Unit keeps a byte of 0x80 or above from widening to a negative number before the comparison.
    if (ToLowerASCII(str[i]) != Unit(lowercase_ascii[i]))
      return false;
  }
  return true;
}

// Sizes are compared first, which also keeps the index within |ascii| in the loop.
bool EqualsASCII(std::u16string_view str, std::string_view ascii) {
  if (str.size() != ascii.size())
    return false;
  for (size_t i = 0; i < str.size(); ++i) {
    if (str[i] != Unit(ascii[i]))
      return false;
  }
  return true;
}

bool StartsWith(std::string_view str,
                std::string_view search_for,
                CompareCase case_sensitivity) {
  return StartsWithT(str, search_for, case_sensitivity);
}
bool StartsWith(std::u16string_view str,
                std::u16string_view search_for,
                CompareCase case_sensitivity) {
  return StartsWithT(str, search_for, case_sensitivity);
}
bool EndsWith(std::string_view str,
              std::string_view search_for,
              CompareCase case_sensitivity) {
  return EndsWithT(str, search_for, case_sensitivity);
}
bool EndsWith(std::u16string_view str,
              std::u16string_view search_for,
              CompareCase case_sensitivity) {
  return EndsWithT(str, search_for, case_sensitivity);
}

// Returns whether anything was cut. |output| is written either way and may be the same string as
// |input|, since the trimmed copy is made before the assignment.
bool TrimString(const std::string& input,
                std::string_view trim_chars,
                std::string* output) {
  return TrimStringT(input, trim_chars, TRIM_ALL, output) != TRIM_NONE;
}

bool TrimString(const string16& input,
                std::u16string_view trim_chars,
                string16* output) {
  return TrimStringT(input, trim_chars, TRIM_ALL, output) != TRIM_NONE;
}

// Returns a view into |input|, so the caller's buffer must outlive it.
std::string_view TrimString(std::string_view input,
                            std::string_view trim_chars,
                            TrimPositions positions) {
  return TrimT(input, trim_chars, positions);
}

TrimPositions TrimWhitespaceASCII(const std::string& input,
                                  TrimPositions positions,
                                  std::string* output) {
  return TrimStringT(input, std::string_view(kWhitespaceASCII), positions,
                     output);
}

std::string_view TrimWhitespaceASCII(std::string_view input,
                                     TrimPositions positions) {
  return TrimT(input, std::string_view(kWhitespaceASCII), positions);
}

// The 8-bit form trims ASCII blanks only; a no-break space encoded in UTF-8 stays. The UTF-16 form
// below removes it.
TrimPositions TrimWhitespace(const std::string& input,
                             TrimPositions positions,
                             std::string* output) {
  return TrimWhitespaceASCII(input, positions, output);
}

TrimPositions TrimWhitespace(const string16& input,
                             TrimPositions positions,
                             string16* output) {
  return TrimStringT(input, std::u16string_view(kWhitespaceUTF16), positions,
                     output);
}

std::string CollapseWhitespaceASCII(const std::string& text,
                                    bool trim_sequences_with_line_breaks) {
  std::string result;
  // Starting as if inside a blank run means leading whitespace adds nothing to the result.
  bool in_whitespace = true;
  bool saw_line_break = false;
  for (char c : text) {
    if (IsAsciiWhitespace(c)) {
      if (!in_whitespace) {
        in_whitespace = true;
        result.push_back(' ');
      }
      if (trim_sequences_with_line_breaks && !saw_line_break &&
          (c == '\n' || c == '\r')) {
        saw_line_break = true;
      }
    } else {
      // A run that held a line break is removed whole: its single space was already written when
      // the run began and is taken back here. With the flag set, "a \n b" becomes "ab"; without
      // it, "a b".
      if (in_whitespace && saw_line_break && !result.empty() &&
          result.back() == ' ') {
        result.pop_back();
      }
      in_whitespace = false;
      saw_line_break = false;
      result.push_back(c);
    }
  }
  // A run at the end has left one space behind, which is dropped whether or not the flag is set.
  if (in_whitespace && !result.empty() && result.back() == ' ')
    result.pop_back();
  return result;
}

bool IsStringASCII(std::string_view str) {
  for (char c : str) {
    // Without Unit, a signed char could never reach 0x80 and the test would never fail a string.
    if (Unit(c) >= 0x80)
      return false;
  }
  return true;
}

bool IsStringASCII(std::u16string_view str) {
  for (char16 c : str) {
    if (c >= 0x80)
      return false;
  }
  return true;
}

// Fails at the first sequence that can't be decoded or whose character is not valid. An empty
// string passes.
bool IsStringUTF8(std::string_view str) {
  for (size_t i = 0; i < str.size(); ++i) {
    uint32_t cp;
    if (!ReadUnicodeCharacter(str.data(), str.size(), &i, &cp) ||
        !IsValidCharacter(cp))
      return false;
  }
  return true;
}

// True for an empty input, whatever the set. An empty set accepts only an empty input.
bool ContainsOnlyChars(std::string_view input, std::string_view characters) {
  return input.find_first_not_of(characters) == std::string_view::npos;
}

bool ContainsOnlyChars(std::u16string_view input,
                       std::u16string_view characters) {
  return input.find_first_not_of(characters) == std::u16string_view::npos;
}

// Matches before |start_offset| are left alone, and an offset beyond the end changes nothing.
void ReplaceSubstringsAfterOffset(std::string* str,
                                  size_t start_offset,
                                  std::string_view find_this,
                                  std::string_view replace_with) {
  DoReplace(str, start_offset, find_this, replace_with, true);
}

void ReplaceSubstringsAfterOffset(string16* str,
                                  size_t start_offset,
                                  std::u16string_view find_this,
                                  std::u16string_view replace_with) {
  DoReplace(str, start_offset, find_this, replace_with, true);
}

void ReplaceFirstSubstringAfterOffset(std::string* str,
                                      size_t start_offset,
                                      std::string_view find_this,
                                      std::string_view replace_with) {
  DoReplace(str, start_offset, find_this, replace_with, false);
}

void ReplaceFirstSubstringAfterOffset(string16* str,
                                      size_t start_offset,
                                      std::u16string_view find_this,
                                      std::u16string_view replace_with) {
  DoReplace(str, start_offset, find_this, replace_with, false);
}

bool RemoveChars(const std::string& input,
                 std::string_view remove_chars,
                 std::string* output) {
  // Removing is replacing with an empty string, so the result is true when at least one character
  // was dropped.
  return ReplaceChars(input, remove_chars, std::string(), output);
}

bool RemoveChars(const string16& input,
                 std::u16string_view remove_chars,
                 string16* output) {
  // Built aside and assigned last, so |input| and |output| may be the same string.
  string16 result;
  bool removed = false;
  for (char16 c : input) {
    if (remove_chars.find(c) != std::u16string_view::npos)
      removed = true;
    else
      result.push_back(c);
  }
  *output = result;
  return removed;
}

// Each character found in |replace_chars| is swapped for the whole of |replace_with|: "a/b" with
// "/" and "--" gives "a--b". Returns true when one was found, even if the text ends up the same.
bool ReplaceChars(const std::string& input,
                  std::string_view replace_chars,
                  const std::string& replace_with,
                  std::string* output) {
  std::string result;
  bool replaced = false;
  for (char c : input) {
    if (replace_chars.find(c) != std::string_view::npos) {
      result.append(replace_with);
      replaced = true;
    } else {
      result.push_back(c);
    }
  }
  *output = result;
  return replaced;
}

std::string JoinString(const std::vector<std::string>& parts,
                       std::string_view separator) {
  return JoinT(parts, separator);
}

string16 JoinString(const std::vector<string16>& parts,
                    std::u16string_view separator) {
  return JoinT(parts, separator);
}

// |offsets| may be null when the positions are not wanted.
std::string ReplaceStringPlaceholders(const std::string& format_string,
                                      const std::vector<std::string>& subst,
                                      std::vector<size_t>* offsets) {
  return ReplacePlaceholdersT(format_string, subst, offsets);
}

string16 ReplaceStringPlaceholders(const string16& format_string,
                                   const std::vector<string16>& subst,
                                   std::vector<size_t>* offsets) {
  return ReplacePlaceholdersT(format_string, subst, offsets);
}

string16 ReplaceStringPlaceholders(const string16& format_string,
                                   const string16& a,
                                   size_t* offset) {
  std::vector<size_t> offsets;
  string16 result =
      ReplacePlaceholdersT(format_string, std::vector<string16>{a}, &offsets);
  // Without any placeholder |offset| is left untouched, so the caller should set it beforehand.
  // With several, it gets the first appearance of the lowest-numbered one.
  if (offset && !offsets.empty())
    *offset = offsets[0];
  return result;
}

// The pattern must cover the whole text, not a part of it: "b*" does not match "abc", but "*b*"
// does.
bool MatchPattern(std::string_view eval, std::string_view pattern) {
  return MatchUnits(Decode(eval.data(), eval.size(), false),
                    Decode(pattern.data(), pattern.size(), true));
}

bool MatchPattern(std::u16string_view eval, std::u16string_view pattern) {
  return MatchUnits(Decode(eval.data(), eval.size(), false),
                    Decode(pattern.data(), pattern.size(), true));
}

}  // namespace base
