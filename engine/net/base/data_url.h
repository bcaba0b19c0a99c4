// Copyright (c) The qv authors.
// Parsing of "data:" URLs (RFC 2397).

#ifndef NET_BASE_DATA_URL_H_
#define NET_BASE_DATA_URL_H_

#include <string>

class GURL;

namespace net {

class DataURL {
 public:
  // "data:[type][;charset=x][;base64],payload". Without a type the MIME
  // type is "text/plain" and the charset "US-ASCII". The payload is
  // percent-decoded, then base64-decoded when marked so (blanks ignored).
  // False for a URL that is not data: or lacks the comma, or bad base64.
  static bool Parse(const GURL& url,
                    std::string* mime_type,
                    std::string* charset,
                    std::string* data);
};

}  // namespace net

#endif  // NET_BASE_DATA_URL_H_
