// Copyright (c) The qv authors.

#include "url/url_pattern_set.h"

#include "url/gurl.h"
#include "url/url_constants.h"

namespace {

// Builds sets of URL patterns from text and asks them about URLs. ParseList() splits one string
// into tokens, completes short forms with ExpandToken() and carries on past bad tokens, while
// Populate() takes complete patterns and stops at the first bad one. Both store through
// AddPattern(). The set is ordered and made unique by URLPattern's operator<, that is, by the
// pattern's text.
bool IsListSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

// Completes the short forms that ParseList() accepts.
std::string ExpandToken(const std::string& token) {
  // Has neither "://" nor '/', so without this exit it would be completed like a host name.
  if (token == URLPattern::kAllUrlsPattern)
    return token;
  std::string text = token;
  size_t separator = text.find(url::kStandardSchemeSeparator);
  if (separator == std::string::npos) {
    text = std::string("*") + url::kStandardSchemeSeparator + text;
    separator = 1;
  }
  if (text.find('/', separator + 3) == std::string::npos)
    text += "/*";
  return text;
}

void AppendError(const std::string& token,
                 const std::string& reason,
                 std::string* error) {
  if (!error)
    return;
  if (!error->empty())
    *error += "; ";
  *error += "'" + token + "': " + reason;
}

}  // namespace

URLPatternSet::URLPatternSet() = default;
URLPatternSet::URLPatternSet(const URLPatternSet& other) = default;
URLPatternSet::URLPatternSet(const std::set<URLPattern>& patterns)
    : patterns_(patterns) {}
URLPatternSet::~URLPatternSet() = default;
URLPatternSet& URLPatternSet::operator=(const URLPatternSet& other) = default;

bool URLPatternSet::operator==(const URLPatternSet& other) const {
  return patterns_ == other.patterns_;
}

// static
bool URLPatternSet::ParseList(const std::string& list,
                              int valid_schemes,
                              URLPatternSet* out,
                              std::string* error) {
  if (error)
    error->clear();
  bool ok = true;
  size_t pos = 0;
  while (pos < list.size()) {
    while (pos < list.size() && IsListSeparator(list[pos]))
      ++pos;
    size_t end = pos;
    while (end < list.size() && !IsListSeparator(list[end]))
      ++end;
    // No token is left: the separators just skipped ran to the end of the list.
    if (end == pos)
      break;
    std::string token = list.substr(pos, end - pos);
    pos = end;
    URLPattern pattern(valid_schemes);
    URLPattern::ParseResult result = pattern.Parse(ExpandToken(token));
    if (result != URLPattern::PARSE_SUCCESS) {
      AppendError(token, URLPattern::GetParseResultString(result), error);
      ok = false;
      continue;
    }
    out->AddPattern(pattern);
  }
  return ok;
}

// When a pattern with the same text is present, std::set keeps the old element, including its
// scheme mask.
bool URLPatternSet::AddPattern(const URLPattern& pattern) {
  return patterns_.insert(pattern).second;
}

void URLPatternSet::AddPatterns(const URLPatternSet& other) {
  patterns_.insert(other.patterns_.begin(), other.patterns_.end());
}

void URLPatternSet::ClearPatterns() {
  patterns_.clear();
}

bool URLPatternSet::MatchesURL(const GURL& url) const {
  for (const URLPattern& pattern : patterns_) {
    if (pattern.MatchesURL(url))
      return true;
  }
  return false;
}

bool URLPatternSet::MatchesSecurityOrigin(const GURL& origin) const {
  for (const URLPattern& pattern : patterns_) {
    if (pattern.MatchesSecurityOrigin(origin))
      return true;
  }
  return false;
}

bool URLPatternSet::Populate(const std::vector<std::string>& patterns,
                             int valid_schemes,
                             bool allow_file_access,
                             std::string* error) {
  for (const std::string& text : patterns) {
    URLPattern pattern(valid_schemes);
    URLPattern::ParseResult result = pattern.Parse(text);
    if (result != URLPattern::PARSE_SUCCESS) {
      if (error) {
        error->clear();
        AppendError(text, URLPattern::GetParseResultString(result), error);
      }
      return false;
    }
    // Done before AddPattern(), because elements of a std::set are const. A "file:" pattern stays
    // in the set but no longer matches file URLs. SCHEME_ALL (-1) becomes -5 here, which is no
    // longer SCHEME_ALL, so IsValidScheme() goes by its table from then on.
    if (!allow_file_access && pattern.MatchesScheme(url::kFileScheme)) {
      pattern.SetValidSchemes(pattern.valid_schemes() &
                              ~URLPattern::SCHEME_FILE);
    }
    AddPattern(pattern);
  }
  return true;
}

std::vector<std::string> URLPatternSet::ToStringVector() const {
  std::vector<std::string> out;
  for (const URLPattern& pattern : patterns_)
    out.push_back(pattern.GetAsString());
  return out;
}
