// Copyright (c) The qv authors.

#include "net/http/http_response_headers.h"

#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "net/http/http_util.h"

namespace net {

namespace {

// Parses raw header text into a status line, a code and a list of name/value pairs, and answers
// questions about them. The constructor fills these members and then calls Rebuild(), which writes
// the raw form anew from them; methods that change the headers end the same way, so raw_headers()
// matches the parsed state. Names may repeat in the list, so each getter settles for itself
// whether the first line, the last or all of them count.
std::string Trim(const std::string& s) {
  return std::string(base::TrimWhitespaceASCII(s, base::TRIM_ALL));
}

}  // namespace

HttpResponseHeaders::HttpResponseHeaders(const std::string& raw_headers) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < raw_headers.size()) {
    size_t end = raw_headers.find('\0', pos);
    if (end == std::string::npos)
      end = raw_headers.size();
    // An empty first line is kept as an empty status line, which ParseStatusLine() turns into the
    // default one.
    if (end == pos && !lines.empty())
      break;  // The empty line that ends the block.
    lines.push_back(raw_headers.substr(pos, end - pos));
    pos = end + 1;
  }
  ParseStatusLine(lines.empty() ? std::string() : lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    size_t colon = lines[i].find(':');
    if (colon == std::string::npos || colon == 0)
      continue;  // Not a header line; ignored as the engine does.
    std::string name = Trim(lines[i].substr(0, colon));
    if (name.empty() || !HttpUtil::IsValidHeaderName(name))
      continue;
    headers_.emplace_back(name, Trim(lines[i].substr(colon + 1)));
  }
  Rebuild();
}

HttpResponseHeaders::~HttpResponseHeaders() = default;

void HttpResponseHeaders::ParseStatusLine(const std::string& line) {
  std::string trimmed = Trim(line);
  if (!base::StartsWith(trimmed, "HTTP",
                        base::CompareCase::INSENSITIVE_ASCII)) {
    status_line_ = "HTTP/1.0 200 OK";
    response_code_ = 200;
    return;
  }
  // Version token, then code, then reason.
  size_t sp = trimmed.find(' ');
  std::string version = trimmed.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : Trim(trimmed.substr(sp));
  // The prefix test above ignores case but this one does not, so "http/1.1" is stored as
  // "HTTP/1.0", as is a version shorter than eight characters.
  if (version.size() < 8 || version.substr(0, 5) != "HTTP/")
    version = "HTTP/1.0";
  size_t code_end = 0;
  while (code_end < rest.size() && base::IsAsciiDigit(rest[code_end]))
    ++code_end;
  int code = 200;
  std::string reason;
  // The code must have exactly three digits. Otherwise the rest of the line is discarded:
  // "HTTP/1.1 2000 Fine" becomes "HTTP/1.1 200 OK".
  if (code_end == 3) {
    base::StringToInt(rest.substr(0, 3), &code);
    reason = Trim(rest.substr(3));
  } else {
    reason = "OK";
  }
  response_code_ = code;
  status_line_ = version + " " + base::IntToString(code);
  if (!reason.empty())
    status_line_ += " " + reason;
}

// Has to run after a change to |status_line_| or |headers_|, or raw_headers() would return stale
// text. The NULs are appended as characters because a "\0" literal would add nothing.
void HttpResponseHeaders::Rebuild() {
  raw_headers_ = status_line_;
  raw_headers_ += '\0';
  for (const auto& header : headers_) {
    raw_headers_ += header.first + ": " + header.second;
    raw_headers_ += '\0';
  }
  raw_headers_ += '\0';
}

void HttpResponseHeaders::AddHeader(const std::string& header) {
  size_t colon = header.find(':');
  if (colon == std::string::npos)
    return;
  std::string name = Trim(header.substr(0, colon));
  std::string value = Trim(header.substr(colon + 1));
  // A NUL in the value would split the line in the raw form, and a CR or LF would do so in
  // ToHttpText().
  if (!HttpUtil::IsValidHeaderName(name) ||
      !HttpUtil::IsValidHeaderValue(value))
    return;
  headers_.emplace_back(name, value);
  Rebuild();
}

void HttpResponseHeaders::RemoveHeader(const std::string& name) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& header : headers_) {
    if (!base::EqualsCaseInsensitiveASCII(header.first, name))
      kept.push_back(std::move(header));
  }
  headers_.swap(kept);
  Rebuild();
}

