// Copyright (c) The qv authors.
// Helpers for HTTP header text.

#ifndef NET_HTTP_HTTP_UTIL_H_
#define NET_HTTP_HTTP_UTIL_H_

#include <string>

#include "base/time/time.h"

namespace net {

class HttpUtil {
 public:
  // Wire header text ("\r\n" or "\n" line ends) to the engine's raw form:
  // NUL-separated lines, continuation lines folded into the line before,
  // ended by two NULs. Bytes before "HTTP" on the first line are dropped.
  static std::string AssembleRawHeaders(const char* buf, int buf_len);
  // Same for a plain string.
  static std::string AssembleRawHeaders(const std::string& text) {
    return AssembleRawHeaders(text.data(), static_cast<int>(text.size()));
  }

  // "de,en-us,en" -> "de,en-us;q=0.8,en;q=0.6" (the quality falls by 0.2
  // per entry and stays at 0.2 from then on).
  static std::string GenerateAcceptLanguageHeader(
      const std::string& raw_language_list);

  // Dates of HTTP headers and cookies: RFC 1123, RFC 850 and asctime
  // forms, and the looser cookie form (fields in any order). Years of two
  // digits map to 1970-2069. False for text without a day, month, year and
  // time.
  static bool ParseDate(const std::string& text, base::Time* result);

  // Splits "type/sub; charset=x" into its lower-cased parts. Leaves
  // |mime_type| empty for "*/*" or text without a slash.
  static void ParseContentType(const std::string& content_type,
                               std::string* mime_type,
                               std::string* charset);

  // Token characters of header names.
  static bool IsValidHeaderName(const std::string& name);
  static bool IsValidHeaderValue(const std::string& value);

  // Header names whose values may contain commas that do not separate
  // values (dates, cookies).
  static bool IsNonCoalescingHeader(const std::string& name);

  // RFC 1123 text ("Thu, 31 Dec 2026 09:00:00 GMT").
  static std::string TimeFormatHTTP(base::Time time);
};

// The engine's free spelling of the same generator.
std::string GenerateAcceptLanguageHeader(const std::string& raw_language_list);

}  // namespace net

#endif  // NET_HTTP_HTTP_UTIL_H_
