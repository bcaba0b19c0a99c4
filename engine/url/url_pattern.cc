// Copyright (c) The qv authors.

#include "url/url_pattern.h"

#include "url/gurl.h"
#include "url/url_canon.h"
#include "url/url_constants.h"
#include "url/url_util.h"

namespace {

// Parses URL patterns into scheme, host, port and path and tests URLs against them. Parse() resets
// the object, then fills it through SetScheme(), SetPort() and SetPath(), storing the host in the
// form GURL gives it. MatchesURL() checks scheme, host, port and path in that order. The
// valid_schemes_ mask is consulted while parsing and again while matching, so narrowing it later
// also narrows what matches. GetAsString() turns the parts back into text, and the comparison
// operators work on that text.
struct SchemeBit {
  const char* scheme;
  int bit;
};

// IsValidScheme() searches this table unless the mask is SCHEME_ALL. A scheme without a row is
// then refused, so a new SchemeMasks bit needs a row here.
const SchemeBit kSchemeBits[] = {
    {url::kHttpScheme, URLPattern::SCHEME_HTTP},
    {url::kHttpsScheme, URLPattern::SCHEME_HTTPS},
    {url::kFileScheme, URLPattern::SCHEME_FILE},
    {url::kFtpScheme, URLPattern::SCHEME_FTP},
    {"qv", URLPattern::SCHEME_QV},
    {"chrome-extension", URLPattern::SCHEME_EXTENSION},
    {url::kFileSystemScheme, URLPattern::SCHEME_FILESYSTEM},
    {url::kWsScheme, URLPattern::SCHEME_WS},
    {url::kWssScheme, URLPattern::SCHEME_WSS},
    {"app", URLPattern::SCHEME_APP},
};

const char kWildcard[] = "*";

// Indexed by the ParseResult value, so the order must follow the enum. The static_assert checks
// the count but not the order.
const char* const kParseResultMessages[] = {
    "Success.",        "Missing scheme separator.",
    "Invalid scheme.", "Wrong scheme type.",
    "Empty host.",     "Invalid host wildcard.",
    "Empty path.",     "Invalid port.",
    "Invalid host.",
};
static_assert(sizeof(kParseResultMessages) / sizeof(kParseResultMessages[0]) ==
                  URLPattern::NUM_PARSE_RESULTS,
              "one message per parse result");

std::string ToLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// '*' matches any run of characters (also none); nothing else is special.
bool MatchWildcard(const std::string& pattern, const std::string& text) {
  // p and t walk the pattern and the text; star and star_text remember the last '*' and where its
  // run ends so far. On a mismatch the run grows by one character and matching resumes after the
  // '*'. For "/a*c" against "/abcc" the run is first "b", 'c' matches at index 3, but one
  // character is left over, so the run grows to "bc" and the last 'c' matches.
  size_t p = 0;
  size_t t = 0;
  size_t star = std::string::npos;
  size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  // The text is used up; a '*' left in the pattern can stand for no characters, so "/a*" matches
  // "/a".
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

// Writes the path as the URL parser would escape it, so that "/a b" matches
// "http://h/a%20b". '*' is kept.
std::string EscapePath(const std::string& path) {
  std::string out;
  for (char ch : path) {
    // Unsigned, so that bytes from 0x80 up fall under the c >= 0x7F test. '%' is not in the list,
    // so "%20" in a pattern is not escaped a second time.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' ||
        c == '`' || c == '{' || c == '}')
      url::AppendEscapedChar(c, &out);
    else
      out.push_back(ch);
  }
  return out;
}

bool IsDigits(const std::string& text) {
  // Five digits at most keep std::stoi() below within the range of int; "65536" passes here and
  // fails the final comparison.
  if (text.empty() || text.size() > 5)
    return false;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return std::stoi(text) <= 65535;
}

}  // namespace

const char URLPattern::kAllUrlsPattern[] = "<all_urls>";

