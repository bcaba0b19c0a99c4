// Copyright (c) The qv authors.
// Canonicalisation: turns parsed URL text into the one canonical form that
// GURL stores. Every function appends to |output|, records where its part
// landed, and answers false when the input makes the URL invalid. Output is
// still written on failure so that invalid URLs keep a readable spec.

#ifndef URL_URL_CANON_H_
#define URL_URL_CANON_H_

#include <string>

#include "url/url_parse.h"

namespace url {

// Writes "%XX" (upper-case hex) for |c|.
void AppendEscapedChar(unsigned char c, std::string* output);

// Reads "%XX" at |*index|; on success stores the byte, advances |*index| to
// the last hex digit and answers true.
bool DecodeEscaped(const char* spec, int* index, int end, unsigned char* out);

// Scheme characters: a letter first, then letters, digits, '+', '-', '.'.
bool IsValidSchemeText(const char* spec, const Component& scheme);

// Lower-cases the scheme and appends it with its ':'.
bool CanonicalizeScheme(const char* spec,
                        const Component& scheme,
                        std::string* output,
                        Component* out_scheme);

// Appends "user[:password]@" when either part is non-empty.
bool CanonicalizeUserInfo(const char* spec,
                          const Component& username,
                          const Component& password,
                          std::string* output,
                          Component* out_username,
                          Component* out_password);

// Percent-decodes, lower-cases and checks a host; IP literals are put in
// their canonical form. Hosts that would need IDN conversion (non-ASCII after
// decoding) are refused. An empty host is accepted here: callers decide.
bool CanonicalizeHost(const char* spec,
                      const Component& host,
                      std::string* output,
                      Component* out_host);

// Appends ":port" unless the port is absent, empty or |default_port|.
bool CanonicalizePort(const char* spec,
                      const Component& port,
                      int default_port,
                      std::string* output,
                      Component* out_port);

// Path of a hierarchical URL: '\' as '/', "." and ".." segments (also
// percent-encoded) resolved, unsafe bytes escaped, "" becomes "/".
bool CanonicalizePath(const char* spec,
                      const Component& path,
                      std::string* output,
                      Component* out_path);

// Query and ref of a hierarchical URL (without their '?' / '#').
void CanonicalizeQuery(const char* spec,
                       const Component& query,
                       std::string* output,
                       Component* out_query);
void CanonicalizeRef(const char* spec,
                     const Component& ref,
                     std::string* output,
                     Component* out_ref);

// IP literals. |host| is already percent-decoded and lower-cased.
enum HostFamily {
  NEUTRAL,  // Not an IP address: treat as a host name.
  BROKEN,   // Looks like an IP address but is malformed.
  IPV4,
  IPV6,
};
HostFamily CanonicalizeIPv4(const std::string& host, std::string* output);
// |host| without its brackets.
HostFamily CanonicalizeIPv6(const std::string& host, std::string* output);

// Whole-URL canonicalisers for the three shapes of url_parse.h.
bool CanonicalizeStandardURL(const char* spec,
                             const Parsed& parsed,
                             int default_port,
                             std::string* output,
                             Parsed* new_parsed);
bool CanonicalizeFileURL(const char* spec,
                         const Parsed& parsed,
                         std::string* output,
                         Parsed* new_parsed);
bool CanonicalizePathURL(const char* spec,
                         const Parsed& parsed,
                         std::string* output,
                         Parsed* new_parsed);

}  // namespace url

#endif  // URL_URL_CANON_H_
