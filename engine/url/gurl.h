// Copyright (c) The qv authors.
// GURL: a parsed, canonical URL. Construction never fails: an unusable text
// yields an invalid GURL (is_valid() false) that still remembers a readable
// form of the input in possibly_invalid_spec().

#ifndef URL_GURL_H_
#define URL_GURL_H_

#include <iosfwd>
#include <string>

#include "base/strings/string16.h"
#include "base/strings/string_piece.h"
#include "url/url_parse.h"
#include "url/url_replacements.h"

class GURL {
 public:
  typedef url::Replacements Replacements;

  GURL();
  GURL(const GURL& other);
  GURL(GURL&& other) noexcept;
  // Parses and canonicalises |url_string| (UTF-8).
  explicit GURL(const std::string& url_string);
  explicit GURL(const base::string16& url_string);
  // Adopts an already canonical spec and its components without checking.
  GURL(const std::string& canonical_spec,
       const url::Parsed& parsed,
       bool is_valid);
  ~GURL();

  GURL& operator=(const GURL& other);
  GURL& operator=(GURL&& other) noexcept;

  bool is_valid() const { return is_valid_; }
  bool is_empty() const { return spec_.empty(); }

  // The canonical text. Asking for it on an invalid URL is a caller error:
  // debug builds log it; the possibly invalid text is returned.
  const std::string& spec() const;
  const std::string& possibly_invalid_spec() const { return spec_; }
  const url::Parsed& parsed_for_possibly_invalid_spec() const {
    return parsed_;
  }

  bool operator==(const GURL& other) const { return spec_ == other.spec_; }
  bool operator!=(const GURL& other) const { return spec_ != other.spec_; }
  bool operator<(const GURL& other) const { return spec_ < other.spec_; }
  bool operator>(const GURL& other) const { return spec_ > other.spec_; }

  // Resolves a relative reference ("../a", "?q", "#r", "//host/p", "/p")
  // against this URL; absolute input is simply parsed. An invalid base gives
  // an empty, invalid GURL.
  GURL Resolve(const std::string& relative) const;

  // This URL with some components set or cleared, canonicalised again.
  GURL ReplaceComponents(const Replacements& replacements) const;

  // "scheme://host:port/" of a hierarchical URL, without user, path, query
  // and ref; "file:///" for file URLs; an empty GURL for other URLs.
  // filesystem: URLs answer the origin of their inner URL.
  GURL GetOrigin() const;

  // This URL with path "/" and no query or ref; empty when not standard.
  GURL GetWithEmptyPath() const;

  // Whether the scheme is one with an authority and hierarchical path.
  bool IsStandard() const;

  // |lower_ascii_scheme| must be lower case.
  bool SchemeIs(base::StringPiece lower_ascii_scheme) const;
  bool SchemeIsHTTPOrHTTPS() const;
  bool SchemeIsWSOrWSS() const;
  bool SchemeIsFile() const;
  bool SchemeIsFileSystem() const;
  // https, wss, or a filesystem: URL inside one of them.
  bool SchemeIsSecure() const;

  bool HostIsIPAddress() const;

  bool has_scheme() const { return parsed_.scheme.len >= 0; }
  bool has_username() const { return parsed_.username.len >= 0; }
  bool has_password() const { return parsed_.password.len >= 0; }
  bool has_host() const { return parsed_.host.len > 0; }
  bool has_port() const { return parsed_.port.len >= 0; }
  bool has_path() const { return parsed_.path.len >= 0; }
  bool has_query() const { return parsed_.query.len >= 0; }
  bool has_ref() const { return parsed_.ref.len >= 0; }

  // Component texts, without their separators; empty when absent.
  std::string scheme() const { return ComponentString(parsed_.scheme); }
  std::string username() const { return ComponentString(parsed_.username); }
  std::string password() const { return ComponentString(parsed_.password); }
  std::string host() const { return ComponentString(parsed_.host); }
  std::string port() const { return ComponentString(parsed_.port); }
  std::string path() const { return ComponentString(parsed_.path); }
  std::string query() const { return ComponentString(parsed_.query); }
  std::string ref() const { return ComponentString(parsed_.ref); }

  // Path plus "?query", what an HTTP request line carries.
  std::string PathForRequest() const;
  // The host without the brackets of an IPv6 literal.
  std::string HostNoBrackets() const;
  // Everything after "scheme:" ("version" for "qv:version").
  std::string GetContent() const;
  // The last path segment, without ";params".
  std::string ExtractFileName() const;

  // The explicit port, or url::PORT_UNSPECIFIED.
  int IntPort() const;
  // The explicit port, else the scheme's default, else PORT_UNSPECIFIED.
  int EffectiveIntPort() const;

  // Whether the host is |lower_ascii_domain| or a subdomain of it
  // ("www.example.com" is in "example.com", "badexample.com" is not). A
  // trailing dot on either side is ignored.
  bool DomainIs(base::StringPiece lower_ascii_domain) const;

  void Swap(GURL* other);

  // A shared empty URL, for functions that answer by reference.
  static const GURL& EmptyGURL();

 private:
  std::string ComponentString(const url::Component& comp) const;

  std::string spec_;
  bool is_valid_;
  url::Parsed parsed_;
};

// Writes possibly_invalid_spec().
std::ostream& operator<<(std::ostream& out, const GURL& url);

#endif  // URL_GURL_H_