URLPattern::URLPattern(int valid_schemes)
    : valid_schemes_(valid_schemes),
      match_all_urls_(false),
      match_subdomains_(false),
      port_(kWildcard) {}

URLPattern::URLPattern(int valid_schemes, const std::string& pattern)
    : URLPattern(valid_schemes) {
  Parse(pattern);
}

URLPattern::URLPattern(const URLPattern& other) = default;
URLPattern::~URLPattern() = default;
URLPattern& URLPattern::operator=(const URLPattern& other) = default;

// The three comparisons share GetAsString(), so order and equality agree, as std::set needs.
// valid_schemes_ is not in the text: patterns that differ only in their mask count as equal.
bool URLPattern::operator<(const URLPattern& other) const {
  return GetAsString() < other.GetAsString();
}

bool URLPattern::operator>(const URLPattern& other) const {
  return GetAsString() > other.GetAsString();
}

bool URLPattern::operator==(const URLPattern& other) const {
  return GetAsString() == other.GetAsString();
}

void URLPattern::Reset() {
  match_all_urls_ = false;
  match_subdomains_ = false;
  scheme_.clear();
  host_.clear();
  port_ = kWildcard;
  path_.clear();
}

// The scheme is set first because it decides whether a host is read at all. Failures from then on
// call Reset(), since some fields may already be filled.
URLPattern::ParseResult URLPattern::Parse(const std::string& pattern) {
  Reset();
  ParseResult result = PARSE_SUCCESS;
  // Handled before the separator search, where this text would fail for lack of a ':'. Reset() has
  // already emptied host_ and set port_ to "*".
  if (pattern == kAllUrlsPattern) {
    match_all_urls_ = true;
    match_subdomains_ = true;
    scheme_ = kWildcard;
    path_ = "/*";
    return PARSE_SUCCESS;
  }

  size_t separator = pattern.find(url::kStandardSchemeSeparator);
  if (separator == std::string::npos) {
    // Only path URLs ("qv:*", "about:blank") are written without "//".
    size_t colon = pattern.find(':');
    if (colon == std::string::npos)
      return PARSE_ERROR_MISSING_SCHEME_SEPARATOR;
    std::string scheme = ToLowerAscii(pattern.substr(0, colon));
    if (scheme == kWildcard || url::IsStandard(scheme))
      result = PARSE_ERROR_WRONG_SCHEME_SEPARATOR;
    else if (!SetScheme(scheme))
      result = PARSE_ERROR_INVALID_SCHEME;
    if (result != PARSE_SUCCESS) {
      Reset();
      return result;
    }
    SetPath(pattern.substr(colon + 1));
    return PARSE_SUCCESS;
  }

  std::string scheme = ToLowerAscii(pattern.substr(0, separator));
  if (!SetScheme(scheme)) {
    Reset();
    return PARSE_ERROR_INVALID_SCHEME;
  }
  if (scheme != kWildcard && !url::IsStandard(scheme)) {
    Reset();
    return PARSE_ERROR_WRONG_SCHEME_SEPARATOR;
  }

  size_t host_begin = separator + 3;
  size_t path_begin = pattern.find('/', host_begin);
  if (path_begin == std::string::npos) {
    Reset();
    return PARSE_ERROR_EMPTY_PATH;
  }
  std::string host_and_port =
      pattern.substr(host_begin, path_begin - host_begin);

  if (scheme_ != url::kFileScheme) {
    result = PARSE_SUCCESS;
    if (host_and_port.empty())
      result = PARSE_ERROR_EMPTY_HOST;

    // The port follows the last ':' outside an IPv6 literal.
    size_t bracket = std::string::npos;
    if (!host_and_port.empty() && host_and_port[0] == '[') {
      bracket = host_and_port.find(']');
      if (bracket == std::string::npos)
        result = PARSE_ERROR_INVALID_HOST;
    }
    std::string host = host_and_port;
    if (result == PARSE_SUCCESS) {
      // In "[::1]:8080" the ']' is at 4 and the last ':' at 5, so "8080" is the port. In "[::1]"
      // the last ':' is at 2, inside the brackets, so there is no port.
      size_t colon = host_and_port.rfind(':');
      if (colon != std::string::npos &&
          (bracket == std::string::npos || colon > bracket)) {
        host = host_and_port.substr(0, colon);
        if (!SetPort(host_and_port.substr(colon + 1)))
          result = PARSE_ERROR_INVALID_PORT;
      }
    }

    // An empty host_ with match_subdomains_ set stands for every host, which is how "*" is stored.
    // "*.example.com" becomes "example.com" plus the flag. A host can still be empty here once its
    // port is cut off, as in ":80".
    if (result == PARSE_SUCCESS) {
      if (host == kWildcard) {
        match_subdomains_ = true;
        host.clear();
      } else if (host.compare(0, 2, "*.") == 0) {
        match_subdomains_ = true;
        host = host.substr(2);
        if (host.empty())
          result = PARSE_ERROR_INVALID_HOST_WILDCARD;
      } else if (host.empty()) {
        result = PARSE_ERROR_EMPTY_HOST;
      }
    }
    if (result == PARSE_SUCCESS && host.find('*') != std::string::npos)
      result = PARSE_ERROR_INVALID_HOST_WILDCARD;
    // The checks on the other components ensure that the text is a host and nothing more: "u@h"
    // would yield a username, and "a:81", left over from "a:81:90", a port. The host is empty here
    // for "*", which needs no canonical form.
    if (result == PARSE_SUCCESS && !host.empty()) {
      // Hosts are compared in their canonical form.
      GURL canonical(std::string("http://") + host + "/");
      if (!canonical.is_valid() || canonical.host().empty() ||
          canonical.has_port() || canonical.has_username() ||
          canonical.has_query() || canonical.has_ref() ||
          canonical.path() != "/")
        result = PARSE_ERROR_INVALID_HOST;
      else if (canonical.host().find('*') != std::string::npos)
        // An escaped "*" ("%2A") would become a wildcard in the pattern's
        // text, which then no longer parses to this pattern.
        result = PARSE_ERROR_INVALID_HOST_WILDCARD;
      else
        host_ = canonical.host();
    }
    if (result != PARSE_SUCCESS) {
      Reset();
      return result;
    }
  }

  SetPath(pattern.substr(path_begin));
  return PARSE_SUCCESS;
}

