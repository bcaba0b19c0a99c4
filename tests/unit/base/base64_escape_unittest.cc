// Copyright (c) The qv authors.

#include <string.h>

#include <string>

#include "base/base64.h"
#include "base/strings/escape.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Checks Base64 coding and the URL and HTML escaping helpers against fixed expected strings, using
// tables where many inputs go through the same call. The tests share no state and can run in any
// order.
TEST(Base64Test, EncodeDecode) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"Unable to find qv.pak.\n", "VW5hYmxlIHRvIGZpbmQgcXYucGFrLgo="},
      {"\xFF\xFE\x00", "//4A"},
  };
  for (const auto& c : cases) {
    // The last case holds a zero byte, where strlen would stop at 2, so a leading 0xFF selects the
    // length 3 instead. Its bits split into 63, 63, 56 and 0, which gives "//4A".
    std::string plain(c.plain, c.plain[0] == '\xFF' ? 3 : strlen(c.plain));
    std::string encoded, decoded;
    Base64Encode(plain, &encoded);
    EXPECT_EQ(c.encoded, encoded);
    EXPECT_TRUE(Base64Decode(encoded, &decoded)) << c.encoded;
    EXPECT_EQ(plain, decoded);
  }
  std::string decoded;
  EXPECT_TRUE(Base64Decode("Zm8", &decoded));  // Padding may be left out.
  EXPECT_EQ("fo", decoded);
}

// Covers wrong lengths, misplaced or surplus padding, and foreign characters, whitespace included.
// "Zh==" has valid characters, but h is 33, whose low four bits are not zero and belong to no
// output byte; g in "Zg==" is 32 and leaves none. A failed decode must not alter the output
// string.
TEST(Base64Test, RejectsBadInput) {
  const char* bad[] = {"Z",     "Zg=",  "Zg===", "Z=g=", "Zm9v!",
                       "Zm 9v", "Zh==", "====",  "Zm9\n"};
  for (const char* input : bad) {
    std::string decoded = "unchanged";
    EXPECT_FALSE(Base64Decode(input, &decoded)) << input;
    EXPECT_EQ("unchanged", decoded) << input;
  }
}

// The flag picks "+" or "%20" for a space. A literal plus becomes "%2B" so that it cannot be read
// back as a space.
TEST(EscapeTest, QueryParamValue) {
  EXPECT_EQ("a+b%26c%3Dd", EscapeQueryParamValue("a b&c=d", true));
  EXPECT_EQ("a%20b", EscapeQueryParamValue("a b", false));
  EXPECT_EQ("AZaz09-_.!~*'()", EscapeQueryParamValue("AZaz09-_.!~*'()", true));
  EXPECT_EQ("%3Ch1%3E%23%25%2F%3F%C3%A9%0A",
            EscapeQueryParamValue("<h1>#%/?\xC3\xA9\n", false));
  EXPECT_EQ("%2B", EscapeQueryParamValue("+", true));
}

// A path keeps its "/", ";" and "=", while form data escapes "=" as well.
TEST(EscapeTest, PathAndForm) {
  EXPECT_EQ("/a%20b/c%23d%3F%25/x;y=z", EscapePath("/a b/c#d?%/x;y=z"));
  EXPECT_EQ("%C3%A9", EscapePath("\xC3\xA9"));
  EXPECT_EQ("a+b%26%3D%2B", EscapeUrlEncodedData("a b&=+", true));
  EXPECT_EQ("a%20b", EscapeUrlEncodedData("a b", false));
  EXPECT_EQ("a%C3%A9 ", EscapeNonASCII("a\xC3\xA9 "));
}

TEST(EscapeTest, ForHTML) {
  EXPECT_EQ("&lt;b&gt; &amp; &quot;x&quot; &#39;y&#39;",
            EscapeForHTML("<b> & \"x\" 'y'"));
  EXPECT_EQ(u"&lt;&amp;", EscapeForHTML(u"<&"));
}

// NORMAL decodes letters and UTF-8 bytes but leaves spaces, separators and URL syntax escaped
// until their own rule is given. Malformed escapes pass through as they are, and "%00" stays
// escaped even where "%01" is decoded.
TEST(EscapeTest, UnescapeRules) {
  typedef UnescapeRule R;
  const struct {
    const char* input;
    R::Type rules;
    const char* output;
  } cases[] = {
      {"%41%62c", R::NORMAL, "Abc"},
      {"%41", R::NONE, "%41"},
      {"a%20b", R::NORMAL, "a%20b"},
      {"a%20b", R::SPACES, "a b"},
      {"a%2Fb%5Cc", R::NORMAL, "a%2Fb%5Cc"},
      {"a%2Fb%5Cc", R::SPACES | R::URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS,
       "a%2Fb%5Cc"},
      {"a%2Fb%5Cc", R::PATH_SEPARATORS, "a/b\\c"},
      {"a%2fb", R::URL_SPECIAL_CHARS, "a/b"},
      {"%23%3F%26%3D%25", R::NORMAL, "%23%3F%26%3D%25"},
      {"%23%3F%26%3D%25", R::URL_SPECIAL_CHARS_EXCEPT_PATH_SEPARATORS, "#?&=%"},
      {"%00%01", R::URL_SPECIAL_CHARS | R::SPOOFING_AND_CONTROL_CHARS,
       "%00\x01"},
      {"%C3%A9", R::NORMAL, "\xC3\xA9"},
      {"a+b", R::NORMAL, "a+b"},
      {"a+b", R::REPLACE_PLUS_WITH_SPACE, "a b"},
      {"%", R::NORMAL, "%"},
      {"%4", R::NORMAL, "%4"},
      {"%zz%4g", R::NORMAL, "%zz%4g"},
      {"%2541", R::NORMAL, "%2541"},
      {"%2541", R::URL_SPECIAL_CHARS, "%41"},  // One level only.
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.output, UnescapeURLComponent(c.input, c.rules)) << c.input;
  EXPECT_EQ(u"caf\u00e9 x",
            UnescapeAndDecodeUTF8URLComponent("caf%C3%A9%20x", R::SPACES));
  // The byte FF cannot occur in UTF-8, so its escape is kept in the decoded text.
  EXPECT_EQ(u"bad%FF", UnescapeAndDecodeUTF8URLComponent("bad%FF", R::NORMAL));
  EXPECT_EQ(u"\u00e9/",
            UnescapeURLComponent(u"%C3%A9%2F", R::URL_SPECIAL_CHARS));
}

}  // namespace
}  // namespace base
