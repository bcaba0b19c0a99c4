// Copyright (c) The qv authors.

#include "base/strings/string_util.h"

#include <string>
#include <vector>

#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"
#include "base/strings/string_tokenizer.h"
#include "base/strings/stringprintf.h"
#include "base/strings/utf_string_conversions.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Case folding covers only the ASCII letters. Bytes of a multi-byte UTF-8 character are compared
// and copied as they are, so \xC3\xA9 and \xC3\x89 stay different even when case is ignored.
TEST(StringUtilTest, StartsEndsWithAndCase) {
  EXPECT_TRUE(
      StartsWith("javascript:x", "javascript:", CompareCase::SENSITIVE));
  EXPECT_FALSE(
      StartsWith("JavaScript:x", "javascript:", CompareCase::SENSITIVE));
  EXPECT_TRUE(StartsWith("JavaScript:x",
                         "javascript:", CompareCase::INSENSITIVE_ASCII));
  // The text is shorter than the prefix: two characters against eleven. It must fail although both
  // of them match.
  EXPECT_FALSE(StartsWith("ja", "javascript:", CompareCase::INSENSITIVE_ASCII));
  // An empty prefix matches any text.
  EXPECT_TRUE(StartsWith("x", "", CompareCase::SENSITIVE));
  EXPECT_TRUE(EndsWith("APP.JS", ".js", CompareCase::INSENSITIVE_ASCII));
  EXPECT_FALSE(EndsWith("APP.JS", ".js", CompareCase::SENSITIVE));
  EXPECT_FALSE(EndsWith("s", ".js", CompareCase::SENSITIVE));
  EXPECT_TRUE(EndsWith(u"file.TXT", u".txt", CompareCase::INSENSITIVE_ASCII));
  EXPECT_TRUE(LowerCaseEqualsASCII("Content-Type", "content-type"));
  // The second text lacks the last letter. Equal lengths are required, so matching up to the
  // shorter end is not enough.
  EXPECT_FALSE(LowerCaseEqualsASCII("Content-Type", "content-typ"));
  EXPECT_TRUE(EqualsCaseInsensitiveASCII("aBc", "AbC"));
  EXPECT_FALSE(EqualsCaseInsensitiveASCII("\xC3\xA9", "\xC3\x89"));
  EXPECT_EQ("abc\xC3\x89", ToLowerASCII("AbC\xC3\x89"));
  EXPECT_EQ("ABC\xC3\xA9", ToUpperASCII("aBc\xC3\xA9"));
}

// The returned value tells which ends really lost whitespace, not which ends the caller asked to
// trim.
TEST(StringUtilTest, Trim) {
  std::string out;
  EXPECT_EQ(TRIM_ALL, TrimWhitespaceASCII(" \t a b \n", TRIM_ALL, &out));
  EXPECT_EQ("a b", out);
  // TRIM_ALL was asked for, but only the front had blanks, so the answer is TRIM_LEADING.
  EXPECT_EQ(TRIM_LEADING, TrimWhitespaceASCII("  a", TRIM_ALL, &out));
  EXPECT_EQ(TRIM_NONE, TrimWhitespaceASCII("a", TRIM_ALL, &out));
  EXPECT_EQ("a  ", std::string(TrimWhitespaceASCII("  a  ", TRIM_LEADING)));
  EXPECT_EQ("", std::string(TrimWhitespaceASCII("   ", TRIM_ALL)));
  // The second argument is a set of characters to strip from both ends. The result is true only if
  // something was removed, which is why "plain" gives false below.
  EXPECT_TRUE(TrimString("'quoted'", "'", &out));
  EXPECT_EQ("quoted", out);
  EXPECT_FALSE(TrimString("plain", "'", &out));
  std::u16string out16;
  // The UTF-16 form knows whitespace beyond ASCII: the no-break space U+00A0 and the ideographic
  // space U+3000 go as well.
  TrimWhitespace(u"\u00a0 x\u3000", TRIM_ALL, &out16);
  EXPECT_EQ(u"x", out16);
  // Each inner run of whitespace shrinks to one blank, and runs at the ends vanish.
  EXPECT_EQ("a b c", CollapseWhitespaceASCII("  a \t b\n\nc  ", false));
  // With true, a run that holds a line break is dropped whole: "\n " between a and b leaves
  // nothing, while the plain blank before c stays.
  EXPECT_EQ("ab c", CollapseWhitespaceASCII("a\n b c", true));
}

