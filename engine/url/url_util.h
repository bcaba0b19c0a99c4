// Copyright (c) The qv authors.
// Scheme registry and the whole-URL operations behind GURL: canonicalise,
// resolve a relative reference, replace components.

#ifndef URL_URL_UTIL_H_
#define URL_URL_UTIL_H_

#include <string>

#include "url/url_parse.h"
#include "url/url_replacements.h"

namespace url {

// Adds a scheme whose URLs are hierarchical (authority, path with dot
// segments). Built in: http, https, ws, wss, ftp, gopher, file, filesystem.
// Meant for start-up, before URLs are parsed on other threads; the registry
// is nevertheless locked, and adding a scheme twice is harmless. Scheme names
// are lower-case ASCII.
void AddStandardScheme(const char* new_scheme);

// Whether |scheme| (any case) is standard.
bool IsStandard(const std::string& scheme);
bool IsStandard(const char* spec, const Component& scheme);

// 80 for http and ws, 443 for https and wss, 21 for ftp, 70 for gopher;
// PORT_UNSPECIFIED for every other scheme.
int DefaultPortForScheme(const std::string& lower_scheme);

// Canonicalises |spec| into |output| / |output_parsed|. Answers validity; the
// output is written either way. Leading and trailing blanks and control
// characters are trimmed and tabs and line breaks removed first.
bool Canonicalize(const std::string& spec,
                  std::string* output,
                  Parsed* output_parsed);

// Resolves |relative| against a canonical base.
bool ResolveRelative(const std::string& base_spec,
                     const Parsed& base_parsed,
                     bool base_is_valid,
                     const std::string& relative,
                     std::string* output,
                     Parsed* output_parsed);

// Applies |replacements| to a canonical URL and canonicalises the result.
bool ReplaceComponents(const std::string& spec,
                       const Parsed& parsed,
                       const Replacements& replacements,
                       std::string* output,
                       Parsed* output_parsed);

}  // namespace url

#endif  // URL_URL_UTIL_H_
