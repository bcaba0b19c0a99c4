// Copyright (c) The qv authors.
// url::Origin: the (scheme, host, port) tuple that security checks compare.
// Hierarchical URLs have a tuple origin; "file" URLs share one origin
// ("file", "", 0); filesystem: URLs take their inner URL's origin. Every other
// URL (path URLs such as data:, about:, qv:, and invalid URLs) has a unique
// origin that is same-origin with nothing, not even itself.

#ifndef URL_ORIGIN_H_
#define URL_ORIGIN_H_

#include <stdint.h>

#include <iosfwd>
#include <string>

class GURL;

namespace url {

class Origin {
 public:
  // A unique origin.
  Origin();
  explicit Origin(const GURL& url);
  ~Origin();

  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // The effective port; 0 for file, unique origins, and schemes without a
  // default port when none was given.
  uint16_t port() const { return port_; }
  bool unique() const { return unique_; }

  // "scheme://host[:port]" with the scheme's default port left out,
  // "file://" for file origins, "null" for unique ones.
  std::string Serialize() const;

  // Serialize() with a final "/" as a URL; empty for unique origins.
  GURL GetURL() const;

  bool IsSameOriginWith(const Origin& other) const;

  // Orders origins for use in maps; unique origins sort first.
  bool operator<(const Origin& other) const;

 private:
  std::string scheme_;
  std::string host_;
  uint16_t port_;
  bool unique_;
};

std::ostream& operator<<(std::ostream& out, const Origin& origin);

}  // namespace url

#endif  // URL_ORIGIN_H_