TEST(StringUtilTest, Replace) {
  std::string s = "a-b-c-";
  // Offset 2 is the 'b', so the dash at index 1 is kept and those at 3 and 5 are replaced.
  ReplaceSubstringsAfterOffset(&s, 2, "-", "+");
  EXPECT_EQ("a-b+c+", s);
  s = "aaa";
  // Inserted text is not searched again: three matches of one character each become two, which
  // makes six.
  ReplaceSubstringsAfterOffset(&s, 0, "a", "aa");  // No endless growth.
  EXPECT_EQ("aaaaaa", s);
  // An empty search text matches nothing and leaves the string alone. Treating it as a match at
  // every position would insert without need.
  ReplaceSubstringsAfterOffset(&s, 0, "", "x");
  EXPECT_EQ("aaaaaa", s);
  // An offset beyond the six characters is a quiet no-op, not an error.
  ReplaceSubstringsAfterOffset(&s, 100, "a", "x");
  EXPECT_EQ("aaaaaa", s);
  s = "a.b.c";
  ReplaceFirstSubstringAfterOffset(&s, 0, ".", "");
  EXPECT_EQ("ab.c", s);
  std::u16string s16 = u"x y";
  ReplaceSubstringsAfterOffset(&s16, 0, u" ", u"%20");
  EXPECT_EQ(u"x%20y", s16);
  // Here "/\\" is a set of two characters, slash and backslash, and each one found is replaced by
  // itself, not as a pair.
  EXPECT_TRUE(ReplaceChars("a/b\\c", "/\\", "_", &s));
  EXPECT_EQ("a_b_c", s);
  EXPECT_TRUE(RemoveChars("'x y'", "'", &s));
  EXPECT_EQ("x y", s);
  // False reports that there was nothing to remove.
  EXPECT_FALSE(RemoveChars("xy", "'", &s));
  std::u16string r16;
  EXPECT_TRUE(RemoveChars(std::u16string(u"a-b"), u"-", &r16));
  EXPECT_EQ(u"ab", r16);
}

// Placeholders count from 1. A number with no substitution, such as $3 with two given, becomes
// empty text, while a dollar sign followed by no digit stays as written. "$$" yields one dollar
// that is not read again, so "$$1" ends as "$1" and not as "$T".
TEST(StringUtilTest, Placeholders) {
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"<h1>$1</h1><p>$2</p>", "<h1>T</h1><p>M</p>"},
      {"$2 $1 $1", "M T T"},
      {"cost: $$5", "cost: $5"},
      {"$$1", "$1"},
      {"$3 missing", " missing"},
      {"tail $", "tail $"},
      {"$x", "$x"},
      {"$1$2", "TM"},
  };
  std::vector<std::string> subst = {"T", "M"};
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ReplaceStringPlaceholders(c.format, subst, nullptr))
        << c.format;
  // Offsets are ordered by placeholder number, not by place in the text. In "ab-T-M" the $1 value
  // M sits at 5 and the $2 value T at 3, hence {5, 3}.
  std::vector<size_t> offsets;
  EXPECT_EQ("ab-T-M",
            ReplaceStringPlaceholders("ab-$2-$1", {"M", "T"}, &offsets));
  EXPECT_EQ((std::vector<size_t>{5, 3}), offsets);
  // The overload for a single substitution reports one offset, here 3, the length of "hi ".
  size_t offset = 0;
  EXPECT_EQ(u"hi Bob", ReplaceStringPlaceholders(u"hi $1", u"Bob", &offset));
  EXPECT_EQ(3u, offset);
}

