// Copyright (c) The qv authors.

#include "net/http/http_content_disposition.h"

#include <string_view>
#include <vector>

#include "base/strings/escape.h"
#include "base/strings/string_util.h"

namespace net {

namespace {

// Bytes taken as ISO-8859-1, as UTF-8.
std::string Latin1ToUTF8(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Splits at ';' outside quoted strings.
std::vector<std::string> SplitParameters(const std::string& header) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (size_t i = 0; i < header.size(); ++i) {
    char c = header[i];
    if (quoted && c == '\\' && i + 1 < header.size()) {
      parts.back() += c;
      parts.back() += header[++i];
      continue;
    }
    if (c == '"')
      quoted = !quoted;
    if (c == ';' && !quoted) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

std::string Unquote(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"')
    return std::string(value);
  std::string out;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '\\' && i + 2 < value.size())
      ++i;
    out += value[i];
  }
  return out;
}

// "charset'language'percent-encoded" (RFC 5987); empty when the charset
// is neither UTF-8 nor ISO-8859-1 or the result is no valid text.
std::string DecodeExtValue(const std::string& value) {
  size_t first = value.find('\'');
  size_t second =
      first == std::string::npos ? first : value.find('\'', first + 1);
  if (second == std::string::npos)
    return std::string();
  std::string charset = base::ToLowerASCII(value.substr(0, first));
  std::string bytes = base::UnescapeURLComponent(
      value.substr(second + 1),
      base::UnescapeRule::SPACES | base::UnescapeRule::URL_SPECIAL_CHARS |
          base::UnescapeRule::SPOOFING_AND_CONTROL_CHARS);
  if (charset == "utf-8")
    return base::IsStringUTF8(bytes) ? bytes : std::string();
  if (charset == "iso-8859-1")
    return Latin1ToUTF8(bytes);
  return std::string();
}

// A plain value may still be percent-encoded (servers do that); raw bytes
// that are no UTF-8 are read as ISO-8859-1.
std::string DecodePlainValue(const std::string& value) {
  std::string unescaped = base::UnescapeURLComponent(
      value,
      base::UnescapeRule::SPACES | base::UnescapeRule::URL_SPECIAL_CHARS);
  if (base::IsStringUTF8(unescaped))
    return unescaped;
  if (base::IsStringUTF8(value))
    return value;
  return Latin1ToUTF8(value);
}

}  // namespace

HttpContentDisposition::HttpContentDisposition(
    const std::string& header,
    const std::string& referrer_charset) {
  Parse(header, referrer_charset);
}

void HttpContentDisposition::Parse(const std::string& header,
                                   const std::string& referrer_charset) {
  std::vector<std::string> parts = SplitParameters(header);
  std::string type(base::TrimWhitespaceASCII(parts[0], base::TRIM_ALL));
  size_t first_parameter = 1;
  if (type.find('=') != std::string::npos) {
    // No type, only parameters: shown inline.
    type.clear();
    first_parameter = 0;
  }
  is_attachment_ =
      !type.empty() && !base::EqualsCaseInsensitiveASCII(type, "inline");

  std::string plain, extended;
  for (size_t i = first_parameter; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    size_t equals = part.find('=');
    if (equals == std::string::npos)
      continue;
    std::string name = base::ToLowerASCII(
        base::TrimWhitespaceASCII(part.substr(0, equals), base::TRIM_ALL));
    std::string value(
        base::TrimWhitespaceASCII(part.substr(equals + 1), base::TRIM_ALL));
    if (name == "filename" && plain.empty())
      plain = DecodePlainValue(Unquote(value));
    else if (name == "filename*" && extended.empty())
      extended = DecodeExtValue(value);
  }
  filename_ = !extended.empty() ? extended : plain;
}

}  // namespace net
