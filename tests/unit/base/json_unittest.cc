// Copyright (c) The qv authors.

#include <cmath>
#include <memory>
#include <string>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_file_value_serializer.h"
#include "base/json/json_reader.h"
#include "base/json/json_string_value_serializer.h"
#include "base/json/json_writer.h"
#include "base/json/string_escape.h"
#include "base/values.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Checks the JSON parser, the writer and the file and string serializers against exact text, error
// codes and messages. Most cases turn a value into compact text, or parse text first and write the
// resulting tree back, so one string comparison covers both how input was understood and how
// output is normalised. Failures are checked separately, through the reader's code and message
// with their one-based line and column. Serializer tests use a temporary directory and expect
// parser errors to come through the same out parameters as file errors.
std::string Write(const Value& value, int options = 0) {
  std::string json;
  EXPECT_TRUE(JSONWriter::WriteWithOptions(value, options, &json));
  return json;
}

// The options go to the reader alone; the writer runs with its defaults. A failed parse becomes
// "<error>", which no written JSON can equal, so a table entry or a caller can expect failure with
// the same string comparison.
std::string RoundTrip(const std::string& json, int options = 0) {
  std::unique_ptr<Value> value = JSONReader::Read(json, options);
  if (!value)
    return "<error>";
  return Write(*value);
}

