// Copyright (c) The qv authors.

#include "net/cookies/canonical_cookie.h"

#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_util.h"
#include "net/http/http_util.h"
#include "url/gurl.h"

namespace net {

namespace {

// Turns Set-Cookie lines or separate parts into cookies and decides which requests a cookie goes
// with. Creation from a line parses it, settles domain, path and expiry in turn, and returns null
// at the first refusal; creation from parts has its own checks but shares the domain and path
// steps. The stored domain records the kind of cookie: a bare host is a host cookie, a leading dot
// marks a domain cookie, and the matching code relies on that dot. Both Create overloads return a
// newly allocated object.
std::string Trim(const std::string& s) {
  return std::string(
      base::TrimString(std::string_view(s), " \t", base::TRIM_ALL));
}

// Tab is the one control character let through. The unsigned cast keeps bytes from 0x80 up, as in
// UTF-8 text, from turning negative and passing for control characters.
bool HasControlChars(const std::string& s) {
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t')
      return true;
    if (u == 0x7F)
      return true;
  }
  return false;
}

// Goes by form, not validity: a colon suggests IPv6, and otherwise only digits and dots may occur,
// so "1.2" counts too.
bool IsIPAddressLike(const std::string& host) {
  if (host.find(':') != std::string::npos)
    return true;
  for (char c : host) {
    if (!base::IsAsciiDigit(c) && c != '.')
      return false;
  }
  return !host.empty();
}

struct ParsedLine {
  std::string name;
  std::string value;
  std::string domain;
  std::string path;
  std::string expires;
  std::string max_age;
  std::string priority;
  bool has_max_age = false;
  bool has_expires = false;
  bool secure = false;
  bool httponly = false;
};

// The first piece is the cookie itself and the rest are attributes. Unknown attributes are ignored
// and a repeated one overwrites the earlier: "a=1; Path=/x; Path=/y" ends with path "/y".
bool ParseCookieLine(const std::string& line, ParsedLine* parsed) {
  if (line.size() > CanonicalCookie::kMaxCookieSize || HasControlChars(line))
    return false;
  size_t pos = 0;
  bool first = true;
  // The loop ends through the break at the bottom. The <= lets an empty piece after a final ';'
  // take its turn.
  while (pos <= line.size()) {
    size_t end = line.find(';', pos);
    if (end == std::string::npos)
      end = line.size();
    std::string pair = line.substr(pos, end - pos);
    // Only the first '=' splits, so "a=b=c" has the value "b=c".
    size_t eq = pair.find('=');
    std::string key = Trim(eq == std::string::npos ? pair : pair.substr(0, eq));
    std::string value =
        eq == std::string::npos ? std::string() : Trim(pair.substr(eq + 1));
    if (first) {
      // A first token without '=' is a value with an empty name.
      if (eq == std::string::npos) {
        parsed->value = key;
      } else {
        parsed->name = key;
        parsed->value = value;
      }
      if (parsed->value.size() >= 2 && parsed->value.front() == '"' &&
          parsed->value.back() == '"') {
        // Quotes are part of the value, as browsers keep them.
      }
      first = false;
    } else {
      std::string lower = base::ToLowerASCII(key);
      if (lower == "domain") {
        parsed->domain = value;
      } else if (lower == "path") {
        parsed->path = value;
      } else if (lower == "expires") {
        parsed->expires = value;
        parsed->has_expires = true;
      } else if (lower == "max-age") {
        parsed->max_age = value;
        parsed->has_max_age = true;
      } else if (lower == "secure") {
        // Presence is what counts; a value after "secure=" is ignored.
        parsed->secure = true;
      } else if (lower == "httponly") {
        parsed->httponly = true;
      } else if (lower == "priority") {
        parsed->priority = value;
      }
    }
    if (end == line.size())
      break;
    pos = end + 1;
  }
  // Refuses an empty line and a bare "=", but a name or a value alone is enough.
  return !(parsed->name.empty() && parsed->value.empty());
}

// A moment that is not null but long past, for cookies that expire at once.
base::Time ExpiredTime() {
  return base::Time::UnixEpoch();
}

}  // namespace

CanonicalCookie::CanonicalCookie() = default;