void URLPattern::SetValidSchemes(int valid_schemes) {
  valid_schemes_ = valid_schemes;
}

bool URLPattern::SetScheme(const std::string& scheme) {
  // "*" stands for http or https, so the mask must allow at least one of them.
  if (scheme == kWildcard) {
    if (valid_schemes_ != SCHEME_ALL &&
        !(valid_schemes_ & (SCHEME_HTTP | SCHEME_HTTPS)))
      return false;
  } else if (!IsValidScheme(scheme)) {
    return false;
  }
  scheme_ = scheme;
  return true;
}

void URLPattern::SetHost(const std::string& host) {
  host_ = ToLowerAscii(host);
}

void URLPattern::SetMatchSubdomains(bool val) {
  match_subdomains_ = val;
}

void URLPattern::SetMatchAllURLs(bool val) {
  match_all_urls_ = val;
  if (val) {
    match_subdomains_ = true;
    scheme_ = kWildcard;
    host_.clear();
    port_ = kWildcard;
    path_ = "/*";
  }
}

void URLPattern::SetPath(const std::string& path) {
  path_ = EscapePath(path);
}

bool URLPattern::SetPort(const std::string& port) {
  if (port != kWildcard && !IsDigits(port))
    return false;
  // Leading zeros go ("080" becomes "80"), because MatchesPort() compares this text with
  // std::to_string() of a number.
  port_ = port == kWildcard ? port : std::to_string(std::stoi(port));
  return true;
}