// A star matches any run, also an empty one, and a question mark needs exactly one character. That
// means a character and not a byte: the two bytes \xC3\xA9 match a single "?". A backslash makes
// the next star literal. The row with many stars can never match, and a matcher that retries every
// split of the run of a's would take very long to find out.
TEST(StringUtilTest, MatchPattern) {
  const struct {
    const char* eval;
    const char* pattern;
    bool expected;
  } cases[] = {
      {"http://x", "*://*", true},
      {"app://a/b", "*://*", true},
      {"index.html", "*://*", false},
      {"", "*", true},
      {"", "?", false},
      {"abc", "a?c", true},
      {"abc", "a*", true},
      {"abc", "*b", false},
      {"a*c", "a\\*c", true},
      {"abc", "a\\*c", false},
      {"\xC3\xA9", "?", true},
      {"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
      {"Hello", "hello", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, MatchPattern(c.eval, c.pattern))
        << c.eval << " ~ " << c.pattern;
  EXPECT_TRUE(MatchPattern(u"x.txt", u"*.txt"));
}

TEST(StringUtilTest, AsciiUtf8AndChars) {
  EXPECT_TRUE(IsStringASCII("plain"));
  EXPECT_FALSE(IsStringASCII("caf\xC3\xA9"));
  // Being decodable is not enough to be valid: U+FFFE has a well-formed three-byte encoding and is
  // still refused, like overlong forms and surrogates.
  const struct {
    const char* input;
    bool valid;
  } utf8[] = {
      {"", true},
      {"caf\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC3", false},              // Truncated.
      {"\xC0\x80", false},          // Overlong.
      {"\xED\xA0\x80", false},      // Surrogate.
      {"\xF4\x90\x80\x80", false},  // Above U+10FFFF.
      {"\xEF\xBF\xBE", false},      // Noncharacter U+FFFE.
      {"\xFF", false},
  };
  for (const auto& c : utf8)
    EXPECT_EQ(c.valid, IsStringUTF8(c.input)) << c.input;
  EXPECT_TRUE(ContainsOnlyChars("0123", "0123456789"));
  EXPECT_FALSE(ContainsOnlyChars("01a", "0123456789"));
  // Empty text passes for any set, as it holds no character outside it.
  EXPECT_TRUE(ContainsOnlyChars("", "x"));
  EXPECT_EQ("a, b, c", JoinString({"a", "b", "c"}, ", "));
  EXPECT_EQ("", JoinString({}, ","));
  EXPECT_EQ(u"a-b", JoinString(std::vector<std::u16string>{u"a", u"b"}, u"-"));
}

// The output is written on failure too, and callers can see what it holds. Overflow clamps to the
// nearer limit, trailing text leaves the number read so far ("4x" gives 4), and a leading blank is
// skipped but still makes the call fail.
TEST(StringNumberConversionsTest, StringToInt) {
  const struct {
    const char* input;
    int output;
    bool success;
  } cases[] = {
      {"0", 0, true},
      {"42", 42, true},
      {"-2147483648", INT32_MIN, true},
      {"2147483647", INT32_MAX, true},
      {"+7", 7, true},
      {"2147483648", INT32_MAX, false},
      {"-2147483649", INT32_MIN, false},
      {" 42", 42, false},
      {"42 ", 42, false},
      {"4x", 4, false},
      {"", 0, false},
      {"-", 0, false},
      {"0x10", 0, false},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a conversion that left the output untouched would be noticed.
    int output = -99;
    EXPECT_EQ(c.success, StringToInt(c.input, &output)) << c.input;
    EXPECT_EQ(c.output, output) << c.input;
  }
  int64_t i64 = 0;
  // The magnitude is one more than INT64_MAX, so it can't be built as a positive number first and
  // negated afterwards.
  EXPECT_TRUE(StringToInt64("-9223372036854775808", &i64));
  EXPECT_EQ(INT64_MIN, i64);
  unsigned u = 0;
  EXPECT_FALSE(StringToUint("-1", &u));
  size_t sz = 0;
  EXPECT_TRUE(StringToSizeT("123", &sz));
  EXPECT_EQ(123u, sz);
  int from16 = 0;
  EXPECT_TRUE(StringToInt(u"-12", &from16));
  EXPECT_EQ(-12, from16);
}

TEST(StringNumberConversionsTest, StringToDouble) {
  // Only plain decimal notation passes. Words such as "inf" and "nan", hex digits and surrounding
  // blanks fail, and so does "1e999", which is beyond the range of a double.
  const struct {
    const char* input;
    double output;
    bool success;
  } cases[] = {
      {"0", 0, true},      {"1.5", 1.5, true}, {"-2e3", -2000, true},
      {".5", 0.5, true},   {"5.", 5, true},    {"1e", 0, false},
      {" 1", 0, false},    {"1 ", 0, false},   {"inf", 0, false},
      {"nan", 0, false},   {"0x10", 0, false}, {"", 0, false},
      {"1e999", 0, false},
  };
  for (const auto& c : cases) {
    double output = -99;
    EXPECT_EQ(c.success, StringToDouble(c.input, &output)) << c.input;
    // Unlike the integer test, this one leaves open what the output holds after a failure.
    if (c.success) {
      EXPECT_EQ(c.output, output) << c.input;
    }
  }
}

TEST(StringNumberConversionsTest, ToStringAndHex) {
  EXPECT_EQ("-2147483648", IntToString(INT32_MIN));
  EXPECT_EQ("4294967295", UintToString(UINT32_MAX));
  EXPECT_EQ("-9223372036854775808", Int64ToString(INT64_MIN));
  EXPECT_EQ("18446744073709551615", Uint64ToString(UINT64_MAX));
  EXPECT_EQ(u"-5", IntToString16(-5));
  EXPECT_EQ("1.25", DoubleToString(1.25));
  // Numbers of this size are written out in full, while 1.33518e12 in the next check switches to
  // an exponent.
  EXPECT_EQ("1335450000", DoubleToString(1.33545e9));
  EXPECT_EQ("1.33518e+12", DoubleToString(1.33518e12));
  // The text is the short form, not the longer expansion of the binary value nearest to 0.1.
  EXPECT_EQ("0.1", DoubleToString(0.1));
  EXPECT_EQ("01FF7F", HexEncode("\x01\xFF\x7F", 3));
  // Eight digits fill all 32 bits, so "80000000" and "ffffffff" are accepted and come out
  // negative. A ninth significant digit overflows: the call fails and leaves all bits set, which
  // reads as -1.
  const struct {
    const char* input;
    int output;
    bool success;
  } hex[] = {
      {"0", 0, true},
      {"ff", 255, true},
      {"0xFF", 255, true},
      {"7fffffff", INT32_MAX, true},
      {"80000000", INT32_MIN, true},
      {"ffffffff", -1, true},
      {"100000000", -1, false},
      {"0x", 0, false},
      {"g", 0, false},
      {"-1", 0, false},
      {" 1", 1, false},
  };
  for (const auto& c : hex) {
    int output = -99;
    EXPECT_EQ(c.success, HexStringToInt(c.input, &output)) << c.input;
    EXPECT_EQ(c.output, output) << c.input;
  }
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(HexStringToBytes("0aFF", &bytes));
  EXPECT_EQ((std::vector<uint8_t>{0x0a, 0xff}), bytes);
  // Two digits make one byte, so an odd count is refused.
  EXPECT_FALSE(HexStringToBytes("0", &bytes));
  EXPECT_FALSE(HexStringToBytes("zz", &bytes));
}

TEST(StringSplitTest, SplitString) {
  EXPECT_EQ((std::vector<std::string>{"a", "", "b ", " c"}),
            SplitString("a,,b , c", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}),
            SplitString("a,,b , c", ",", TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY));
  // Each character of the separator text splits on its own, so both ';' and ',' cut here.
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}),
            SplitString("a;b,c", ",;", KEEP_WHITESPACE, SPLIT_WANT_ALL));
  // Empty input still counts as one empty piece when all pieces are wanted, and as none when only
  // non-empty ones are.
  EXPECT_EQ((std::vector<std::string>{""}),
            SplitString("", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL));
  EXPECT_TRUE(
      SplitString("", ",", KEEP_WHITESPACE, SPLIT_WANT_NONEMPTY).empty());
  EXPECT_EQ((std::vector<std::string>{"", ""}),
            SplitString(",", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL));
  EXPECT_EQ((std::vector<std::u16string>{u"x", u"y"}),
            SplitString(u"x y", u" ", TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY));
  // The whole "::" is one separator here. Taken as a set of characters it would give an empty
  // piece between the two colons.
  EXPECT_EQ(
      (std::vector<std::string>{"a", "b", "c"}),
      SplitStringUsingSubstr("a::b::c", "::", TRIM_WHITESPACE, SPLIT_WANT_ALL));
  // The older form trims and keeps empty pieces, but "" gives none.
  std::vector<std::string> parts = {"stale"};
  // The old entry must disappear: the output is replaced, not appended to.
  SplitString(std::string(""), '.', &parts);
  EXPECT_TRUE(parts.empty());
  SplitString(std::string("1. 2..3"), '.', &parts);
  EXPECT_EQ((std::vector<std::string>{"1", "2", "", "3"}), parts);
  StringPairs pairs;
  // The piece "c" has no '=', so the call returns false, yet the pairs that could be read are
  // still stored, with blanks trimmed.
  EXPECT_FALSE(SplitStringIntoKeyValuePairs("a=1; b = 2;c", '=', ';', &pairs));
  EXPECT_EQ((StringPairs{{"a", "1"}, {"b", "2"}}), pairs);
}

