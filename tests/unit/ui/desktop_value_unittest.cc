#include "ui/desktop/desktop_value.h"

#include <string>

#include "gtest/gtest.h"

namespace ui {
namespace {

TEST(DesktopValueTest, RoundTripsThroughJson) {
  DesktopValue value = DesktopValue::Object();
  value.Set("window", 3);
  value.Set("title", "a \"quoted\"\n\x01 t\xC3\xA9xt");
  value.Set("scale", 1.25);
  value.Set("on", true);
  value.Set("none", DesktopValue());
  DesktopValue list = DesktopValue::List();
  list.Append(-5);
  list.Append(static_cast<int64_t>(1) << 40);
  value.Set("list", list);

  std::string json = value.ToJson();
  EXPECT_EQ(0u,
            json.find("{\"window\":3,\"title\":\"a \\\"quoted\\\"\\n\\u0001"))
      << json;
  DesktopValue parsed;
  std::string error;
  ASSERT_TRUE(ParseDesktopJson(json, &parsed, &error)) << error;
  EXPECT_TRUE(parsed.Equals(value));
  EXPECT_EQ(1.25, parsed.Find("scale")->GetDouble());
  EXPECT_EQ(static_cast<int64_t>(1) << 40,
            parsed.Find("list")->items()[1].GetInt());
}

TEST(DesktopValueTest, NumbersCompareByValueAndNonFiniteIsNull) {
  EXPECT_TRUE(DesktopValue(2).Equals(DesktopValue(2.0)));
  EXPECT_FALSE(DesktopValue(2).Equals(DesktopValue("2")));
  EXPECT_EQ("null",
            DesktopValue(std::numeric_limits<double>::quiet_NaN()).ToJson());
  EXPECT_EQ("0.1", DesktopValue(0.1).ToJson());
}

TEST(DesktopValueTest, AcceptsCommentsAndEscapes) {
  DesktopValue parsed;
  std::string error;
  ASSERT_TRUE(ParseDesktopJson(
      "// rules\n[ /* one */ {\"a\": \"\\u00e9\\ud83d\\ude00\"} ]", &parsed,
      &error))
      << error;
  EXPECT_EQ("\xC3\xA9\xF0\x9F\x98\x80",
            parsed.items()[0].Find("a")->GetString());
}

TEST(DesktopValueTest, RefusesMalformedInputWithPosition) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"", "line 1, column 1: unexpected end of input"},
      {"[1,]", "trailing comma"},
      {"{\"a\" 1}", "expected ':'"},
      {"{a: 1}", "object keys must be quoted strings"},
      {"[1] 2", "unexpected data after the root value"},
      {"\"abc", "unterminated string"},
      {"\"\\x\"", "invalid escape sequence"},
      {"\"\\ud800\"", "invalid escape sequence"},
      {"01", "invalid number"},
      {"[\n  tru]", "line 2, column 3: unexpected token"},
      {"/* open", "unterminated comment"},
  };
  for (const auto& c : kCases) {
    DesktopValue out;
    std::string error;
    EXPECT_FALSE(ParseDesktopJson(c.text, &out, &error)) << c.text;
    EXPECT_NE(std::string::npos, error.find(c.error))
        << c.text << " -> " << error;
  }
  // Deep nesting is refused rather than recursed into.
  std::string deep(10000, '[');
  DesktopValue out;
  std::string error;
  EXPECT_FALSE(ParseDesktopJson(deep, &out, &error));
  EXPECT_NE(std::string::npos, error.find("too much nesting"));
}

}  // namespace
}  // namespace ui
