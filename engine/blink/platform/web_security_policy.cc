// Copyright (c) The qv authors.

#include "blink/public/web/web_security_policy.h"

#include <set>
#include <string>

#include "base/strings/string_util.h"
#include "blink/platform/origin_access_whitelist.h"
#include "url/origin.h"

namespace blink {

namespace {

// Keeps the process-wide scheme sets, one for CORS and one for local schemes, and passes whitelist
// changes on to OriginAccessWhitelist. Schemes are lowercased both when registered and when looked
// up, so case never matters. The sets are built on first use with their default members and
// registration only adds to them; resetForTesting puts the defaults back.
std::set<std::string>& CORSEnabledSchemes() {
  static std::set<std::string>* schemes =
      new std::set<std::string>{"http", "https", "data"};
  return *schemes;
}

// Returned by reference so that registration and the test reset change the one shared set.
std::set<std::string>& LocalSchemes() {
  static std::set<std::string>* schemes = new std::set<std::string>{"file"};
  return *schemes;
}

}  // namespace

// static
void WebSecurityPolicy::registerURLSchemeAsLocal(const WebString& scheme) {
  LocalSchemes().insert(base::ToLowerASCII(scheme.utf8()));
}

// static
bool WebSecurityPolicy::shouldTreatURLSchemeAsLocal(const WebString& scheme) {
  return LocalSchemes().count(base::ToLowerASCII(scheme.utf8())) != 0;
}

// static
void WebSecurityPolicy::registerURLSchemeAsCORSEnabled(
    const WebString& scheme) {
  CORSEnabledSchemes().insert(base::ToLowerASCII(scheme.utf8()));
}

// static
bool WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled(
    const WebString& scheme) {
  return CORSEnabledSchemes().count(base::ToLowerASCII(scheme.utf8())) != 0;
}

// static
void WebSecurityPolicy::addOriginAccessWhitelistEntry(
    const WebURL& source_origin,
    const WebString& destination_protocol,
    const WebString& destination_host,
    bool allow_destination_subdomains) {
  // Serializing reduces the source URL to its origin, dropping any path or query.
  // SecurityOrigin::CanRequest looks entries up by the same serialized form, so the two must stay
  // in step.
  OriginAccessWhitelist::Get().Add(
      url::Origin(source_origin).Serialize(), destination_protocol.utf8(),
      destination_host.utf8(), allow_destination_subdomains);
}

// static
void WebSecurityPolicy::removeOriginAccessWhitelistEntry(
    const WebURL& source_origin,
    const WebString& destination_protocol,
    const WebString& destination_host,
    bool allow_destination_subdomains) {
  // The arguments have to match those of the add, including the subdomains flag, though the source
  // may be a different URL of the same origin.
  OriginAccessWhitelist::Get().Remove(
      url::Origin(source_origin).Serialize(), destination_protocol.utf8(),
      destination_host.utf8(), allow_destination_subdomains);
}

// static
void WebSecurityPolicy::resetOriginAccessWhitelists() {
  // Clears the entries of every source origin, not just one.
  OriginAccessWhitelist::Get().Clear();
}

// static
void WebSecurityPolicy::resetForTesting() {
  // These lists repeat the initial values in the two accessors above; change them together.
  CORSEnabledSchemes() = {"http", "https", "data"};
  LocalSchemes() = {"file"};
  resetOriginAccessWhitelists();
}

}  // namespace blink