// Stores the parts as given and does not look at |url|; the checks are in the Create overloads.
CanonicalCookie::CanonicalCookie(const GURL& url,
                                 const std::string& name,
                                 const std::string& value,
                                 const std::string& domain,
                                 const std::string& path,
                                 const base::Time& creation,
                                 const base::Time& expiration,
                                 const base::Time& last_access,
                                 bool secure,
                                 bool httponly,
                                 CookiePriority priority)
    : name_(name),
      value_(value),
      domain_(domain),
      path_(path),
      creation_date_(creation),
      expiry_date_(expiration),
      last_access_date_(last_access),
      secure_(secure),
      httponly_(httponly),
      priority_(priority) {}

CanonicalCookie::CanonicalCookie(const CanonicalCookie& other) = default;
CanonicalCookie& CanonicalCookie::operator=(const CanonicalCookie& other) =
    default;
CanonicalCookie::~CanonicalCookie() = default;

// A path that does not start with '/' is replaced by the directory of the URL: "/a/b/c" gives
// "/a/b", and "/a" gives "/".
std::string CanonicalCookie::CanonPath(const GURL& url,
                                       const std::string& path_string) {
  if (!path_string.empty() && path_string[0] == '/')
    return path_string;
  std::string url_path = url.path();
  if (url_path.empty() || url_path[0] != '/')
    return "/";
  size_t last_slash = url_path.rfind('/');
  if (last_slash == 0 || last_slash == std::string::npos)
    return "/";
  return url_path.substr(0, last_slash);
}

bool CanonicalCookie::GetCookieDomain(const GURL& url,
                                      const std::string& domain_attribute,
                                      std::string* result) {
  std::string host = base::ToLowerASCII(url.host());
  std::string attr = base::ToLowerASCII(Trim(domain_attribute));
  if (attr.empty() || url.SchemeIsFile() || host.empty()) {
    // Host cookie; URLs without a host (file, app without one) share the
    // empty key.
    *result = host;
    // With a non-empty attribute this is reached only for a file URL or an empty host; then just
    // the host itself, with or without a leading dot, is accepted.
    return attr.empty() || attr == host || "." + host == attr;
  }
  // Makes ".example.com" and "example.com" equivalent; a lone dot leaves nothing and is refused.
  if (attr[0] == '.')
    attr = attr.substr(1);
  if (attr.empty())
    return false;
  if (IsIPAddressLike(host)) {
    // An IP address can only have host cookies.
    if (attr != host)
      return false;
    *result = host;
    return true;
  }
  // The attribute must be the host or a parent of it, and not a bare top
  // level name (without the public suffix list, one label is refused).
  if (attr.find('.') == std::string::npos && attr != host)
    return false;
  // The character before the suffix must be a dot: for "example.com", host "a.example.com" passes
  // and "badexample.com" does not. The size test comes first so that the subtractions cannot wrap.
  if (host != attr &&
      !(host.size() > attr.size() &&
        host.compare(host.size() - attr.size(), attr.size(), attr) == 0 &&
        host[host.size() - attr.size() - 1] == '.'))
    return false;
  *result = "." + attr;
  return true;
}

CanonicalCookie* CanonicalCookie::Create(const GURL& url,
                                         const std::string& cookie_line,
                                         const base::Time& creation_time,
                                         const CookieOptions& options) {
  if (!url.is_valid())
    return nullptr;
  ParsedLine parsed;
  if (!ParseCookieLine(cookie_line, &parsed)) {
    VLOG(1) << "Refused cookie line for " << url.spec();
    return nullptr;
  }
  if (options.exclude_httponly() && parsed.httponly) {
    VLOG(1) << "Refused HttpOnly cookie from script";
    return nullptr;
  }
  std::string domain;
  if (!GetCookieDomain(url, parsed.domain, &domain)) {
    VLOG(1) << "Refused cookie domain " << parsed.domain << " for "
            << url.host();
    return nullptr;
  }
  std::string path = CanonPath(url, parsed.path);
  // A server time, when given, replaces the local one, so Max-Age counts from the server's clock.
  base::Time creation =
      options.has_server_time() ? options.server_time() : creation_time;
  base::Time expiry;
  if (parsed.has_max_age) {
    int64_t seconds;
    if (base::StringToInt64(parsed.max_age, &seconds)) {
      // Zero and negative ages expire at once. Others are capped at 400 * 24 * 3600 * 100 =
      // 3456000000 seconds, or 40000 days, which keeps a huge number from overflowing the time
      // arithmetic.
      if (seconds <= 0)
        expiry = ExpiredTime();
      else
        expiry = creation +
                 base::TimeDelta::FromSeconds(seconds > 400LL * 24 * 3600 * 100
                                                  ? 400LL * 24 * 3600 * 100
                                                  : seconds);
    }
  }
  // Max-Age wins over Expires, which is read only if Max-Age was absent or not a valid integer.
  if (expiry.is_null() && parsed.has_expires) {
    base::Time parsed_time;
    // A date that parses to the null time must not stay null, since null stands for no expiry. An
    // unreadable date does leave it null.
    if (HttpUtil::ParseDate(parsed.expires, &parsed_time))
      expiry = parsed_time.is_null() ? ExpiredTime() : parsed_time;
  }
  // |creation| is passed twice because last access starts out equal to it.
  return new CanonicalCookie(
      url, parsed.name, parsed.value, domain, path, creation, expiry, creation,
      parsed.secure, parsed.httponly, StringToCookiePriority(parsed.priority));
}

