// Copyright (c) The qv authors.

#include "net/http/http_util.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <vector>

#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "base/strings/stringprintf.h"

namespace net {

namespace {

// Converts between wire text and the forms the header classes work with: header blocks, names and
// values, content types, dates and language lists. AssembleRawHeaders() prepares the NUL-separated
// text that HttpResponseHeaders parses, and that class then calls the parsers here for single
// values. No state is kept between calls. For dates, IsDelimiter() cuts the text into tokens and
// the number helpers read them.
const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                               "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDelimiter(char c) {
  // RFC 6265 section 5.1.1 delimiters: everything that is not a digit,
  // letter or ':'.
  unsigned char u = static_cast<unsigned char>(c);
  // ':' (0x3A) is left out so that a time stays one token, while '-' separates, so "05-Mar-99"
  // gives three. Control characters other than tab, and bytes above 0x7E, also stay inside a
  // token.
  return u == 0x09 || (u >= 0x20 && u <= 0x2F) || (u >= 0x3B && u <= 0x40) ||
         (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x7E);
}

// "hh:mm:ss" with one or two digits each, optionally followed by junk.
bool ParseTimeToken(const std::string& token, int* h, int* m, int* s) {
  // Ranges are not checked here but in ParseDate(), and the outputs are written only on success.
  int values[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    size_t start = pos;
    while (pos < token.size() && base::IsAsciiDigit(token[pos]) &&
           pos - start < 2)
      ++pos;
    if (pos == start)
      return false;
    values[i] = std::stoi(token.substr(start, pos - start));
    if (i < 2) {
      if (pos >= token.size() || token[pos] != ':')
        return false;
      ++pos;
    }
  }
  *h = values[0];
  *m = values[1];
  *s = values[2];
  return true;
}

// Leading digits (1 to |max_digits|) of |token|; -1 when none.
int LeadingNumber(const std::string& token, size_t max_digits) {
  size_t n = 0;
  while (n < token.size() && base::IsAsciiDigit(token[n]))
    ++n;
  // A longer run of digits is refused, not cut: "2024" with a limit of 2 gives -1, so ParseDate()
  // does not take a year for the day.
  if (n == 0 || n > max_digits)
    return -1;
  return std::stoi(token.substr(0, n));
}

}  // namespace

std::string HttpUtil::AssembleRawHeaders(const char* buf, int buf_len) {
  std::string input(buf, buf_len > 0 ? static_cast<size_t>(buf_len) : 0);
  size_t http = input.find("HTTP");
  size_t first_eol = input.find('\n');
  // Text before "HTTP" is dropped only on the first line; an "HTTP" further down belongs to a
  // header.
  if (http != std::string::npos &&
      (first_eol == std::string::npos || http < first_eol))
    input.erase(0, http);

  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= input.size()) {
    size_t eol = input.find('\n', pos);
    std::string line = input.substr(
        pos, eol == std::string::npos ? std::string::npos : eol - pos);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // Embedded NULs would split the raw form; drop them.
    line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
    if (lines.empty()) {
      lines.push_back(line);
    } else if (line.empty()) {
      break;  // End of the header block.
    } else if ((line[0] == ' ' || line[0] == '\t') && lines.size() > 1) {
      // A line that starts with a space or tab continues the header before it: "A: b" and then "
      // c" become "A: b c". The size test keeps such a line from being joined to the status line.
      lines.back() += ' ';
      lines.back() +=
          std::string(base::TrimWhitespaceASCII(line, base::TRIM_ALL));
    } else {
      lines.push_back(line);
    }
    if (eol == std::string::npos)
      break;
    pos = eol + 1;
  }
  std::string raw;
  for (const std::string& line : lines) {
    raw += line;
    raw += '\0';
  }
  raw += '\0';
  return raw;
}

std::string HttpUtil::GenerateAcceptLanguageHeader(
    const std::string& raw_language_list) {
  // "en-US,en,de" becomes "en-US,en;q=0.8,de;q=0.6"; the first entry needs no q, as 1 is the
  // default.
  const int kQvalueDecrement = 2;  // In tenths.
  int qvalue10 = 10;
  std::string result;
  for (const std::string& piece :
       base::SplitString(raw_language_list, ",", base::TRIM_WHITESPACE,
                         base::SPLIT_WANT_NONEMPTY)) {
    if (!result.empty())
      result += ',';
    result += piece;
    if (qvalue10 < 10)
      result += base::StringPrintf(";q=0.%d", qvalue10);
    // The value stops at 2, so the fifth and later languages share q=0.2 and none reaches 0, which
    // would mean "not acceptable".
    if (qvalue10 > kQvalueDecrement)
      qvalue10 -= kQvalueDecrement;
  }
  return result;
}

std::string GenerateAcceptLanguageHeader(const std::string& raw_language_list) {
  return HttpUtil::GenerateAcceptLanguageHeader(raw_language_list);
}