// The second column is the normalised form, not an echo. A fraction or exponent makes a number a
// double, so 1e2 comes back as 100.0, while -0 is read as an integer and loses its sign. Repeated
// keys keep the last value and keys come out sorted, so b:1, a:2, b:3 gives a:2, b:3. A dotted key
// stays one key instead of becoming a path.
TEST(JSONReaderTest, ValidInputs) {
  const struct {
    const char* input;
    const char* written;
  } cases[] = {
      {"null", "null"},
      {" true ", "true"},
      {"false", "false"},
      {"42", "42"},
      {"-0", "0"},
      {"-2147483648", "-2147483648"},
      {"2147483648", "2147483648.0"},  // Too big for int: a double.
      {"1.5", "1.5"},
      {"1.0", "1.0"},
      {"1e2", "100.0"},
      {"-1.5E-3", "-0.0015"},
      {"0.1", "0.1"},
      {"1e300", "1e+300"},
      {"\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
       "\"a\\\"b\\\\c/d\\b\\f\\n\\r\\t\""},
      {"\"\\u00e9\\u20AC\"", "\"\xC3\xA9\xE2\x82\xAC\""},
      {"\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
      {"\"\xF0\x9F\x98\x80\"", "\"\xF0\x9F\x98\x80\""},
      {"\"\\u0000x\"", "\"\\u0000x\""},
      {"\"<\\/script>\"", "\"\\u003C/script>\""},
      {"[]", "[]"},
      {"{}", "{}"},
      {"[1, [2, [3]], {\"k\": [true]}]", "[1,[2,[3]],{\"k\":[true]}]"},
      {"{\"b\": 1, \"a\": 2, \"b\": 3}", "{\"a\":2,\"b\":3}"},
      {"{\"a.b\": 1}", "{\"a.b\":1}"},
      {"\xEF\xBB\xBF{\"bom\": 1}", "{\"bom\":1}"},
      {"// comment\n[1, /* inner */ 2] // end", "[1,2]"},
      {"/* multi\nline */ {\"a\" /*x*/ : /*y*/ 1}", "{\"a\":1}"},
      {"\"\\x41\\v\"", "\"A\\u000B\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.written, RoundTrip(c.input)) << c.input;
}

// Columns count from one and point at the offending place, which depends on the error. A trailing
// comma is reported at the closing bracket: in [1,] that is column 4. A bad escape is reported at
// its backslash, and an unterminated string one past the end, so a quote plus "open" gives column
// 6. An out-of-range number or an unclosed comment is reported where it starts.
TEST(JSONReaderTest, MalformedInputs) {
  const struct {
    const char* input;
    JSONReader::JsonParseError code;
    const char* message;
  } cases[] = {
      {"", JSONReader::JSON_UNEXPECTED_TOKEN,
       "Line: 1, column: 1, Unexpected token."},
      {"[1,]", JSONReader::JSON_TRAILING_COMMA,
       "Line: 1, column: 4, Trailing comma not allowed."},
      {"{\"a\": 1,\n }", JSONReader::JSON_TRAILING_COMMA,
       "Line: 2, column: 2, Trailing comma not allowed."},
      {"{a: 1}", JSONReader::JSON_UNQUOTED_DICTIONARY_KEY,
       "Line: 1, column: 2, Dictionary keys must be quoted."},
      {"{\"a\" 1}", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 6, Syntax error."},
      {"[1 2]", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 4, Syntax error."},
      {"[1,\n  tru]", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 2, column: 3, Syntax error."},
      {"\"\\q\"", JSONReader::JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"\"\\ud83d\"", JSONReader::JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"\"\\ude00\"", JSONReader::JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"\"\\u12\"", JSONReader::JSON_INVALID_ESCAPE,
       "Line: 1, column: 2, Invalid escape sequence."},
      {"\"a\xFF\"", JSONReader::JSON_UNSUPPORTED_ENCODING,
       "Line: 1, column: 3, Unsupported encoding. JSON must be UTF-8."},
      {"\"\xC0\xAF\"", JSONReader::JSON_UNSUPPORTED_ENCODING,
       "Line: 1, column: 2, Unsupported encoding. JSON must be UTF-8."},
      {"[1] 2", JSONReader::JSON_UNEXPECTED_DATA_AFTER_ROOT,
       "Line: 1, column: 5, Unexpected data after root element."},
      {"]", JSONReader::JSON_UNEXPECTED_TOKEN,
       "Line: 1, column: 1, Unexpected token."},
      {"01", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 2, Syntax error."},
      {"-", JSONReader::JSON_SYNTAX_ERROR, "Line: 1, column: 2, Syntax error."},
      {"1.", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 3, Syntax error."},
      {"1e400", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 1, Syntax error."},
      {"\"open", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 6, Syntax error."},
      {"/* open", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 1, Syntax error."},
      {"[1] /", JSONReader::JSON_SYNTAX_ERROR,
       "Line: 1, column: 5, Syntax error."},
      {"NaN", JSONReader::JSON_UNEXPECTED_TOKEN,
       "Line: 1, column: 1, Unexpected token."},
  };
  for (const auto& c : cases) {
    // Starting at -1 lets the comparison below expose a failure path that returns null without
    // storing a code.
    int code = -1;
    std::string message;
    EXPECT_EQ(nullptr, JSONReader::ReadAndReturnError(c.input, JSON_PARSE_RFC,
                                                      &code, &message))
        << c.input;
    EXPECT_EQ(c.code, code) << c.input;
    // The full message is compared, so a change to the wording, or to how line and column are
    // counted, shows up here.
    EXPECT_EQ(c.message, message) << c.input;
  }
}

TEST(JSONReaderTest, TrailingCommasWhenAllowed) {
  // The extra comma leaves nothing behind in the tree: the result is a list of one element, not
  // one with a null at the end.
  EXPECT_EQ("[1]", RoundTrip("[1,]", JSON_ALLOW_TRAILING_COMMAS));
  EXPECT_EQ("{\"a\":1}", RoundTrip("{\"a\":1,}", JSON_ALLOW_TRAILING_COMMAS));
  // Only one, and never in place of a value.
  EXPECT_EQ("<error>", RoundTrip("[1,,]", JSON_ALLOW_TRAILING_COMMAS));
  EXPECT_EQ("<error>", RoundTrip("[,]", JSON_ALLOW_TRAILING_COMMAS));
}

// The limit is 100 levels. The first input opens exactly 100 lists and parses; one more is
// refused.
TEST(JSONReaderTest, NestingLimit) {
  std::string ok = std::string(100, '[') + std::string(100, ']');
  EXPECT_NE(nullptr, JSONReader::Read(ok));
  std::string deep = std::string(101, '[') + std::string(101, ']');
  int code = 0;
  std::string message;
  EXPECT_EQ(nullptr, JSONReader::ReadAndReturnError(deep, JSON_PARSE_RFC, &code,
                                                    &message));
  // The error is placed on the bracket that goes over the limit. With 101 opening brackets on one
  // line, that is column 101.
  EXPECT_EQ(JSONReader::JSON_TOO_MUCH_NESTING, code);
  EXPECT_EQ("Line: 1, column: 101, Too much nesting.", message);
  // Far deeper input is refused as quickly, without deep recursion.
  std::string hostile(1000000, '[');
  EXPECT_EQ(nullptr, JSONReader::Read(hostile));
  // Repeats the depth check with dictionaries, using 200 opened objects that have no innermost
  // value and no closing braces.
  std::string dicts;
  for (int i = 0; i < 200; ++i)
    dicts += "{\"a\":";
  EXPECT_EQ(nullptr, JSONReader::Read(dicts));
}

// Two sweeps over one document that mixes numbers, literals, escapes, a surrogate pair, a comment
// and nested containers, so that cuts and changed bytes land in many different parser states.
TEST(JSONReaderTest, TruncatedAndMutatedInputsNeverCrash) {
  const std::string doc =
      "{\"name\": \"app\", \"list\": [1, 2.5, -3e2, true, null, \"\\u00e9\"],"
      " /* c */ \"nested\": {\"deep\": [[{\"x\": \"\\ud83d\\ude00\"}]]}}";
  // The document must be valid to begin with; otherwise each prefix below would fail for the wrong
  // reason and prove nothing.
  ASSERT_NE(nullptr, JSONReader::Read(doc));
  // The full length is left out because the whole document does parse.
  for (size_t len = 0; len < doc.size(); ++len) {
    // No prefix of a single object is itself valid.
    EXPECT_EQ(nullptr, JSONReader::Read(doc.substr(0, len))) << len;
  }
  // Structural characters, comment starters, a NUL, a byte that cannot occur in UTF-8 and a
  // newline. The NUL reaches the reader because the text travels as a std::string with its own
  // length.
  const char kNoise[] = {'\0', '"', '\\', '{', '}', '[',    ']',
                         ',',  ':', '/',  '*', 'x', '\xFF', '\n'};
  for (size_t pos = 0; pos < doc.size(); ++pos) {
    for (char noise : kNoise) {
      std::string mutated = doc;
      // Overwriting keeps the length the same, so only one byte differs from the valid document at
      // a time.
      mutated[pos] = noise;
      int code = 0;
      std::string message;
      std::unique_ptr<Value> value = JSONReader::ReadAndReturnError(
          mutated, JSON_PARSE_RFC, &code, &message);
      // Some mutations still give valid JSON, such as an x in place of a letter inside "app", so
      // success is accepted here and only failures are inspected.
      if (!value) {
        // A null result must come with a nonzero code and a message that starts with a position.
        EXPECT_NE(0, code);
        EXPECT_EQ(0u, message.find("Line: ")) << message;
      }
    }
  }
}

// Uses one reader twice, success first, so the second half also shows that the error state follows
// the latest call.
TEST(JSONReaderTest, ReaderInstanceReportsError) {
  JSONReader reader;
  EXPECT_NE(nullptr, reader.ReadToValue("[1]"));
  EXPECT_EQ(JSONReader::JSON_NO_ERROR, reader.error_code());
  EXPECT_EQ("", reader.GetErrorMessage());
  EXPECT_EQ(nullptr, reader.ReadToValue("[1,"));
  // The input ends after the comma with no closing bracket, so this is an unexpected token and not
  // a trailing comma. The text has three characters, and the error sits one past them, at column
  // 4.
  EXPECT_EQ(JSONReader::JSON_UNEXPECTED_TOKEN, reader.error_code());
  EXPECT_EQ(1, reader.error_line());
  EXPECT_EQ(4, reader.error_column());
  // The static lookup returns the bare text; the position prefix belongs to a reader's own
  // message.
  EXPECT_EQ("Syntax error.",
            JSONReader::ErrorCodeToString(JSONReader::JSON_SYNTAX_ERROR));
}

// Each value is written twice, with and without the option that drops the mark of a double. By
// default 1.0 keeps its ".0" so that it reads back as a double; with the option it becomes 1. For
// 1e15 the option gives plain digits, while 1e21, which does not fit in a 64-bit integer, keeps
// its exponent in both columns.
TEST(JSONWriterTest, Doubles) {
  const struct {
    double value;
    const char* json;
    const char* omitted;
  } cases[] = {
      {1.0, "1.0", "1"},
      {-1.0, "-1.0", "-1"},
      {0.5, "0.5", "0.5"},
      {-0.25, "-0.25", "-0.25"},
      {1e15, "1e+15", "1000000000000000"},
      {1e21, "1e+21", "1e+21"},
      {1.5e-7, "1.5e-7", "1.5e-7"},
      {0.001, "0.001", "0.001"},
      {0.1, "0.1", "0.1"},
      {123456789.0, "123456789.0", "123456789"},
  };
  for (const auto& c : cases) {
    FundamentalValue value(c.value);
    EXPECT_EQ(c.json, Write(value)) << c.value;
    EXPECT_EQ(c.omitted,
              Write(value, JSONWriter::OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION))
        << c.value;
  }
  // JSON has no notation for NaN. The writer substitutes null and still reports success, which the
  // helper checks.
  FundamentalValue nan(std::nan(""));
  EXPECT_EQ("null", Write(nan));
}

// Keys are inserted as s, l, n, e and expected as e, l, n, s, so the output order does not depend
// on insertion.
TEST(JSONWriterTest, PrettyPrintAndEscapes) {
  DictionaryValue dict;
  dict.SetString("s", "line\nquote\"<tab>\t\x01");
  auto list = std::make_unique<ListValue>();
  list->AppendInteger(1);
  list->AppendBoolean(false);
  // The dictionary takes ownership through the move, so the list must be filled before this point.
  dict.Set("l", std::move(list));
  dict.Set("n", Value::CreateNullValue());
  dict.Set("e", std::make_unique<DictionaryValue>());
  EXPECT_EQ(
      "{\"e\":{},\"l\":[1,false],\"n\":null,"
      "\"s\":\"line\\nquote\\\"\\u003Ctab>\\t\\u0001\"}",
      Write(dict));
  // The pretty layout indents by three spaces, keeps the list on one line, puts a blank line
  // inside an empty dictionary and ends with a newline. Compact output has none of these.
  EXPECT_EQ(
      "{\n"
      "   \"e\": {\n"
      "\n"
      "   },\n"
      "   \"l\": [ 1, false ],\n"
      "   \"n\": null,\n"
      "   \"s\": \"line\\nquote\\\"\\u003Ctab>\\t\\u0001\"\n"
      "}\n",
      Write(dict, JSONWriter::OPTIONS_PRETTY_PRINT));

  // Invalid UTF-8 becomes U+FFFD.
  StringValue bad("a\xFF");
  EXPECT_EQ("\"a\xEF\xBF\xBD\"", Write(bad));
  // U+2028 is legal inside a JSON string but was long treated as a line terminator in JavaScript
  // source, so it is expected in escaped form.
  EXPECT_EQ("\"\\u2028\"", GetQuotedJSONString("\xE2\x80\xA8"));
}

// Binary data has no JSON form. By default one such element makes the whole write fail; with the
// option it is skipped, leaving neither a null nor a stray comma.
TEST(JSONWriterTest, BinaryValues) {
  ListValue list;
  list.AppendInteger(1);
  list.Append(BinaryValue::CreateWithCopiedBuffer("ab", 2));
  std::string json;
  EXPECT_FALSE(JSONWriter::Write(list, &json));
  // The same output string is reused, so the exact comparison would also reveal text left over
  // from the failed call.
  EXPECT_TRUE(JSONWriter::WriteWithOptions(
      list, JSONWriter::OPTIONS_OMIT_BINARY_VALUES, &json));
  EXPECT_EQ("[1]", json);
}

// Compares trees instead of text, so types count as well. 3.0 must be written with its fraction,
// or it would read back as an integer, and 5e-324, the smallest positive double, must not collapse
// to zero.
TEST(JSONWriterTest, RoundTripKeepsTypes) {
  DictionaryValue dict;
  dict.SetInteger("i", -7);
  dict.SetDouble("d", 3.0);
  dict.SetDouble("tiny", 5e-324);
  dict.SetString("u", "\xE2\x82\xAC \xF0\x9F\x98\x80");
  dict.SetBoolean("b", true);
  std::string json = Write(dict);
  std::unique_ptr<Value> back = JSONReader::Read(json);
  ASSERT_NE(nullptr, back);
  EXPECT_TRUE(back->Equals(&dict)) << json;
}

// Noncharacters are Unicode scalar values like any other: read from an
// escape, written raw, and read back raw (found by the JSON fuzzer).
TEST(JSONWriterTest, NoncharactersRoundTrip) {
  // The last literal is a surrogate pair: 0x10000 plus 0x3F shifted left by 10 plus 0x3FF gives
  // U+1FFFF. The literals also mix upper and lower case hex digits.
  for (const char* json :
       {"\"\\ufDDD\"", "\"\\uFFFE\\uFFFF\"", "\"\\uD83F\\uDFFF\""}) {
    std::unique_ptr<Value> value = JSONReader::Read(json);
    ASSERT_NE(nullptr, value) << json;
    std::string written = Write(*value);
    std::unique_ptr<Value> back = JSONReader::Read(written);
    ASSERT_NE(nullptr, back) << written;
    EXPECT_TRUE(back->Equals(value.get())) << written;
  }
}

// Goes from file errors to parse errors to success, reusing one code and message pair, so each
// failing call has to overwrite what the previous one stored.
TEST(JSONFileValueDeserializerTest, FileErrorsAndParseErrors) {
  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  int code = 0;
  std::string message;

  JSONFileValueDeserializer missing(dir.path().Append("none.json"));
  EXPECT_EQ(nullptr, missing.Deserialize(&code, &message));
  EXPECT_EQ(JSONFileValueDeserializer::JSON_NO_SUCH_FILE, code);
  EXPECT_EQ("File doesn't exist.", message);

  // A directory exists but cannot be read as a file, which separates this code from the one for a
  // missing path.
  JSONFileValueDeserializer folder(dir.path());
  EXPECT_EQ(nullptr, folder.Deserialize(&code, &message));
  EXPECT_EQ(JSONFileValueDeserializer::JSON_CANNOT_READ_FILE, code);
  EXPECT_EQ("Can't read file.", message);

  FilePath broken = dir.path().Append("broken.json");
  ASSERT_TRUE(WriteFile(broken, std::string("{\n  \"a\": 1,\n}")));
  JSONFileValueDeserializer parse(broken);
  EXPECT_EQ(nullptr, parse.Deserialize(&code, &message));
  EXPECT_EQ(JSONReader::JSON_TRAILING_COMMA, code);
  EXPECT_EQ("Line: 3, column: 1, Trailing comma not allowed.", message);
  // The same deserializer is used again on the unchanged file; only the flag turns the failure
  // into a success.
  parse.set_allow_trailing_comma(true);
  EXPECT_NE(nullptr, parse.Deserialize(&code, &message));

  FilePath good = dir.path().Append("good.json");
  DictionaryValue dict;
  dict.SetString("name", "x");
  ASSERT_TRUE(JSONFileValueSerializer(good).Serialize(dict));
  // Null out parameters are accepted when the caller does not want the error details.
  std::unique_ptr<Value> back =
      JSONFileValueDeserializer(good).Deserialize(nullptr, nullptr);
  ASSERT_NE(nullptr, back);
  EXPECT_TRUE(back->Equals(&dict));

  std::string text;
  // The serializer writes into the caller's string, which therefore has to stay alive for as long
  // as it is used.
  JSONStringValueSerializer to_string(&text);
  EXPECT_TRUE(to_string.Serialize(dict));
  EXPECT_EQ("{\"name\":\"x\"}", text);
  JSONStringValueDeserializer from_string("[1,");
  EXPECT_EQ(nullptr, from_string.Deserialize(&code, &message));
  EXPECT_EQ("Line: 1, column: 4, Unexpected token.", message);
}

}  // namespace
}  // namespace base
