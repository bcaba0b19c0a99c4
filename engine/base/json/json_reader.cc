// Copyright (c) The qv authors.

#include "base/json/json_reader.h"

#include <cmath>

#include "base/strings/string_number_conversions.h"
#include "base/strings/string_util.h"
#include "base/strings/stringprintf.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"

namespace base {

namespace {

// A recursive-descent parser over bytes. Recursion depth is bounded by
// kStackMaxDepth, so hostile input cannot exhaust the stack.
class Parser {
 public:
  Parser(std::string_view input, int options)
      : input_(input), options_(options) {}

  std::unique_ptr<Value> Parse() {
    // A UTF-8 byte order mark is allowed and skipped.
    if (input_.size() >= 3 && input_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      pos_ = 3;
      line_start_ = 3;
    }
    std::unique_ptr<Value> root = ParseValue();
    if (!root)
      return nullptr;
    if (!SkipWhitespaceAndComments())
      return nullptr;
    if (pos_ != input_.size()) {
      ReportError(JSONReader::JSON_UNEXPECTED_DATA_AFTER_ROOT);
      return nullptr;
    }
    return root;
  }

  JSONReader::JsonParseError error_code() const { return error_code_; }
  int error_line() const { return error_line_; }
  int error_column() const { return error_column_; }

 private:
  bool AtEnd() const { return pos_ >= input_.size(); }
  char Peek() const { return AtEnd() ? '\0' : input_[pos_]; }

  void ReportError(JSONReader::JsonParseError code) {
    ReportErrorAt(code, pos_);
  }

  void ReportErrorAt(JSONReader::JsonParseError code, size_t position) {
    if (error_code_ != JSONReader::JSON_NO_ERROR)
      return;
    error_code_ = code;
    error_line_ = line_;
    // Columns count bytes from the start of the line, from 1.
    error_column_ = static_cast<int>(position - line_start_) + 1;
  }

  void NewLineAt(size_t newline_index) {
    ++line_;
    line_start_ = newline_index + 1;
  }

  // False (with an error) for an unterminated or malformed comment.
  bool SkipWhitespaceAndComments() {
    while (!AtEnd()) {
      char c = input_[pos_];
      if (c == '\n') {
        NewLineAt(pos_);
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/') {
        if (pos_ + 1 >= input_.size()) {
          ReportError(JSONReader::JSON_SYNTAX_ERROR);
          return false;
        }
        char next = input_[pos_ + 1];
        if (next == '/') {
          pos_ += 2;
          while (!AtEnd() && input_[pos_] != '\n' && input_[pos_] != '\r')
            ++pos_;
        } else if (next == '*') {
          size_t comment_start = pos_;
          pos_ += 2;
          bool closed = false;
          while (pos_ + 1 < input_.size()) {
            if (input_[pos_] == '*' && input_[pos_ + 1] == '/') {
              pos_ += 2;
              closed = true;
              break;
            }
            if (input_[pos_] == '\n')
              NewLineAt(pos_);
            ++pos_;
          }
          if (!closed) {
            pos_ = input_.size();
            ReportErrorAt(JSONReader::JSON_SYNTAX_ERROR, comment_start);
            return false;
          }
        } else {
          ReportError(JSONReader::JSON_SYNTAX_ERROR);
          return false;
        }
      } else {
        break;
      }
    }
    return true;
  }

  std::unique_ptr<Value> ParseValue() {
    if (!SkipWhitespaceAndComments())
      return nullptr;
    if (AtEnd()) {
      ReportError(JSONReader::JSON_UNEXPECTED_TOKEN);
      return nullptr;
    }
    char c = input_[pos_];
    switch (c) {
      case '{':
        return ParseDictionary();
      case '[':
        return ParseList();
      case '"': {
        std::string str;
        if (!ParseString(&str))
          return nullptr;
        return std::make_unique<StringValue>(str);
      }
      case 't':
        return ParseLiteral("true", std::make_unique<FundamentalValue>(true));
      case 'f':
        return ParseLiteral("false", std::make_unique<FundamentalValue>(false));
      case 'n':
        return ParseLiteral("null", Value::CreateNullValue());
      default:
        if (c == '-' || IsAsciiDigit(c))
          return ParseNumber();
        ReportError(JSONReader::JSON_UNEXPECTED_TOKEN);
        return nullptr;
    }
  }