TEST(StringTokenizerTest, QuotesKeepBlanks) {
  // How a manifest's engine arguments are split: blanks separate, ' quotes.
  const std::string args = "--a  --b='x y' plain 'un closed";
  StringTokenizer t(args, " ");
  // Blanks between quotes do not split, and the quotes stay part of the token. A quote that is
  // never closed runs to the end of the text, so "'un closed" is one token.
  t.set_quote_chars("'");
  std::vector<std::string> tokens;
  // The two blanks after "--a" produce no empty token between them.
  while (t.GetNext())
    tokens.push_back(t.token());
  EXPECT_EQ(
      (std::vector<std::string>{"--a", "--b='x y'", "plain", "'un closed"}),
      tokens);

  const std::string list = "a,b";
  StringTokenizer delims(list, ",");
  // Separators now come back as tokens too. The "!" added below marks those for which
  // token_is_delim() is true.
  delims.set_options(StringTokenizer::RETURN_DELIMS);
  std::vector<std::string> parts;
  while (delims.GetNext())
    parts.push_back(delims.token() + (delims.token_is_delim() ? "!" : ""));
  EXPECT_EQ((std::vector<std::string>{"a", ",!", "b"}), parts);

  const std::string blanks = "   ";
  StringTokenizer none(blanks, " ");
  EXPECT_FALSE(none.GetNext());
}

