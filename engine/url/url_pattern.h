// Copyright (c) The qv authors.
// URLPattern: a pattern that matches URLs by scheme, host and path.
//
//   <url-pattern> := <scheme>://<host><port><path> | <scheme>:<path>
//                    | "<all_urls>"
//   <scheme> := "*" | a scheme name ("*" means http or https)
//   <host>   := "*" | "*." <anychar except '/' and '*'>+
//               | <anychar except '/' and '*'>+   (empty for file URLs)
//   <port>   := "" (any port) | ":*" | ":" <digits>
//   <path>   := "/" <any chars>, where '*' matches any run of characters
//
// "*.example.com" matches example.com and its subdomains. A pattern without a
// port matches every port; an explicit port is compared with the URL's
// effective port (the scheme's default when the URL has none). The path is
// matched against the URL's path and "?query". "<all_urls>" matches every
// URL whose scheme is valid for the pattern. Path URLs ("qv:*") match their
// content after the colon.

#ifndef URL_URL_PATTERN_H_
#define URL_URL_PATTERN_H_

#include <string>

class GURL;

class URLPattern {
 public:
  // Which schemes a pattern may name and match.
  enum SchemeMasks {
    SCHEME_NONE = 0,
    SCHEME_HTTP = 1 << 0,
    SCHEME_HTTPS = 1 << 1,
    SCHEME_FILE = 1 << 2,
    SCHEME_FTP = 1 << 3,
    SCHEME_QV = 1 << 4,
    SCHEME_EXTENSION = 1 << 5,
    SCHEME_FILESYSTEM = 1 << 6,
    SCHEME_WS = 1 << 7,
    SCHEME_WSS = 1 << 8,
    SCHEME_APP = 1 << 9,
    // Any syntactically valid scheme.
    SCHEME_ALL = -1,
  };

  enum ParseResult {
    PARSE_SUCCESS = 0,
    PARSE_ERROR_MISSING_SCHEME_SEPARATOR,
    PARSE_ERROR_INVALID_SCHEME,
    PARSE_ERROR_WRONG_SCHEME_SEPARATOR,
    PARSE_ERROR_EMPTY_HOST,
    PARSE_ERROR_INVALID_HOST_WILDCARD,
    PARSE_ERROR_EMPTY_PATH,
    PARSE_ERROR_INVALID_PORT,
    PARSE_ERROR_INVALID_HOST,
    NUM_PARSE_RESULTS
  };

  static const char kAllUrlsPattern[];

  explicit URLPattern(int valid_schemes);
  // Parses |pattern|; a pattern that fails to parse matches nothing.
  URLPattern(int valid_schemes, const std::string& pattern);
  URLPattern(const URLPattern& other);
  ~URLPattern();

  URLPattern& operator=(const URLPattern& other);

  bool operator<(const URLPattern& other) const;
  bool operator>(const URLPattern& other) const;
  bool operator==(const URLPattern& other) const;

  // Replaces the pattern by |pattern|. On failure the pattern is reset and
  // matches nothing.
  ParseResult Parse(const std::string& pattern);

  int valid_schemes() const { return valid_schemes_; }
  void SetValidSchemes(int valid_schemes);

  const std::string& scheme() const { return scheme_; }
  // Answers false (leaving the pattern unchanged) for a scheme that is not
  // valid for the pattern.
  bool SetScheme(const std::string& scheme);

  const std::string& host() const { return host_; }
  void SetHost(const std::string& host);

  bool match_subdomains() const { return match_subdomains_; }
  void SetMatchSubdomains(bool val);

  bool match_all_urls() const { return match_all_urls_; }
  void SetMatchAllURLs(bool val);

  const std::string& path() const { return path_; }
  void SetPath(const std::string& path);

  const std::string& port() const { return port_; }
  // "*" or a decimal port; answers false for anything else.
  bool SetPort(const std::string& port);

  bool IsValidScheme(const std::string& scheme) const;

  bool MatchesURL(const GURL& test) const;
  // Scheme, host and port only.
  bool MatchesSecurityOrigin(const GURL& test) const;
  bool MatchesScheme(const std::string& test) const;
  bool MatchesHost(const std::string& test) const;
  bool MatchesHost(const GURL& test) const;
  bool MatchesPath(const std::string& test) const;
  bool MatchesPort(int port) const;

  // The pattern as text; parses back to an equal pattern.
  std::string GetAsString() const;

  static const char* GetParseResultString(ParseResult result);

 private:
  void Reset();
  bool MatchesSecurityOriginHelper(const GURL& test) const;

  int valid_schemes_;
  bool match_all_urls_;
  bool match_subdomains_;
  std::string scheme_;
  std::string host_;
  std::string port_;
  std::string path_;
};

#endif  // URL_URL_PATTERN_H_