bool HttpUtil::ParseDate(const std::string& text, base::Time* result) {
  bool found_time = false, found_day = false, found_month = false,
       found_year = false;
  base::Time::Exploded e = {};
  std::string token;
  std::vector<std::string> tokens;
  for (char c : text) {
    if (IsDelimiter(c)) {
      if (!token.empty())
        tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty())
    tokens.push_back(token);

  // Each token goes to the first open field that accepts it, tried in the order time, month, day,
  // year. In "Tue, 5 Mar 99 10:20:30 GMT", 5 becomes the day and 99, with the day taken, the year;
  // "Tue" and "GMT" fit nothing and are skipped. The zone is thus not read, and the time is taken
  // as UTC.
  for (const std::string& t : tokens) {
    int h, m, s;
    if (!found_time && ParseTimeToken(t, &h, &m, &s)) {
      found_time = true;
      e.hour = h;
      e.minute = m;
      e.second = s;
      continue;
    }
    if (!found_month && t.size() >= 3) {
      std::string lower = base::ToLowerASCII(t.substr(0, 3));
      bool matched = false;
      for (int i = 0; i < 12; ++i) {
        if (lower == kMonths[i]) {
          e.month = i + 1;
          found_month = matched = true;
          break;
        }
      }
      if (matched)
        continue;
    }
    if (!found_day && base::IsAsciiDigit(t[0])) {
      int day = LeadingNumber(t, 2);
      if (day >= 0 && (t.size() <= 2 || !base::IsAsciiDigit(t[2]))) {
        found_day = true;
        e.day_of_month = day;
        continue;
      }
    }
    if (!found_year && base::IsAsciiDigit(t[0])) {
      int year = LeadingNumber(t, 4);
      if (year >= 0) {
        // Two-digit years turn at 70: 69 becomes 2069 and 70 becomes 1970.
        if (year < 70)
          year += 2000;
        else if (year < 100)
          year += 1900;
        found_year = true;
        e.year = year;
        continue;
      }
    }
  }
  if (!found_time || !found_day || !found_month || !found_year)
    return false;
  // A second of 60 is refused. A day the month lacks, such as 30 February, passes here and is left
  // to FromUTCExploded().
  if (e.day_of_month < 1 || e.day_of_month > 31 || e.year < 1601 ||
      e.hour > 23 || e.minute > 59 || e.second > 59)
    return false;
  // Far-future dates beyond what time_t arithmetic handles are clamped.
  if (e.year > 9999)
    e.year = 9999;
  return base::Time::FromUTCExploded(e, result);
}

void HttpUtil::ParseContentType(const std::string& content_type,
                                std::string* mime_type,
                                std::string* charset) {
  std::vector<std::string> parts = base::SplitString(
      content_type, ";", base::TRIM_WHITESPACE, base::SPLIT_WANT_ALL);
  if (parts.empty())
    return;
  std::string type = base::ToLowerASCII(parts[0]);
  if (type.find('/') != std::string::npos && type != "*/*" &&
      type.find(' ') == std::string::npos)
    *mime_type = type;
  for (size_t i = 1; i < parts.size(); ++i) {
    size_t eq = parts[i].find('=');
    if (eq == std::string::npos)
      continue;
    std::string name = base::ToLowerASCII(std::string(
        base::TrimWhitespaceASCII(parts[i].substr(0, eq), base::TRIM_ALL)));
    if (name != "charset")
      continue;
    std::string value(
        base::TrimWhitespaceASCII(parts[i].substr(eq + 1), base::TRIM_ALL));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    *charset = base::ToLowerASCII(value);
  }
}

bool HttpUtil::IsValidHeaderName(const std::string& name) {
  if (name.empty())
    return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || strchr("()<>@,;:\\\"/[]?={}", c))
      return false;
  }
  return true;
}

bool HttpUtil::IsValidHeaderValue(const std::string& value) {
  // The length 3 is needed: the literal begins with a NUL, so without it the set would be empty
  // and each value would pass.
  return value.find_first_of(std::string("\0\r\n", 3)) == std::string::npos;
}

bool HttpUtil::IsNonCoalescingHeader(const std::string& name) {
  // Dates, for one, hold a comma of their own, as in "Tue, 05 Mar", so
  // HttpResponseHeaders::EnumerateHeader() returns the lines of these headers whole.
  static const char* const kNames[] = {"date",
                                       "expires",
                                       "last-modified",
                                       "location",
                                       "retry-after",
                                       "set-cookie",
                                       "www-authenticate",
                                       "proxy-authenticate",
                                       "strict-transport-security"};
  for (const char* n : kNames) {
    if (base::EqualsCaseInsensitiveASCII(name, n))
      return true;
  }
  return false;
}

std::string HttpUtil::TimeFormatHTTP(base::Time time) {
  base::Time::Exploded e;
  time.UTCExplode(&e);
  // |day_of_week| counts from 0 for Sunday but |month| from 1, hence the - 1: month 3 reads "Mar"
  // at index 2.
  return base::StringPrintf("%s, %02d %s %04d %02d:%02d:%02d GMT",
                            kDays[e.day_of_week], e.day_of_month,
                            kMonthNames[e.month - 1], e.year, e.hour, e.minute,
                            e.second);
}

}  // namespace net
