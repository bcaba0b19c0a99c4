// Copyright (c) The qv authors.

#include "net/http/http_request_headers.h"

#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "net/http/http_util.h"

namespace net {

// Keeps request headers as a list of name/value pairs and turns them into wire text. What stores a
// pair, from a parsed line to a merge, goes through SetHeader(), which checks both parts and looks
// the name up first, so a name occurs at most once whatever its case. Lookup and removal rely on
// that, since FindHeader() stops at the first match.
const char HttpRequestHeaders::kAccept[] = "Accept";
const char HttpRequestHeaders::kAcceptEncoding[] = "Accept-Encoding";
const char HttpRequestHeaders::kAcceptLanguage[] = "Accept-Language";
const char HttpRequestHeaders::kAuthorization[] = "Authorization";
const char HttpRequestHeaders::kCacheControl[] = "Cache-Control";
const char HttpRequestHeaders::kConnection[] = "Connection";
const char HttpRequestHeaders::kContentLength[] = "Content-Length";
const char HttpRequestHeaders::kContentType[] = "Content-Type";
const char HttpRequestHeaders::kCookie[] = "Cookie";
const char HttpRequestHeaders::kHost[] = "Host";
const char HttpRequestHeaders::kIfModifiedSince[] = "If-Modified-Since";
const char HttpRequestHeaders::kIfNoneMatch[] = "If-None-Match";
const char HttpRequestHeaders::kOrigin[] = "Origin";
const char HttpRequestHeaders::kPragma[] = "Pragma";
const char HttpRequestHeaders::kProxyAuthorization[] = "Proxy-Authorization";
const char HttpRequestHeaders::kReferer[] = "Referer";
const char HttpRequestHeaders::kUserAgent[] = "User-Agent";

HttpRequestHeaders::Iterator::Iterator(const HttpRequestHeaders& headers)
    : curr_(headers.headers_.begin()), end_(headers.headers_.end()) {}

// The first call only marks the start, as |curr_| already points at the first pair; name() and
// value() may be read only after a call that answered true. At the end it stays put, since moving
// past end() is undefined. Adding or removing headers in between can invalidate the stored
// iterators.
bool HttpRequestHeaders::Iterator::GetNext() {
  if (!started_) {
    started_ = true;
    return curr_ != end_;
  }
  if (curr_ == end_)
    return false;
  ++curr_;
  return curr_ != end_;
}

HttpRequestHeaders::HttpRequestHeaders() = default;
HttpRequestHeaders::HttpRequestHeaders(const HttpRequestHeaders& other) =
    default;
HttpRequestHeaders& HttpRequestHeaders::operator=(
    const HttpRequestHeaders& other) = default;
HttpRequestHeaders::~HttpRequestHeaders() = default;

HttpRequestHeaders::HeaderVector::iterator HttpRequestHeaders::FindHeader(
    const std::string& key) {
  for (auto it = headers_.begin(); it != headers_.end(); ++it) {
    if (base::EqualsCaseInsensitiveASCII(it->key, key))
      return it;
  }
  return headers_.end();
}

HttpRequestHeaders::HeaderVector::const_iterator HttpRequestHeaders::FindHeader(
    const std::string& key) const {
  for (auto it = headers_.begin(); it != headers_.end(); ++it) {
    if (base::EqualsCaseInsensitiveASCII(it->key, key))
      return it;
  }
  return headers_.end();
}

bool HttpRequestHeaders::HasHeader(const std::string& key) const {
  return FindHeader(key) != headers_.end();
}

bool HttpRequestHeaders::GetHeader(const std::string& key,
                                   std::string* out) const {
  auto it = FindHeader(key);
  // |*out| keeps its old value when the header is absent.
  if (it == headers_.end())
    return false;
  *out = it->value;
  return true;
}

void HttpRequestHeaders::SetHeader(const std::string& key,
                                   const std::string& value) {
  // A refused pair is dropped silently, and a value set earlier under that name stays.
  if (!HttpUtil::IsValidHeaderName(key) || !HttpUtil::IsValidHeaderValue(value))
    return;
  auto it = FindHeader(key);
  if (it != headers_.end())
    it->value = value;
  else
    headers_.emplace_back(key, value);
}

void HttpRequestHeaders::SetHeaderIfMissing(const std::string& key,
                                            const std::string& value) {
  // A header present with an empty value counts as set and is kept.
  if (!HasHeader(key))
    SetHeader(key, value);
}

void HttpRequestHeaders::RemoveHeader(const std::string& key) {
  auto it = FindHeader(key);
  if (it != headers_.end())
    headers_.erase(it);
}

void HttpRequestHeaders::AddHeaderFromString(const std::string& header_line) {
  size_t colon = header_line.find(':');
  // The first colon separates, so "Host: a:80" gives "Host" and "a:80". A line that starts with a
  // colon has no name and is skipped; "Name:" is stored with an empty value.
  if (colon == std::string::npos || colon == 0)
    return;
  std::string key(
      base::TrimWhitespaceASCII(header_line.substr(0, colon), base::TRIM_ALL));
  std::string value(
      base::TrimWhitespaceASCII(header_line.substr(colon + 1), base::TRIM_ALL));
  SetHeader(key, value);
}

void HttpRequestHeaders::AddHeadersFromString(const std::string& headers) {
  // Either character separates on its own, so a bare LF also ends a line, and the empty pieces
  // between CR and LF are dropped.
  for (const std::string& line : base::SplitString(
           headers, "\r\n", base::TRIM_WHITESPACE, base::SPLIT_WANT_NONEMPTY))
    AddHeaderFromString(line);
}

void HttpRequestHeaders::MergeFrom(const HttpRequestHeaders& other) {
  for (const auto& pair : other.headers_)
    SetHeader(pair.key, pair.value);
}

// With no headers the result is just "\r\n", the blank line that ends a header block.
std::string HttpRequestHeaders::ToString() const {
  std::string out;
  for (const auto& pair : headers_)
    out += pair.key + ": " + pair.value + "\r\n";
  out += "\r\n";
  return out;
}

}  // namespace net
