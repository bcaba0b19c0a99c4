// Copyright (c) The qv authors.

#include "url/gurl.h"

#include <ostream>
#include <utility>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "url/url_canon.h"
#include "url/url_constants.h"
#include "url/url_util.h"

GURL::GURL() : is_valid_(false) {}

GURL::GURL(const GURL& other) = default;

// A defaulted move would only copy is_valid_ and parsed_, leaving the source marked valid with
// component ranges into a text it has given away. Both are therefore reset by hand.
GURL::GURL(GURL&& other) noexcept
    : spec_(std::move(other.spec_)),
      is_valid_(other.is_valid_),
      parsed_(other.parsed_) {
  other.is_valid_ = false;
  other.parsed_ = url::Parsed();
}

// spec_ and parsed_ are filled by the same call because the ranges in parsed_ are offsets into
// spec_; changing one without the other breaks every component accessor.
GURL::GURL(const std::string& url_string) : is_valid_(false) {
  is_valid_ = url::Canonicalize(url_string, &spec_, &parsed_);
}

GURL::GURL(const base::string16& url_string) : is_valid_(false) {
  is_valid_ =
      url::Canonicalize(base::UTF16ToUTF8(url_string), &spec_, &parsed_);
}

// The ranges in |parsed| must lie within |canonical_spec|: ComponentString() hands them to
// substr(), which throws when the start is past the end.
GURL::GURL(const std::string& canonical_spec,
           const url::Parsed& parsed,
           bool is_valid)
    : spec_(canonical_spec), is_valid_(is_valid), parsed_(parsed) {}

GURL::~GURL() = default;

GURL& GURL::operator=(const GURL& other) = default;

GURL& GURL::operator=(GURL&& other) noexcept {
  spec_ = std::move(other.spec_);
  is_valid_ = other.is_valid_;
  parsed_ = other.parsed_;
  other.spec_.clear();
  other.is_valid_ = false;
  other.parsed_ = url::Parsed();
  return *this;
}

// An empty GURL is exempt from the log, so callers may ask a default-constructed one for its text.
const std::string& GURL::spec() const {
  DLOG_IF(ERROR, !is_valid_ && !spec_.empty())
      << "Asked for the canonical text of an invalid URL: " << spec_;
  return spec_;
}

GURL GURL::Resolve(const std::string& relative) const {
  if (!is_valid_)
    return GURL();
  GURL result;
  result.is_valid_ = url::ResolveRelative(spec_, parsed_, is_valid_, relative,
                                          &result.spec_, &result.parsed_);
  return result;
}

GURL GURL::ReplaceComponents(const Replacements& replacements) const {
  if (!is_valid_)
    return GURL();
  GURL result;
  result.is_valid_ = url::ReplaceComponents(spec_, parsed_, replacements,
                                            &result.spec_, &result.parsed_);
  return result;
}

GURL GURL::GetOrigin() const {
  if (!is_valid_)
    return GURL();
  if (SchemeIsFileSystem())
    return GURL(path()).GetOrigin();
  if (SchemeIsFile())
    return GURL("file:///");
  if (!IsStandard() || !has_host())
    return GURL();
  std::string origin = scheme() + "://" + host();
  if (has_port())
    origin += ":" + port();
  return GURL(origin + "/");
}

GURL GURL::GetWithEmptyPath() const {
  if (!is_valid_ || !IsStandard() || SchemeIsFileSystem())
    return GURL();
  int keep = parsed_.path.is_valid() ? parsed_.path.begin : parsed_.Length();
  return GURL(spec_.substr(0, keep) + "/");
}

bool GURL::IsStandard() const {
  return url::IsStandard(spec_.data(), parsed_.scheme);
}

// Compares bytes exactly. Canonical schemes are lower case, so an argument with capitals never
// matches a valid URL. A URL without a scheme matches only the empty string.
bool GURL::SchemeIs(base::StringPiece lower_ascii_scheme) const {
  if (parsed_.scheme.len <= 0)
    return lower_ascii_scheme.empty();
  return base::StringPiece(spec_).substr(
             parsed_.scheme.begin, parsed_.scheme.len) == lower_ascii_scheme;
}