TEST(StringPrintfTest, FormatsAndGrows) {
  EXPECT_EQ("a 1 b 2.50", StringPrintf("a %d %s %.2f", 1, "b", 2.5));
  // The result has 5001 characters, long enough to show that output is not cut at some small fixed
  // size.
  std::string big(5000, 'x');
  EXPECT_EQ(big + "!", StringPrintf("%s!", big.c_str()));
  std::string out = "pre";
  StringAppendF(&out, "-%03d", 7);
  EXPECT_EQ("pre-007", out);
  // This form replaces what the string held, whereas StringAppendF() above added to it.
  SStringPrintf(&out, "%s", "new");
  EXPECT_EQ("new", out);
}

TEST(UTFConversionsTest, RoundTripsAndReplacement) {
  // The four characters take 1, 2, 3 and 4 bytes in UTF-8. The last lies above U+FFFF and needs
  // two UTF-16 units, so ten bytes correspond to five units.
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::u16string utf16 = u"a\u00e9\u20ac\U0001F600";
  EXPECT_EQ(utf16, UTF8ToUTF16(utf8));
  EXPECT_EQ(utf8, UTF16ToUTF8(utf16));
  EXPECT_EQ(L"a\u00e9\u20ac\U0001F600", UTF8ToWide(utf8));
  EXPECT_EQ(utf8, WideToUTF8(L"a\u00e9\u20ac\U0001F600"));
  EXPECT_EQ(utf16, WideToUTF16(UTF16ToWide(utf16)));

  std::u16string out;
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
  // \xFF escape. A bad byte makes the call return false, but the rest is still converted around
  // U+FFFD.
  EXPECT_FALSE(
      UTF8ToUTF16("a\xFF"
                  "b",
                  3, &out));
  EXPECT_EQ(u"a\ufffdb", out);
  // A character cut short after two of its three bytes gives one replacement character, not one
  // per byte.
  EXPECT_FALSE(UTF8ToUTF16("\xE2\x82", 2, &out));
  EXPECT_EQ(u"\ufffd", out);
  std::string out8;
  // A high surrogate followed by 'y' has no partner. It turns into \xEF\xBF\xBD, the UTF-8 form of
  // U+FFFD, and its neighbours survive.
  const char16_t lone[] = {u'x', 0xD800, u'y'};
  EXPECT_FALSE(UTF16ToUTF8(lone, 3, &out8));
  EXPECT_EQ("x\xEF\xBF\xBDy", out8);
  EXPECT_EQ(u"abc", ASCIIToUTF16("abc"));
  EXPECT_EQ("abc", UTF16ToASCII(u"abc"));
}

}  // namespace
}  // namespace base