// Takes |expiration| as given, null included, and unlike the line version consults no
// CookieOptions.
CanonicalCookie* CanonicalCookie::Create(const GURL& url,
                                         const std::string& name,
                                         const std::string& value,
                                         const std::string& domain,
                                         const std::string& path,
                                         const base::Time& creation,
                                         const base::Time& expiration,
                                         bool secure,
                                         bool http_only,
                                         CookiePriority priority) {
  if (!url.is_valid())
    return nullptr;
  // A ';' would end the cookie early if it were written out as a line. '=' is barred only from the
  // name, since the first one ends the name.
  if (HasControlChars(name) || HasControlChars(value) ||
      name.find_first_of(";=") != std::string::npos ||
      value.find(';') != std::string::npos)
    return nullptr;
  if (name.empty() && value.empty())
    return nullptr;
  // The bounds a Set-Cookie line has: a cookie set by its parts is no
  // larger than one a page or a server could set.
  if (name.size() + value.size() > kMaxCookieSize ||
      domain.size() > kMaxAttributeSize || path.size() > kMaxAttributeSize)
    return nullptr;
  std::string cookie_domain;
  if (!GetCookieDomain(url, domain, &cookie_domain))
    return nullptr;
  // Stricter than the line version, which replaces such a path with the URL's default.
  if (!path.empty() && path[0] != '/')
    return nullptr;
  std::string cookie_path = CanonPath(url, path);
  // Checked after CanonPath because the path may have come from the URL instead of the argument.
  if (HasControlChars(cookie_path) ||
      cookie_path.find(';') != std::string::npos)
    return nullptr;
  return new CanonicalCookie(url, name, value, cookie_domain, cookie_path,
                             creation, expiration, creation, secure, http_only,
                             priority);
}

bool CanonicalCookie::IsOnPath(const std::string& url_path) const {
  if (path_.empty())
    return false;
  // Once the prefix matches and the sizes differ, |url_path| is the longer string, so the index
  // below stays within it.
  if (!base::StartsWith(url_path, path_, base::CompareCase::SENSITIVE))
    return false;
  // "/foo" matches "/foo", "/foo/" and "/foo/bar" but not "/foobar".
  if (url_path.size() == path_.size() || path_.back() == '/' ||
      url_path[path_.size()] == '/')
    return true;
  return false;
}

// Only |host| is lowered here; GetCookieDomain has already lowered the domains that Create stores.
bool CanonicalCookie::IsDomainMatch(const std::string& host) const {
  std::string lower = base::ToLowerASCII(host);
  if (lower == domain_)
    return true;
  if (!IsDomainCookie())
    return false;
  // ".example.com" matches "example.com" and "x.example.com".
  if (lower == domain_.substr(1))
    return true;
  // The dot is part of the comparison, so a match starts at a label: "x.example.com" ends in
  // ".example.com", "badexample.com" does not.
  return lower.size() > domain_.size() &&
         lower.compare(lower.size() - domain_.size(), domain_.size(),
                       domain_) == 0;
}

bool CanonicalCookie::IncludeForRequestURL(const GURL& url,
                                           const CookieOptions& options) const {
  if (options.exclude_httponly() && httponly_)
    return false;
  if (secure_ && !url.SchemeIsSecure())
    return false;
  if (!IsDomainMatch(url.host()))
    return false;
  // A URL without a path counts as "/", so that cookies for "/" still match it.
  std::string path = url.path();
  if (path.empty())
    path = "/";
  return IsOnPath(path);
}

// Creation is printed as the raw internal number, not a date; expiry, flags and priority are left
// out.
std::string CanonicalCookie::DebugString() const {
  return "name: " + name_ + " value: " + value_ + " domain: " + domain_ +
         " path: " + path_ +
         " creation: " + base::Int64ToString(creation_date_.ToInternalValue());
}

}  // namespace net