void HttpResponseHeaders::RemoveHeaderLine(const std::string& name,
                                           const std::string& value) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& header : headers_) {
    // Names compare without case, values exactly. Stored values are trimmed, so a |value| with
    // outer spaces matches no line.
    if (!base::EqualsCaseInsensitiveASCII(header.first, name) ||
        header.second != value)
      kept.push_back(std::move(header));
  }
  headers_.swap(kept);
  Rebuild();
}

void HttpResponseHeaders::ReplaceStatusLine(const std::string& new_status) {
  ParseStatusLine(new_status);
  Rebuild();
}

void HttpResponseHeaders::Update(const HttpResponseHeaders& new_headers) {
  // Removal is finished before anything is added: in a single pass, the second of two "Set-Cookie"
  // lines would remove the first one just added. The status line is not touched, so a stored 200
  // stays 200 after a 304, and refreshed headers move to the end of the list.
  for (const auto& header : new_headers.headers_) {
    std::string lower = base::ToLowerASCII(header.first);
    // Headers that describe the body stay those of the stored response.
    if (lower == "content-length" || lower == "content-encoding" ||
        lower == "transfer-encoding" || lower == "content-type")
      continue;
    RemoveHeader(header.first);
  }
  for (const auto& header : new_headers.headers_) {
    std::string lower = base::ToLowerASCII(header.first);
    if (lower == "content-length" || lower == "content-encoding" ||
        lower == "transfer-encoding" || lower == "content-type")
      continue;
    headers_.push_back(header);
  }
  Rebuild();
}

bool HttpResponseHeaders::GetNormalizedHeader(const std::string& name,
                                              std::string* value) const {
  bool found = false;
  std::string joined;
  for (const auto& header : headers_) {
    if (!base::EqualsCaseInsensitiveASCII(header.first, name))
      continue;
    if (found)
      joined += ", ";
    joined += header.second;
    found = true;
  }
  if (found)
    *value = joined;
  return found;
}

bool HttpResponseHeaders::EnumerateHeader(void** iter,
                                          const std::string& name,
                                          std::string* value) const {
  // |iter| encodes (line index + 1) << 16 | value index within the line.
  uintptr_t state = reinterpret_cast<uintptr_t>(iter ? *iter : nullptr);
  size_t line = state >> 16;
  size_t piece = state & 0xffff;
  bool split = !HttpUtil::IsNonCoalescingHeader(name);
  for (size_t i = line == 0 ? 0 : line - 1; i < headers_.size(); ++i) {
    if (!base::EqualsCaseInsensitiveASCII(headers_[i].first, name)) {
      piece = 0;
      continue;
    }
    std::vector<std::string> pieces;
    if (split) {
      pieces = base::SplitString(headers_[i].second, ",", base::TRIM_WHITESPACE,
                                 base::SPLIT_WANT_NONEMPTY);
    } else {
      // An unsplit line counts as one value even when empty, while an empty line that is split
      // yields none.
      pieces.push_back(headers_[i].second);
    }
    if (i + 1 != line)
      piece = 0;
    if (piece < pieces.size()) {
      *value = pieces[piece];
      if (iter)
        *iter = reinterpret_cast<void*>(((i + 1) << 16) | (piece + 1));
      return true;
    }
    piece = 0;
  }
  value->clear();
  return false;
}

bool HttpResponseHeaders::EnumerateHeaderLines(void** iter,
                                               std::string* name,
                                               std::string* value) const {
  // The cursor is a plain index here, so it cannot be exchanged with one from EnumerateHeader().
  // |iter| itself must not be null.
  size_t i = reinterpret_cast<uintptr_t>(*iter);
  if (i >= headers_.size())
    return false;
  *name = headers_[i].first;
  *value = headers_[i].second;
  *iter = reinterpret_cast<void*>(i + 1);
  return true;
}

bool HttpResponseHeaders::HasHeader(const std::string& name) const {
  for (const auto& header : headers_) {
    if (base::EqualsCaseInsensitiveASCII(header.first, name))
      return true;
  }
  return false;
}

bool HttpResponseHeaders::HasHeaderValue(const std::string& name,
                                         const std::string& value) const {
  void* iter = nullptr;
  std::string v;
  while (EnumerateHeader(&iter, name, &v)) {
    if (base::EqualsCaseInsensitiveASCII(v, value))
      return true;
  }
  return false;
}

