// Copyright (c) The qv authors.

#include "blink/public/web/web_security_policy.h"

#include <set>
#include <string>

#include "base/strings/string_util.h"

namespace blink {

namespace {

std::set<std::string>& CORSEnabledSchemes() {
  static std::set<std::string>* schemes =
      new std::set<std::string>{"http", "https", "data"};
  return *schemes;
}

}  // namespace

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
void WebSecurityPolicy::resetForTesting() {
  CORSEnabledSchemes() = {"http", "https", "data"};
}

}  // namespace blink