  std::unique_ptr<Value> ParseLiteral(const char* literal,
                                      std::unique_ptr<Value> value) {
    std::string_view word(literal);
    if (input_.compare(pos_, word.size(), word) != 0) {
      ReportError(JSONReader::JSON_SYNTAX_ERROR);
      return nullptr;
    }
    pos_ += word.size();
    return value;
  }

  bool EnterContainer() {
    if (++depth_ > JSONReader::kStackMaxDepth) {
      ReportError(JSONReader::JSON_TOO_MUCH_NESTING);
      return false;
    }
    return true;
  }

  std::unique_ptr<Value> ParseList() {
    if (!EnterContainer())
      return nullptr;
    ++pos_;  // '['
    auto list = std::make_unique<ListValue>();
    if (!SkipWhitespaceAndComments())
      return nullptr;
    if (Peek() == ']') {
      ++pos_;
      --depth_;
      return list;
    }
    for (;;) {
      std::unique_ptr<Value> item = ParseValue();
      if (!item)
        return nullptr;
      list->Append(std::move(item));
      if (!SkipWhitespaceAndComments())
        return nullptr;
      char c = Peek();
      if (c == ']') {
        ++pos_;
        break;
      }
      if (c != ',') {
        ReportError(JSONReader::JSON_SYNTAX_ERROR);
        return nullptr;
      }
      ++pos_;
      if (!SkipWhitespaceAndComments())
        return nullptr;
      if (Peek() == ']') {
        if (!(options_ & JSON_ALLOW_TRAILING_COMMAS)) {
          ReportError(JSONReader::JSON_TRAILING_COMMA);
          return nullptr;
        }
        ++pos_;
        break;
      }
    }
    --depth_;
    return list;
  }

  std::unique_ptr<Value> ParseDictionary() {
    if (!EnterContainer())
      return nullptr;
    ++pos_;  // '{'
    auto dict = std::make_unique<DictionaryValue>();
    if (!SkipWhitespaceAndComments())
      return nullptr;
    if (Peek() == '}') {
      ++pos_;
      --depth_;
      return dict;
    }
    for (;;) {
      if (Peek() != '"') {
        ReportError(AtEnd() ? JSONReader::JSON_SYNTAX_ERROR
                            : JSONReader::JSON_UNQUOTED_DICTIONARY_KEY);
        return nullptr;
      }
      std::string key;
      if (!ParseString(&key))
        return nullptr;
      if (!SkipWhitespaceAndComments())
        return nullptr;
      if (Peek() != ':') {
        ReportError(JSONReader::JSON_SYNTAX_ERROR);
        return nullptr;
      }
      ++pos_;
      std::unique_ptr<Value> value = ParseValue();
      if (!value)
        return nullptr;
      // Keys are literal: a dotted key is not a path.
      dict->SetWithoutPathExpansion(key, std::move(value));
      if (!SkipWhitespaceAndComments())
        return nullptr;
      char c = Peek();
      if (c == '}') {
        ++pos_;
        break;
      }
      if (c != ',') {
        ReportError(JSONReader::JSON_SYNTAX_ERROR);
        return nullptr;
      }
      ++pos_;
      if (!SkipWhitespaceAndComments())
        return nullptr;
      if (Peek() == '}') {
        if (!(options_ & JSON_ALLOW_TRAILING_COMMAS)) {
          ReportError(JSONReader::JSON_TRAILING_COMMA);
          return nullptr;
        }
        ++pos_;
        break;
      }
    }
    --depth_;
    return dict;
  }

  bool ReadHex(size_t digits, uint32_t* out) {
    if (pos_ + digits > input_.size())
      return false;
    uint32_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
      char c = input_[pos_ + i];
      if (!IsHexDigit(c))
        return false;
      value = value * 16 + HexDigitToInt(c);
    }
    pos_ += digits;
    *out = value;
    return true;
  }

