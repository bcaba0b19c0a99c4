// Copyright (c) The qv authors.
// The header lines of a request, in insertion order, names matched without
// regard to case.

#ifndef NET_HTTP_HTTP_REQUEST_HEADERS_H_
#define NET_HTTP_HTTP_REQUEST_HEADERS_H_

#include <string>
#include <vector>

namespace net {

class HttpRequestHeaders {
 public:
  struct HeaderKeyValuePair {
    HeaderKeyValuePair() = default;
    HeaderKeyValuePair(const std::string& k, const std::string& v)
        : key(k), value(v) {}
    std::string key;
    std::string value;
  };
  typedef std::vector<HeaderKeyValuePair> HeaderVector;

  class Iterator {
   public:
    explicit Iterator(const HttpRequestHeaders& headers);
    // Advances to the next pair; the first call moves to the first one.
    bool GetNext();
    const std::string& name() const { return curr_->key; }
    const std::string& value() const { return curr_->value; }

   private:
    bool started_ = false;
    HeaderVector::const_iterator curr_;
    const HeaderVector::const_iterator end_;
  };

  static const char kAccept[];
  static const char kAcceptEncoding[];
  static const char kAcceptLanguage[];
  static const char kAuthorization[];
  static const char kCacheControl[];
  static const char kConnection[];
  static const char kContentLength[];
  static const char kContentType[];
  static const char kCookie[];
  static const char kHost[];
  static const char kIfModifiedSince[];
  static const char kIfNoneMatch[];
  static const char kOrigin[];
  static const char kPragma[];
  static const char kProxyAuthorization[];
  static const char kReferer[];
  static const char kUserAgent[];

  HttpRequestHeaders();
  HttpRequestHeaders(const HttpRequestHeaders& other);
  HttpRequestHeaders& operator=(const HttpRequestHeaders& other);
  ~HttpRequestHeaders();

  bool IsEmpty() const { return headers_.empty(); }
  bool HasHeader(const std::string& key) const;
  bool GetHeader(const std::string& key, std::string* out) const;
  void Clear() { headers_.clear(); }
  // Replaces an existing value (keeping its place) or appends. Names or
  // values with CR, LF or NUL are refused, so that a caller cannot inject
  // header lines.
  void SetHeader(const std::string& key, const std::string& value);
  void SetHeaderIfMissing(const std::string& key, const std::string& value);
  void RemoveHeader(const std::string& key);
  // "Name: value" or "Name:value".
  void AddHeaderFromString(const std::string& header_line);
  // Lines separated by "\r\n".
  void AddHeadersFromString(const std::string& headers);
  void MergeFrom(const HttpRequestHeaders& other);
  // "Name: value\r\n" per header plus a final "\r\n".
  std::string ToString() const;
  const HeaderVector& GetHeaderVector() const { return headers_; }

 private:
  HeaderVector::iterator FindHeader(const std::string& key);
  HeaderVector::const_iterator FindHeader(const std::string& key) const;

  HeaderVector headers_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_REQUEST_HEADERS_H_