bool URLPattern::IsValidScheme(const std::string& scheme) const {
  if (scheme.empty())
    return false;
  if (valid_schemes_ == SCHEME_ALL) {
    return url::IsValidSchemeText(
        scheme.data(), url::Component(0, static_cast<int>(scheme.size())));
  }
  for (const SchemeBit& entry : kSchemeBits) {
    if (scheme == entry.scheme)
      return (valid_schemes_ & entry.bit) != 0;
  }
  return false;
}

bool URLPattern::MatchesURL(const GURL& test) const {
  if (!test.is_valid())
    return false;
  // A filesystem: URL is matched by the URL it wraps.
  if (test.SchemeIsFileSystem())
    return MatchesURL(GURL(test.path()));
  if (!MatchesScheme(test.scheme()))
    return false;
  // Comes after the scheme test, so "<all_urls>" stays limited to the schemes in the mask.
  if (match_all_urls_)
    return true;
  return MatchesSecurityOriginHelper(test) &&
         MatchesPath(test.PathForRequest());
}

bool URLPattern::MatchesSecurityOrigin(const GURL& test) const {
  if (!test.is_valid() || !MatchesScheme(test.scheme()))
    return false;
  return match_all_urls_ || MatchesSecurityOriginHelper(test);
}

bool URLPattern::MatchesScheme(const std::string& test) const {
  // Also refuses an empty scheme, so a reset pattern, whose scheme_ is empty, can't match through
  // the comparison at the end.
  if (!IsValidScheme(test))
    return false;
  if (scheme_ == kWildcard) {
    return match_all_urls_ || test == url::kHttpScheme ||
           test == url::kHttpsScheme;
  }
  return test == scheme_;
}

bool URLPattern::MatchesHost(const std::string& test) const {
  if (match_subdomains_ && host_.empty())
    return true;
  std::string host = test;
  if (!host.empty() && host.back() == '.')
    host.pop_back();
  if (host == host_)
    return true;
  // The host must be longer than host_, or the index of the '.' below would wrap around. With
  // host_ "example.com", "a.example.com" has '.' at 13 - 11 - 1 = 1 and matches; "badexample.com"
  // has 'd' at 2 and does not.
  if (!match_subdomains_ || host.size() <= host_.size())
    return false;
  // IP addresses have no subdomains.
  if (GURL("http://" + host + "/").HostIsIPAddress())
    return false;
  return host.compare(host.size() - host_.size(), host_.size(), host_) == 0 &&
         host[host.size() - host_.size() - 1] == '.';
}

bool URLPattern::MatchesHost(const GURL& test) const {
  return MatchesHost(test.host());
}

bool URLPattern::MatchesPath(const std::string& test) const {
  return MatchWildcard(path_, test);
}

bool URLPattern::MatchesPort(int port) const {
  return port_ == kWildcard || port_ == std::to_string(port);
}

bool URLPattern::MatchesSecurityOriginHelper(const GURL& test) const {
  // File and path URLs have no host or port to compare.
  if (test.SchemeIsFile() || !test.IsStandard())
    return true;
  return MatchesHost(test) && MatchesPort(test.EffectiveIntPort());
}

std::string URLPattern::GetAsString() const {
  if (match_all_urls_)
    return kAllUrlsPattern;
  if (scheme_.empty())
    return std::string();
  bool standard = scheme_ == kWildcard || url::IsStandard(scheme_);
  std::string text = scheme_ + (standard ? url::kStandardSchemeSeparator : ":");
  if (standard && scheme_ != url::kFileScheme) {
    if (match_subdomains_)
      text += host_.empty() ? "*" : "*." + host_;
    else
      text += host_;
    if (port_ != kWildcard)
      text += ":" + port_;
  }
  return text + path_;
}

// static
const char* URLPattern::GetParseResultString(ParseResult result) {
  if (result < PARSE_SUCCESS || result >= NUM_PARSE_RESULTS)
    return "Unknown error.";
  return kParseResultMessages[result];
}