  // At the opening quote; leaves pos_ after the closing one.
  bool ParseString(std::string* out) {
    ++pos_;
    out->clear();
    while (!AtEnd()) {
      size_t char_start = pos_;
      unsigned char c = static_cast<unsigned char>(input_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        ++pos_;
        if (AtEnd())
          break;
        char e = input_[pos_++];
        switch (e) {
          case '"':
          case '\\':
          case '/':
            out->push_back(e);
            break;
          case 'b':
            out->push_back('\b');
            break;
          case 'f':
            out->push_back('\f');
            break;
          case 'n':
            out->push_back('\n');
            break;
          case 'r':
            out->push_back('\r');
            break;
          case 't':
            out->push_back('\t');
            break;
          case 'v':
            out->push_back('\v');
            break;
          case 'x': {
            uint32_t value;
            if (!ReadHex(2, &value)) {
              ReportErrorAt(JSONReader::JSON_INVALID_ESCAPE, char_start);
              return false;
            }
            WriteUnicodeCharacter(value, out);
            break;
          }
          case 'u': {
            uint32_t code_point;
            if (!ReadHex(4, &code_point)) {
              ReportErrorAt(JSONReader::JSON_INVALID_ESCAPE, char_start);
              return false;
            }
            if (code_point >= 0xDC00 && code_point <= 0xDFFF) {
              // A low surrogate on its own.
              ReportErrorAt(JSONReader::JSON_INVALID_ESCAPE, char_start);
              return false;
            }
            if (code_point >= 0xD800 && code_point <= 0xDBFF) {
              uint32_t low;
              if (input_.compare(pos_, 2, "\\u") != 0 ||
                  (pos_ += 2, !ReadHex(4, &low)) || low < 0xDC00 ||
                  low > 0xDFFF) {
                ReportErrorAt(JSONReader::JSON_INVALID_ESCAPE, char_start);
                return false;
              }
              code_point =
                  0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
            }
            WriteUnicodeCharacter(code_point, out);
            break;
          }
          default:
            ReportErrorAt(JSONReader::JSON_INVALID_ESCAPE, char_start);
            return false;
        }
        continue;
      }
      if (c < 0x80) {
        if (c == '\n')
          NewLineAt(pos_);
        out->push_back(static_cast<char>(c));
        ++pos_;
        continue;
      }
      // Any Unicode scalar value, noncharacters included: the same set a
      // \u escape may give, so that what the writer puts out raw reads back.
      uint32_t code_point;
      size_t index = pos_;
      if (!ReadUnicodeCharacter(input_.data(), input_.size(), &index,
                                &code_point) ||
          !IsValidCodepoint(code_point)) {
        ReportErrorAt(JSONReader::JSON_UNSUPPORTED_ENCODING, char_start);
        return false;
      }
      out->append(input_.substr(pos_, index + 1 - pos_));
      pos_ = index + 1;
    }
    // Ran off the end without the closing quote.
    ReportError(JSONReader::JSON_SYNTAX_ERROR);
    return false;
  }

  std::unique_ptr<Value> ParseNumber() {
    size_t start = pos_;
    if (Peek() == '-')
      ++pos_;
    // Integer part: "0" or a non-zero digit and more digits.
    if (Peek() == '0') {
      ++pos_;
    } else if (IsAsciiDigit(Peek())) {
      while (IsAsciiDigit(Peek()))
        ++pos_;
    } else {
      ReportError(JSONReader::JSON_SYNTAX_ERROR);
      return nullptr;
    }
    bool is_integer = true;
    if (Peek() == '.') {
      is_integer = false;
      ++pos_;
      if (!IsAsciiDigit(Peek())) {
        ReportError(JSONReader::JSON_SYNTAX_ERROR);
        return nullptr;
      }
      while (IsAsciiDigit(Peek()))
        ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      is_integer = false;
      ++pos_;
      if (Peek() == '+' || Peek() == '-')
        ++pos_;
      if (!IsAsciiDigit(Peek())) {
        ReportError(JSONReader::JSON_SYNTAX_ERROR);
        return nullptr;
      }
      while (IsAsciiDigit(Peek()))
        ++pos_;
    }
    // A number runs straight into a letter or digit: "01", "1x".
    if (!AtEnd() && (IsAsciiAlpha(Peek()) || IsAsciiDigit(Peek()) ||
                     Peek() == '.' || Peek() == '_')) {
      ReportError(JSONReader::JSON_SYNTAX_ERROR);
      return nullptr;
    }

    std::string text(input_.substr(start, pos_ - start));
    int int_value;
    if (is_integer && StringToInt(text, &int_value))
      return std::make_unique<FundamentalValue>(int_value);
    double double_value;
    if (StringToDouble(text, &double_value) && std::isfinite(double_value))
      return std::make_unique<FundamentalValue>(double_value);
    ReportErrorAt(JSONReader::JSON_SYNTAX_ERROR, start);
    return nullptr;
  }