bool GURL::SchemeIsHTTPOrHTTPS() const {
  return SchemeIs(url::kHttpScheme) || SchemeIs(url::kHttpsScheme);
}

bool GURL::SchemeIsWSOrWSS() const {
  return SchemeIs(url::kWsScheme) || SchemeIs(url::kWssScheme);
}

bool GURL::SchemeIsFile() const {
  return SchemeIs(url::kFileScheme);
}

bool GURL::SchemeIsFileSystem() const {
  return SchemeIs(url::kFileSystemScheme);
}

bool GURL::SchemeIsSecure() const {
  if (SchemeIs(url::kHttpsScheme) || SchemeIs(url::kWssScheme))
    return true;
  return SchemeIsFileSystem() && GURL(path()).SchemeIsSecure();
}

// Runs the host through the address parsers again and looks only at the family they report; the
// rewritten address is discarded. For "[::1]" the brackets are cut off first, as the IPv6 parser
// takes the bare address.
bool GURL::HostIsIPAddress() const {
  if (!is_valid_ || !has_host())
    return false;
  std::string text = host();
  std::string canonical;
  if (text.size() > 2 && text.front() == '[')
    return url::CanonicalizeIPv6(text.substr(1, text.size() - 2), &canonical) ==
           url::IPV6;
  return url::CanonicalizeIPv4(text, &canonical) == url::IPV4;
}

std::string GURL::PathForRequest() const {
  if (!parsed_.path.is_valid())
    return std::string();
  // Component ranges leave out their separators, so cutting from the path's start to the query's
  // end picks up the '?' in between and excludes the ref: "/p?q=1#r" gives "/p?q=1".
  int end = parsed_.query.is_valid() ? parsed_.query.end() : parsed_.path.end();
  return spec_.substr(parsed_.path.begin, end - parsed_.path.begin);
}

std::string GURL::HostNoBrackets() const {
  std::string text = host();
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    return text.substr(1, text.size() - 2);
  return text;
}

std::string GURL::GetContent() const {
  return ComponentString(parsed_.GetContent());
}

std::string GURL::ExtractFileName() const {
  url::Component file_name;
  url::ExtractFileName(spec_.data(), parsed_.path, &file_name);
  return ComponentString(file_name);
}

int GURL::IntPort() const {
  if (!parsed_.port.is_nonempty())
    return url::PORT_UNSPECIFIED;
  return url::ParsePort(spec_.data(), parsed_.port);
}

// Only a missing port is replaced by the default; any other result of IntPort() is passed on as it
// is.
int GURL::EffectiveIntPort() const {
  int port = IntPort();
  if (port == url::PORT_UNSPECIFIED && IsStandard())
    return url::DefaultPortForScheme(scheme());
  return port;
}

bool GURL::DomainIs(base::StringPiece lower_ascii_domain) const {
  if (!is_valid_ || lower_ascii_domain.empty() || !has_host())
    return false;
  std::string domain(lower_ascii_domain);
  std::string text = host();
  if (domain.back() == '.')
    domain.pop_back();
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  if (domain.empty() || text.size() < domain.size())
    return false;
  if (text.compare(text.size() - domain.size(), domain.size(), domain) != 0)
    return false;
  // The match must start at a label boundary.
  return text.size() == domain.size() || domain[0] == '.' ||
         text[text.size() - domain.size() - 1] == '.';
}

void GURL::Swap(GURL* other) {
  spec_.swap(other->spec_);
  std::swap(is_valid_, other->is_valid_);
  std::swap(parsed_, other->parsed_);
}

// static
const GURL& GURL::EmptyGURL() {
  // Never deleted, so references to it stay valid even while other static objects are destroyed at
  // exit.
  static const GURL* empty = new GURL;
  return *empty;
}

// An absent component and an empty one both give "", so callers that must tell "/p" from "/p?"
// need has_query().
std::string GURL::ComponentString(const url::Component& comp) const {
  if (comp.len <= 0)
    return std::string();
  return spec_.substr(comp.begin, comp.len);
}

// Reads the text without spec(), so printing an invalid URL logs no error.
std::ostream& operator<<(std::ostream& out, const GURL& url) {
  return out << url.possibly_invalid_spec();
}
