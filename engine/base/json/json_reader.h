// Copyright (c) The qv authors.
// JSONReader: parses JSON (RFC 8259) into the value tree, with two
// extensions: "//" and "/* */" comments are skipped, and the escapes "\v" and
// "\xNN" are accepted. Integers that fit in 32 bits become TYPE_INTEGER; all
// other numbers become TYPE_DOUBLE. A UTF-8 byte order mark is skipped.
// Nesting deeper than 100 containers is refused.
//
// Errors carry the line and column (both 1-based) of the offending place:
// "Line: 2, column: 7, Syntax error."

#ifndef BASE_JSON_JSON_READER_H_
#define BASE_JSON_JSON_READER_H_

#include <memory>
#include <string>
#include <string_view>

namespace base {

class Value;

enum JSONParserOptions {
  JSON_PARSE_RFC = 0,
  JSON_ALLOW_TRAILING_COMMAS = 1 << 0,
  // Accepted for compatibility; children are always independent values.
  JSON_DETACHABLE_CHILDREN = 1 << 1,
};

class JSONReader {
 public:
  static const int kStackMaxDepth;

  enum JsonParseError {
    JSON_NO_ERROR = 0,
    JSON_INVALID_ESCAPE,
    JSON_SYNTAX_ERROR,
    JSON_UNEXPECTED_TOKEN,
    JSON_TRAILING_COMMA,
    JSON_TOO_MUCH_NESTING,
    JSON_UNEXPECTED_DATA_AFTER_ROOT,
    JSON_UNSUPPORTED_ENCODING,
    JSON_UNQUOTED_DICTIONARY_KEY,
    JSON_PARSE_ERROR_COUNT
  };

  static const char kInvalidEscape[];
  static const char kSyntaxError[];
  static const char kUnexpectedToken[];
  static const char kTrailingComma[];
  static const char kTooMuchNesting[];
  static const char kUnexpectedDataAfterRoot[];
  static const char kUnsupportedEncoding[];
  static const char kUnquotedDictionaryKey[];

  explicit JSONReader(int options = JSON_PARSE_RFC);
  ~JSONReader();

  // Null on failure.
  static std::unique_ptr<Value> Read(std::string_view json,
                                     int options = JSON_PARSE_RFC);

  // Like Read(); on failure fills whichever out parameters are non-null:
  // the code, the formatted message and the position.
  static std::unique_ptr<Value> ReadAndReturnError(
      std::string_view json,
      int options,
      int* error_code_out,
      std::string* error_msg_out,
      int* error_line_out = nullptr,
      int* error_column_out = nullptr);

  // The bare description of |error_code| ("Syntax error.").
  static std::string ErrorCodeToString(JsonParseError error_code);

  std::unique_ptr<Value> ReadToValue(std::string_view json);

  JsonParseError error_code() const { return error_code_; }
  int error_line() const { return error_line_; }
  int error_column() const { return error_column_; }
  // "Line: L, column: C, <description>", or "" when there was no error.
  std::string GetErrorMessage() const;

 private:
  int options_;
  JsonParseError error_code_;
  int error_line_;
  int error_column_;
};

}  // namespace base

#endif  // BASE_JSON_JSON_READER_H_