bool HttpResponseHeaders::GetMimeTypeAndCharset(std::string* mime_type,
                                                std::string* charset) const {
  mime_type->clear();
  charset->clear();
  std::string content_type;
  for (const auto& header : headers_) {
    // The last Content-Type with a MIME type wins.
    if (!base::EqualsCaseInsensitiveASCII(header.first, "content-type"))
      continue;
    // Fresh strings for each line, because ParseContentType() leaves its outputs alone when it
    // finds nothing. The charset is dropped only when the type changes: "text/html; charset=utf-8"
    // followed by "text/html" keeps utf-8, followed by "image/png" loses it.
    std::string type, set;
    HttpUtil::ParseContentType(header.second, &type, &set);
    if (!type.empty()) {
      if (type != *mime_type)
        charset->clear();
      *mime_type = type;
    }
    if (!set.empty())
      *charset = set;
  }
  return !mime_type->empty();
}

bool HttpResponseHeaders::GetMimeType(std::string* mime_type) const {
  std::string unused;
  return GetMimeTypeAndCharset(mime_type, &unused);
}

bool HttpResponseHeaders::GetCharset(std::string* charset) const {
  std::string unused;
  GetMimeTypeAndCharset(&unused, charset);
  // Can be true without a MIME type, as a line like ";charset=utf-8" still sets the charset.
  return !charset->empty();
}

bool HttpResponseHeaders::IsRedirectResponseCode(int code) {
  return code == 301 || code == 302 || code == 303 || code == 307 ||
         code == 308;
}

bool HttpResponseHeaders::IsRedirect(std::string* location) const {
  if (!IsRedirectResponseCode(response_code_))
    return false;
  for (const auto& header : headers_) {
    if (base::EqualsCaseInsensitiveASCII(header.first, "location") &&
        !header.second.empty()) {
      if (location)
        *location = header.second;
      return true;
    }
  }
  return false;
}

int64_t HttpResponseHeaders::GetContentLength() const {
  std::string value;
  // Several lines are joined first, so two lines of 5 become "5, 5", which is no number and gives
  // -1. The digit test below also turns away a leading sign.
  if (!GetNormalizedHeader("content-length", &value))
    return -1;
  if (value.empty() || !base::IsAsciiDigit(value[0]))
    return -1;
  int64_t result;
  if (!base::StringToInt64(value, &result) || result < 0)
    return -1;
  return result;
}

bool HttpResponseHeaders::GetMaxAgeValue(base::TimeDelta* value) const {
  void* iter = nullptr;
  std::string directive;
  while (EnumerateHeader(&iter, "cache-control", &directive)) {
    std::string lower = base::ToLowerASCII(directive);
    if (!base::StartsWith(lower, "max-age=", base::CompareCase::SENSITIVE))
      continue;
    int64_t seconds;
    // The first max-age decides: if its number is bad the answer is false, and a later one is not
    // tried.
    if (!base::StringToInt64(lower.substr(8), &seconds) || seconds < 0)
      return false;
    *value = base::TimeDelta::FromSeconds(seconds);
    return true;
  }
  return false;
}

bool HttpResponseHeaders::GetTimeValuedHeader(const std::string& name,
                                              base::Time* result) const {
  std::string value;
  for (const auto& header : headers_) {
    // Only the first line counts, even if it is empty and a later one holds a date.
    if (base::EqualsCaseInsensitiveASCII(header.first, name)) {
      value = header.second;
      break;
    }
  }
  return !value.empty() && HttpUtil::ParseDate(value, result);
}

bool HttpResponseHeaders::GetDateValue(base::Time* value) const {
  return GetTimeValuedHeader("Date", value);
}

bool HttpResponseHeaders::GetLastModifiedValue(base::Time* value) const {
  return GetTimeValuedHeader("Last-Modified", value);
}

bool HttpResponseHeaders::GetExpiresValue(base::Time* value) const {
  return GetTimeValuedHeader("Expires", value);
}

std::string HttpResponseHeaders::GetStatusText() const {
  // After "HTTP/x.y NNN ".
  size_t sp = status_line_.find(' ');
  if (sp == std::string::npos)
    return std::string();
  // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the text from 13 on is returned. A
  // status line without a reason has no second space.
  size_t sp2 = status_line_.find(' ', sp + 1);
  return sp2 == std::string::npos ? std::string()
                                  : status_line_.substr(sp2 + 1);
}

// Ends after the last header line, without the blank line that closes a header block on the wire.
std::string HttpResponseHeaders::ToHttpText() const {
  std::string text = status_line_ + "\r\n";
  for (const auto& header : headers_)
    text += header.first + ": " + header.second + "\r\n";
  return text;
}

}  // namespace net