  std::string_view input_;
  int options_;
  size_t pos_ = 0;
  int depth_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;

  JSONReader::JsonParseError error_code_ = JSONReader::JSON_NO_ERROR;
  int error_line_ = 0;
  int error_column_ = 0;
};

}  // namespace

const int JSONReader::kStackMaxDepth = 100;

const char JSONReader::kInvalidEscape[] = "Invalid escape sequence.";
const char JSONReader::kSyntaxError[] = "Syntax error.";
const char JSONReader::kUnexpectedToken[] = "Unexpected token.";
const char JSONReader::kTrailingComma[] = "Trailing comma not allowed.";
const char JSONReader::kTooMuchNesting[] = "Too much nesting.";
const char JSONReader::kUnexpectedDataAfterRoot[] =
    "Unexpected data after root element.";
const char JSONReader::kUnsupportedEncoding[] =
    "Unsupported encoding. JSON must be UTF-8.";
const char JSONReader::kUnquotedDictionaryKey[] =
    "Dictionary keys must be quoted.";

JSONReader::JSONReader(int options)
    : options_(options),
      error_code_(JSON_NO_ERROR),
      error_line_(0),
      error_column_(0) {}

JSONReader::~JSONReader() = default;

// static
std::unique_ptr<Value> JSONReader::Read(std::string_view json, int options) {
  JSONReader reader(options);
  return reader.ReadToValue(json);
}

// static
std::unique_ptr<Value> JSONReader::ReadAndReturnError(
    std::string_view json,
    int options,
    int* error_code_out,
    std::string* error_msg_out,
    int* error_line_out,
    int* error_column_out) {
  JSONReader reader(options);
  std::unique_ptr<Value> root = reader.ReadToValue(json);
  if (root)
    return root;
  if (error_code_out)
    *error_code_out = reader.error_code();
  if (error_msg_out)
    *error_msg_out = reader.GetErrorMessage();
  if (error_line_out)
    *error_line_out = reader.error_line();
  if (error_column_out)
    *error_column_out = reader.error_column();
  return nullptr;
}

// static
std::string JSONReader::ErrorCodeToString(JsonParseError error_code) {
  switch (error_code) {
    case JSON_NO_ERROR:
      return std::string();
    case JSON_INVALID_ESCAPE:
      return kInvalidEscape;
    case JSON_SYNTAX_ERROR:
      return kSyntaxError;
    case JSON_UNEXPECTED_TOKEN:
      return kUnexpectedToken;
    case JSON_TRAILING_COMMA:
      return kTrailingComma;
    case JSON_TOO_MUCH_NESTING:
      return kTooMuchNesting;
    case JSON_UNEXPECTED_DATA_AFTER_ROOT:
      return kUnexpectedDataAfterRoot;
    case JSON_UNSUPPORTED_ENCODING:
      return kUnsupportedEncoding;
    case JSON_UNQUOTED_DICTIONARY_KEY:
      return kUnquotedDictionaryKey;
    case JSON_PARSE_ERROR_COUNT:
      break;
  }
  return std::string();
}

std::unique_ptr<Value> JSONReader::ReadToValue(std::string_view json) {
  Parser parser(json, options_);
  std::unique_ptr<Value> root = parser.Parse();
  error_code_ = parser.error_code();
  error_line_ = parser.error_line();
  error_column_ = parser.error_column();
  return root;
}

std::string JSONReader::GetErrorMessage() const {
  if (error_code_ == JSON_NO_ERROR)
    return std::string();
  std::string description = ErrorCodeToString(error_code_);
  if (error_line_ || error_column_) {
    return StringPrintf("Line: %i, column: %i, %s", error_line_, error_column_,
                        description.c_str());
  }
  return description;
}

}  // namespace base
