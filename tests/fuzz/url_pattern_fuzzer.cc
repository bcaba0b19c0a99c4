// The URL pattern matcher. The input is a pattern (or a "node-remote"
// list) and, after the first line break, a URL. A pattern that parses
// writes itself out as text that parses back to an equal pattern, and
// matching never misbehaves.

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/logging.h"
#include "url/gurl.h"
#include "url/url_pattern.h"
#include "url/url_pattern_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string pattern_text = input.substr(0, split);
  const GURL url(split == std::string::npos ? std::string()
                                            : input.substr(split + 1));

  for (int schemes : {static_cast<int>(URLPattern::SCHEME_ALL),
                      URLPattern::SCHEME_HTTP | URLPattern::SCHEME_HTTPS |
                          URLPattern::SCHEME_FILE}) {
    URLPattern pattern(schemes);
    if (pattern.Parse(pattern_text) == URLPattern::PARSE_SUCCESS) {
      URLPattern again(schemes);
      CHECK_EQ(again.Parse(pattern.GetAsString()), URLPattern::PARSE_SUCCESS)
          << pattern.GetAsString();
      CHECK(again == pattern) << pattern.GetAsString();
      if (url.is_valid()) {
        CHECK_EQ(pattern.MatchesURL(url), again.MatchesURL(url));
        pattern.MatchesSecurityOrigin(url);
      }
    }
    URLPatternSet set;
    std::string error;
    URLPatternSet::ParseList(input.substr(0, split), schemes, &set, &error);
    if (url.is_valid()) {
      set.MatchesURL(url);
      set.MatchesSecurityOrigin(url.GetOrigin());
    }
  }
  return 0;
}
