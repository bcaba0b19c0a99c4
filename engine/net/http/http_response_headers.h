// Copyright (c) The qv authors.
// The status line and header lines of an HTTP response. Built from the
// engine's raw header text: lines separated by NUL characters, the first
// the status line, ended by two NULs ("HTTP/1.1 200 OK\0A: b\0\0"); use
// HttpUtil::AssembleRawHeaders() to get that from wire text.

#ifndef NET_HTTP_HTTP_RESPONSE_HEADERS_H_
#define NET_HTTP_HTTP_RESPONSE_HEADERS_H_

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace net {

class HttpResponseHeaders
    : public base::RefCountedThreadSafe<HttpResponseHeaders> {
 public:
  // A text without a valid status line gets "HTTP/1.0 200 OK" as the
  // engine does for HTTP/0.9 answers; a missing code means 200.
  explicit HttpResponseHeaders(const std::string& raw_headers);
  HttpResponseHeaders(const HttpResponseHeaders&) = delete;
  HttpResponseHeaders& operator=(const HttpResponseHeaders&) = delete;

  // "Name: value" (or "Name:value"); added after the existing lines.
  void AddHeader(const std::string& header);
  // Removes every line of |name| (any case).
  void RemoveHeader(const std::string& name);
  // Removes only lines of |name| whose value equals |value|.
  void RemoveHeaderLine(const std::string& name, const std::string& value);
  // A new status line such as "HTTP/1.1 304 Not Modified".
  void ReplaceStatusLine(const std::string& new_status);
  // Replaces the value of every other header by the one of |new_headers|
  // (used for a 304 answer that refreshes a cached entry).
  void Update(const HttpResponseHeaders& new_headers);

  // The values of every line of |name| joined with ", ". False when absent.
  bool GetNormalizedHeader(const std::string& name, std::string* value) const;
  // One value per call; |iter| starts at null. Comma-separated values of
  // one line count separately, except for headers that hold dates or
  // cookies (Set-Cookie, Expires, Date, Last-Modified, ...).
  bool EnumerateHeader(void** iter,
                       const std::string& name,
                       std::string* value) const;
  // Each line in order; the name as written.
  bool EnumerateHeaderLines(void** iter,
                            std::string* name,
                            std::string* value) const;
  bool HasHeader(const std::string& name) const;
  // |value| (any case) among the comma-separated values of |name|.
  bool HasHeaderValue(const std::string& name, const std::string& value) const;

  // From Content-Type; both lower-cased. False without a MIME type.
  bool GetMimeTypeAndCharset(std::string* mime_type,
                             std::string* charset) const;
  bool GetMimeType(std::string* mime_type) const;
  bool GetCharset(std::string* charset) const;

  // 3xx with a Location header: |location| is its (unresolved) value.
  bool IsRedirect(std::string* location) const;
  static bool IsRedirectResponseCode(int response_code);

  // -1 when absent or not a plain non-negative number.
  int64_t GetContentLength() const;
  // "max-age=N" of Cache-Control.
  bool GetMaxAgeValue(base::TimeDelta* value) const;
  bool GetTimeValuedHeader(const std::string& name, base::Time* result) const;
  bool GetDateValue(base::Time* value) const;
  bool GetLastModifiedValue(base::Time* value) const;
  bool GetExpiresValue(base::Time* value) const;

  int response_code() const { return response_code_; }
  // "HTTP/1.1 200 OK" (without a trailing NUL).
  std::string GetStatusLine() const { return status_line_; }
  std::string GetStatusText() const;
  // The lines separated by NULs with two NULs at the end.
  const std::string& raw_headers() const { return raw_headers_; }
  // "\r\n"-separated text for logs and the disk cache's readers.
  std::string ToHttpText() const;

 private:
  friend class base::RefCountedThreadSafe<HttpResponseHeaders>;
  ~HttpResponseHeaders();

  void ParseStatusLine(const std::string& line);
  void Rebuild();

  std::string status_line_;
  int response_code_ = 200;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string raw_headers_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_RESPONSE_HEADERS_H_
